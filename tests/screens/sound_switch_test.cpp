// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// M between and during cues: the cues go silent (or are heard again) from the next one on, in
// the same order, each holding the game as a heard one does, and the change is said for a
// moment on the window in front, without taking the focus. F11 pressed during a cue acts, like
// every key, once the cue is over, on the window then in front.

#include "app/window_registry.h"
#include "game/cues.h"
#include "game/difficulty.h"
#include "media/cue_files.h"
#include "screens/flash_notice.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"
#include "support/menu_mouse.h"
#include "support/program_rig.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace dublo;

namespace {

// A key pressed while the user-interface thread is busy: it waits in the queue, addressed to
// the window that has the focus now.
void queueKey(int key) {
    QWindow* addressed = QGuiApplication::focusWindow();
    QVERIFY(addressed);
    QCoreApplication::postEvent(addressed, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(addressed, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

struct Program : test::ProgramRig {
    Program() : test::ProgramRig(level::Amater) {}

    static void clickHotSpot(Form& form, int index) {
        const QRect spot = test::hotSpot(form.window(), index)->geometry();
        test::clickAt(form.window(), {spot.center().x(), spot.top() + spot.height() / 4});
    }
    void clickPlace(int n) {
        QWidget& window = board().window();
        PictureBox* box = place(n);
        QVERIFY(box);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          box->mapTo(&window, box->rect().center()));
    }
    void toMenu() {
        windows.start();
        QVERIFY(QTest::qWaitForWindowActive(&windows.frmWar().window()));
        QTest::mouseClick(windows.frmWar().window().findChild<QPushButton*>(QStringLiteral("Ne")),
                          Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&windows.frmMenu().window()));
    }
    // From the menu to a board dealt with face k on places 2k - 1 and 2k.
    void toBoard() {
        log.watch(board().table(), &random);
        clickHotSpot(windows.frmMenu(), 0);
        QVERIFY(QTest::qWaitForWindowActive(&windows.frmObtiznost().window()));
        test::scriptDeal(random);
        clickHotSpot(windows.frmObtiznost(), 0);
        QVERIFY(QTest::qWaitForWindowActive(&windows.frmHra().window()));
    }
    // From the notice to "Nová hra", with the key pressed while its cue plays; the level window
    // is in front once everything queued has been handled. False if the cue never played.
    bool newGameWithKeyDuringItsCue(int key) {
        toMenu();
        bool queued = false;
        cues.whilePlaying = [&](Cue playing) {
            if (!queued && playing == Cue::NewGame) {
                queued = true;
                queueKey(key);
            }
        };
        clickHotSpot(windows.frmMenu(), 0);
        cues.whilePlaying = nullptr;
        settle();
        return queued;
    }
    void pressM() {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_M);
        QCoreApplication::processEvents();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(10);
        }
    }

    // The board as each cue saw it while it held the game: the cards face up, the places
    // taken and the scores.
    QStringList cueMoments() const {
        QStringList moments;
        for (const test::Event& event : log.events()) {
            if (event.kind != test::EventKind::Cue) {
                continue;
            }
            QStringList up;
            for (int place : event.board.faceUpPlaces()) {
                up.append(QString::number(place));
            }
            moments.append(QStringLiteral("%1 up %2, %3 taken, %4:%5")
                               .arg(QString::fromLatin1(cueText(event.cue)), up.join(' '))
                               .arg(event.board.removedCount())
                               .arg(QString::fromStdString(event.board.hrac),
                                    QString::fromStdString(event.board.poc)));
        }
        return moments;
    }

    // The story, the silent cues marked.
    QStringList heardOrNot() const {
        QStringList lines;
        for (const std::string& line : log.story()) {
            lines.append(QString::fromStdString(line));
        }
        return lines;
    }
};

QStringList unmarked(QStringList story) {
    for (QString& line : story) {
        line.remove(QStringLiteral(" (silent)"));
    }
    return story;
}

// A whole game the player loses: a miss on places 1 and 3, then the computer takes every pair.
void loseAGame(Program& program) {
    program.clickPlace(1);
    program.clickPlace(3);
    Program::settle();
}

} // namespace

class SoundSwitchTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Difficulty.clear(); }

    // The same game heard, muted by M on the menu or the board, muted from the start (--mute),
    // and muted and back: the same cues in the same order, at the same moments of the game
    // (every cue sees the board as it stood when the heard cue played), only silent or not.
    void mBetweenCues_data() {
        QTest::addColumn<bool>("mutedAtStart");
        QTest::addColumn<int>("pressesOnMenu");
        QTest::addColumn<int>("pressesOnBoard");
        QTest::addColumn<bool>("silent");
        QTest::newRow("heard") << false << 0 << 0 << false;
        QTest::newRow("M on the menu") << false << 1 << 0 << true;
        QTest::newRow("M on the board") << false << 0 << 1 << true;
        QTest::newRow("muted from the start") << true << 0 << 0 << true;
        QTest::newRow("M on the menu, M on the board") << false << 1 << 1 << false;
        QTest::newRow("muted from the start, M") << true << 0 << 1 << false;
    }
    void mBetweenCues() {
        QFETCH(bool, mutedAtStart);
        QFETCH(int, pressesOnMenu);
        QFETCH(int, pressesOnBoard);
        QFETCH(bool, silent);

        // One program at a time: each one's keys go to its own window in front.
        QStringList heardStory;
        QStringList heardMoments;
        {
            Program heard;
            heard.toMenu();
            heard.toBoard();
            heard.log.clear();
            loseAGame(heard);
            heardStory = heard.heardOrNot();
            heardMoments = heard.cueMoments();
        }
        Program::settle();

        Program program;
        program.sound.setMuted(mutedAtStart);
        program.toMenu();
        for (int i = 0; i < pressesOnMenu; ++i) {
            program.pressM();
        }
        program.toBoard();
        for (int i = 0; i < pressesOnBoard; ++i) {
            program.pressM();
        }
        program.log.clear();
        loseAGame(program);

        const QStringList story = program.heardOrNot();
        QVERIFY(story.size() > 30);
        QCOMPARE(unmarked(story), heardStory);
        QCOMPARE(program.cueMoments(), heardMoments);
        for (const QString& line : story) {
            QCOMPARE(line.endsWith(QStringLiteral(" (silent)")), silent);
        }
        QCOMPARE(program.sound.muted(), silent);
        QCOMPARE(program.windows.frmMenu().isVisible(), true);
    }

    // M pressed while a cue plays: that cue is heard to its end; the next one, after the
    // hand-over, is silent, and the notice shows on the window then in front.
    void mDuringACue() {
        Program program;
        QVERIFY(program.newGameWithKeyDuringItsCue(Qt::Key_M));
        QVERIFY(program.sound.muted());
        QWidget& level = program.windows.frmObtiznost().window();
        QVERIFY(flashedNotice(level));

        test::scriptDeal(program.random);
        Program::clickHotSpot(program.windows.frmObtiznost(), 0);
        QCOMPARE(program.heardOrNot(),
                 QStringList({QString::fromLatin1(cueText(Cue::NewGame)),
                              QString::fromLatin1(cueText(Cue::Amater)) + " (silent)"}));
    }

    // F11 pressed while a cue plays acts once the cue is over, on the window in front then.
    void f11DuringACue() {
        Program program;
        QVERIFY(program.newGameWithKeyDuringItsCue(Qt::Key_F11));
        QVERIFY(program.windows.placement().windowed());
        QWidget& level = program.windows.frmObtiznost().window();
        QVERIFY(!(level.windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(!level.isFullScreen());
        QCOMPARE(program.states(), QStringList({"hidden/off", "-", "shown", "-"}));
        QCOMPARE(level.focusWidget()->objectName(), QStringLiteral("PicMenu"));
    }

    // The notice says what M did, on the window in front, for a moment: it takes no focus and
    // no clicks, a second M replaces it, and once it has gone nothing of it is left to wake
    // the program.
    void noticeComesAndGoes() {
        Program program;
        program.toMenu();
        program.toBoard();
        QWidget& board = program.windows.frmHra().window();
        QWidget* focus = board.focusWidget();
        const auto timers = board.findChildren<QTimer*>().size();

        program.pressM();
        auto* notice = qobject_cast<QLabel*>(flashedNotice(board));
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString::fromUtf8("Zvuk vypnut"));
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(fullScreenStage(board).contains(notice->geometry()));
        QCOMPARE(board.focusWidget(), focus);

        program.pressM();
        QCOMPARE(board.findChildren<QLabel*>(QStringLiteral("flashNotice")).size(), 1);
        QCOMPARE(qobject_cast<QLabel*>(flashedNotice(board))->text(),
                 QString::fromUtf8("Zvuk zapnut"));

        QTRY_VERIFY_WITH_TIMEOUT(!flashedNotice(board), 4000);
        QCOMPARE(board.findChildren<QTimer*>().size(), timers);
        QCOMPARE(board.focusWidget(), focus);
        QCOMPARE(QApplication::activeWindow(), &board);
    }

    // On the notice too, at the notice's own size.
    void noticeOnTheNotice() {
        Program program;
        program.windows.start();
        QWidget& notice = program.windows.frmWar().window();
        QVERIFY(QTest::qWaitForWindowActive(&notice));
        program.pressM();
        QWidget* flashed = flashedNotice(notice);
        QVERIFY(flashed);
        QVERIFY(notice.rect().contains(flashed->geometry()));
        QCOMPARE(notice.focusWidget()->objectName(), QStringLiteral("Ano"));
    }

private:
    static QRect fullScreenStage(QWidget& window) {
        return qobject_cast<FullScreenWindow*>(&window)->stage().rect();
    }
};

QTEST_MAIN(SoundSwitchTest)
#include "sound_switch_test.moc"
