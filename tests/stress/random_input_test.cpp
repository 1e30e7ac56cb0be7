// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// A player gone wild: a long seeded stream of clicks (on card places, hot spots,
// underlines, buttons and empty space; single, double and in bursts), mouse moves and
// keys, sent to the real windows through the window system's own path, with cues that
// return at once. Some input arrives while a cue plays and waits in the queue, as it
// does for a real player. Whenever the program ends (its "Konec", a close request) a
// new one starts and the stream goes on.
//
// After every event: the windows stand as some row of the screen flow leaves them, with
// the right one in front; and while a board is loaded it keeps the rules of the game.
//
// DUBLO_FUZZ_SEED replays one stream, DUBLO_FUZZ_EVENTS sets its length. A failure
// prints both and the last events before it.

#include "app/window_registry.h"
#include "game/cues.h"
#include "game/difficulty.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/game_window.h"
#include "screens/picture_box.h"
#include "support/event_log.h"
#include "support/game_rules.h"
#include "support/program_checks.h"
#include "support/program_rig.h"
#include "support/screen_doubles.h"
#include "support/scripted_random.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <string>

using namespace dublo;
using namespace dublo::test;

namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return fallback;
    }
    return std::strtoull(text, nullptr, 10);
}

class Stream {
public:
    Stream(std::uint64_t seed, std::uint64_t events) : seed_(seed), events_(events), dice_(seed) {}

    // Runs the whole stream; returns an empty text, or what went wrong.
    QString run() {
        Difficulty.clear();
        startProgram();
        for (event_ = 1; event_ <= events_; ++event_) {
            if (program_->windows.ended()) {
                QString problem = checkEnded();
                if (!problem.isEmpty()) {
                    return problem;
                }
                // A few more inputs still reach the closed windows now and then.
                if (chance(0.3)) {
                    const std::size_t cues = program_->log.cues().size();
                    act();
                    if (program_->log.cues().size() != cues) {
                        return QStringLiteral("a cue after the program ended");
                    }
                }
                startProgram();
                continue;
            }
            act();
            settle();
            closeFolderDialogs();
            if (QString problem = check(); !problem.isEmpty()) {
                return problem;
            }
        }
        return {};
    }

    QString trace() const {
        QString text;
        for (const QString& line : trace_) {
            text += QStringLiteral("\n  ") + line;
        }
        return text;
    }

    int programs = 0;
    int boards = 0;
    int gamesFinished = 0;
    int queuedDuringCues = 0;

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(dice_); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }

    void note(const QString& what) {
        trace_.push_back(QStringLiteral("#%1 %2").arg(event_).arg(what));
        if (trace_.size() > 25) {
            trace_.pop_front();
        }
    }

    void startProgram() {
        if (program_) {
            countGames();
        }
        program_.reset();
        settle();
        ++programs;
        outcomesCounted_ = 0;
        program_ = std::make_unique<ProgramRig>(static_cast<std::uint32_t>(dice_()),
                                                ScriptedRandom::Fallback::Seeded);
        program_->cues.whilePlaying = [this](Cue cue) { duringCue(cue); };
        program_->silentCues.whilePlaying = program_->cues.whilePlaying;
        program_->windows.start();
        settle();
        note(QStringLiteral("program %1 starts").arg(programs));
    }

    void countGames() {
        const auto cues = program_->log.cues();
        for (std::size_t i = outcomesCounted_; i < cues.size(); ++i) {
            gamesFinished += isOutcome(cues[i]) ? 1 : 0;
        }
        outcomesCounted_ = cues.size();
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The game choices' folder dialog, opened by a click on its button: the player thinks
    // better of it. The dialog reads the player's folders; this stream stays out of them.
    void closeFolderDialogs() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                note(QStringLiteral("the folder dialog closed"));
                dialog->reject();
                settle();
            }
        }
    }

    // The window a click on the screen lands in: the active one.
    QWidget* front() const {
        QWidget* active = QApplication::activeWindow();
        return active && active->isVisible() ? active : nullptr;
    }

    // What the window in front shows: the page in front of the game window, or the notice.
    static QWidget& screenIn(QWidget& window) {
        const auto* game = qobject_cast<GameWindow*>(&window);
        return game && game->frontPage() ? *game->frontPage() : window;
    }

    // A point in `window` over one of the controls of the screen it shows, or anywhere.
    QPoint target(QWidget& window) {
        QWidget& screen = screenIn(window);
        const QString name = screen.objectName();
        QList<QWidget*> candidates;
        if (name == QStringLiteral("FrmHra")) {
            for (auto* place : screen.findChildren<PictureBox*>(QStringLiteral("PicP"))) {
                candidates.append(place); // removed places too: a click on a hole
            }
        } else if (name == QStringLiteral("FrmWar")) {
            for (const char* button : {"Ano", "Ne", "Command1"}) {
                if (auto* widget = screen.findChild<QWidget*>(QString::fromLatin1(button))) {
                    // "Konec" ends the program: rarely, so that games get played.
                    if (qstrcmp(button, "Command1") != 0 || chance(0.15)) {
                        candidates.append(widget);
                    }
                }
            }
        } else {
            for (auto* spot : screen.findChildren<QWidget*>(QStringLiteral("PMenu"))) {
                // The main menu's "Konec" (hot spot 3) ends the program: rarely.
                if (name != QStringLiteral("FrmMenu") || spot->property("index").toInt() != 3 ||
                    chance(0.1)) {
                    candidates.append(spot);
                }
            }
            if (auto* line = screen.findChild<QWidget*>(QStringLiteral("Pline"))) {
                candidates.append(line);
            }
        }
        if (candidates.isEmpty() || chance(0.08)) {
            return {below(window.width()), below(window.height())};
        }
        QWidget* control = candidates.at(below(static_cast<int>(candidates.size())));
        const QPoint inside(below(std::max(1, control->width())),
                            below(std::max(1, control->height())));
        return control->mapTo(&window, inside);
    }

    void click(QWidget& window, bool twice) {
        const QPoint at = target(window);
        note(QStringLiteral("%1 %2 (%3, %4)")
                 .arg(twice ? QStringLiteral("double click on") : QStringLiteral("click on"),
                      screenIn(window).objectName())
                 .arg(at.x())
                 .arg(at.y()));
        QWindow* handle = window.windowHandle();
        if (twice) {
            QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        }
    }

    static constexpr Qt::Key keys[] = {
        Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return,
        Qt::Key_Enter,  Qt::Key_Space, Qt::Key_Left,    Qt::Key_Right,
        Qt::Key_Up,     Qt::Key_Down,  Qt::Key_A,       Qt::Key_N,
        Qt::Key_K,      Qt::Key_Q,     Qt::Key_Z,       Qt::Key_F4, //
        Qt::Key_F11,    Qt::Key_M};

    Qt::Key randomKey(bool onBoard) {
        // On the board Escape leaves the game: rare there, so that games get finished.
        for (;;) {
            const Qt::Key key = keys[below(static_cast<int>(std::size(keys)))];
            if (key != Qt::Key_Escape || !onBoard || chance(0.04)) {
                return key;
            }
        }
    }

    void act() {
        QWidget* window = front();
        if (!window) {
            // Nothing in front (the program has just ended): input goes to the notice's
            // old place on the screen, to nobody.
            note(QStringLiteral("no window in front"));
            return;
        }
        const bool onBoard = screenIn(*window).objectName() == QStringLiteral("FrmHra");
        const int roll = below(100);
        const int clicks = onBoard ? 80 : 55;
        if (roll < clicks) {
            click(*window, false);
        } else if (roll < clicks + 4) {
            click(*window, true);
        } else if (roll < clicks + 8) {
            // A burst: several clicks before the program looks at any of them again.
            const int count = 2 + below(5);
            for (int i = 0; i < count && front(); ++i) {
                click(*front(), chance(0.2));
            }
        } else if (roll < clicks + 16) {
            const QPoint at = target(*window);
            note(QStringLiteral("move over %1 (%2, %3)")
                     .arg(screenIn(*window).objectName())
                     .arg(at.x())
                     .arg(at.y()));
            QTest::mouseMove(window->windowHandle(), at);
        } else if (roll < 99) {
            const Qt::Key key = randomKey(onBoard);
            note(QStringLiteral("key %1 on %2")
                     .arg(QKeySequence(key).toString(), screenIn(*window).objectName()));
            QTest::keyClick(window->windowHandle(), key);
        } else if (!onBoard || chance(0.05)) {
            note(QStringLiteral("close request on %1").arg(screenIn(*window).objectName()));
            window->close();
        }
    }

    // A cue "plays": the board is checked as it sounds, and now and then the player
    // clicks or presses a key meanwhile; that input waits in the queue.
    void duringCue(Cue cue) {
        note(QStringLiteral("cue %1").arg(static_cast<int>(cue)));
        FrmHra& board = program_->windows.frmHra();
        if (board.isLoaded()) {
            const int up = facesUp(board.table());
            if (up > 2 && cueProblem_.isEmpty()) {
                cueProblem_ = QStringLiteral("%1 places face up during a cue").arg(up);
            }
        }
        if (!chance(0.2)) {
            return;
        }
        QWidget* window = front();
        if (!window) {
            return;
        }
        ++queuedDuringCues;
        QWindow* handle = window->windowHandle();
        if (chance(0.7)) {
            const QPointF at = target(*window);
            note(QStringLiteral("queued click on %1").arg(screenIn(*window).objectName()));
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QCoreApplication::postEvent(
                    handle, new QMouseEvent(type, at, handle->mapToGlobal(at), Qt::LeftButton,
                                            type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                             : Qt::NoButton,
                                            Qt::NoModifier));
            }
        } else {
            const Qt::Key key =
                randomKey(screenIn(*window).objectName() == QStringLiteral("FrmHra"));
            note(QStringLiteral("queued key %1").arg(QKeySequence(key).toString()));
            QCoreApplication::postEvent(handle,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            QCoreApplication::postEvent(handle,
                                        new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        }
    }

    QString checkEnded() {
        WindowRegistry& windows = program_->windows;
        for (Form* form :
             std::initializer_list<Form*>{&windows.frmWar(), &windows.frmMenu(),
                                          &windows.frmObtiznost(), &windows.frmHra()}) {
            if (form->isVisible()) {
                return QStringLiteral("a screen still shown after the end");
            }
        }
        if (program_->stops != 1) {
            return QStringLiteral("the program asked %1 times to stop").arg(program_->stops);
        }
        return {};
    }

    QString check() {
        if (!cueProblem_.isEmpty()) {
            return cueProblem_;
        }
        WindowRegistry& windows = program_->windows;
        if (windows.ended()) {
            return {}; // checked before the next event
        }
        // Looking at a window that was never used would load it; only the loaded ones.
        if (QString problem = screensProblem(*program_); !problem.isEmpty()) {
            return problem;
        }
        if (program_->states()[3].startsWith(QStringLiteral("shown"))) {
            if (!boardSeen_) {
                ++boards;
            }
            boardSeen_ = true;
            return boardProblem(windows.frmHra());
        }
        boardSeen_ = false;
        return {};
    }

    std::uint64_t seed_;
    std::uint64_t events_;
    std::uint64_t event_ = 0;
    std::mt19937_64 dice_;
    std::unique_ptr<ProgramRig> program_; // one run of the program, from the notice to its end
    std::size_t outcomesCounted_ = 0;
    bool boardSeen_ = false;
    QString cueProblem_;
    std::deque<QString> trace_;

public:
    void finish() {
        if (program_) {
            countGames();
        }
        program_.reset();
        settle();
    }
};

} // namespace

class RandomInputTest : public QObject {
    Q_OBJECT

private slots:
    void everyEventLeavesTheWindowsAndTheBoardInARightState() {
        const std::uint64_t seed = fromEnvironment("DUBLO_FUZZ_SEED", 1);
        const std::uint64_t events = fromEnvironment("DUBLO_FUZZ_EVENTS", 3000);
        Stream stream(seed, events);
        const QString problem = stream.run();
        stream.finish();
        if (!problem.isEmpty()) {
            QFAIL(qPrintable(
                QStringLiteral("%1\nreplay with DUBLO_FUZZ_SEED=%2 DUBLO_FUZZ_EVENTS=%3; "
                               "the last events:%4")
                    .arg(problem)
                    .arg(seed)
                    .arg(events)
                    .arg(stream.trace())));
        }
        qInfo("seed %llu: %llu events survived; %d programs, %d boards, %d games finished, "
              "%d inputs queued during cues",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(events),
              stream.programs, stream.boards, stream.gamesFinished, stream.queuedDuringCues);
    }
};

QTEST_MAIN(RandomInputTest)
#include "random_input_test.moc"
