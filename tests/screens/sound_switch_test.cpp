// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// M between and during cues: the cues go silent (or are heard again) from the next one on, in
// the same order, each holding the game as a heard one does, and the change is said for a
// moment on the page in front, without taking the focus. F11 pressed during a cue acts, like
// every key, once the cue is over, on the game window.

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
#include "support/player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace dublo;

namespace {

struct Program : test::PlayedProgram {
    Program() : test::PlayedProgram(level::Amater) {}

    // From the menu to a board dealt with face k on places 2k - 1 and 2k.
    void toBoard() {
        log.watch(board().table(), &random);
        QVERIFY(newGame());
        QVERIFY(chooseAmater());
    }
    // From the notice to "Nová hra", with the key pressed while its cue plays; the level window
    // is in front once everything queued has been handled. False if the cue never played.
    bool newGameWithKeyDuringItsCue(int key) {
        if (!toMenu()) {
            return false;
        }
        bool queued = false;
        cues.whilePlaying = [&](Cue playing) {
            if (!queued && playing == Cue::NewGame) {
                queued = true;
                test::queueKey(key);
            }
        };
        clickHotSpot(windows.frmMenu(), 0);
        cues.whilePlaying = nullptr;
        test::settle();
        return queued;
    }
    void pressM() {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_M);
        QCoreApplication::processEvents();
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
    QVERIFY(program.clickPlace(1));
    QVERIFY(program.clickPlace(3));
    test::settle();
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
            QVERIFY(heard.toMenu());
            heard.toBoard();
            heard.log.clear();
            loseAGame(heard);
            heardStory = heard.heardOrNot();
            heardMoments = heard.cueMoments();
        }
        test::settle();

        Program program;
        program.sound.setMuted(mutedAtStart);
        QVERIFY(program.toMenu());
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
    // change of screen, is silent, and the notice shows on the page then in front.
    void mDuringACue() {
        Program program;
        QVERIFY(program.newGameWithKeyDuringItsCue(Qt::Key_M));
        QVERIFY(program.sound.muted());
        QWidget& level = program.windows.frmObtiznost().page();
        QVERIFY(flashedNotice(level));

        test::scriptDeal(program.random);
        Program::clickHotSpot(program.windows.frmObtiznost(), 0);
        QCOMPARE(program.heardOrNot(),
                 QStringList({QString::fromLatin1(cueText(Cue::NewGame)),
                              QString::fromLatin1(cueText(Cue::Amater)) + " (silent)"}));
    }

    // F11 pressed while a cue plays acts once the cue is over, on the game window, with the
    // page then in front.
    void f11DuringACue() {
        Program program;
        QVERIFY(program.newGameWithKeyDuringItsCue(Qt::Key_F11));
        QVERIFY(program.windows.placement().windowed());
        QWidget& level = program.windows.frmObtiznost().page();
        QVERIFY(!level.window()->isFullScreen());
        QCOMPARE(program.states(), QStringList({"hidden/off", "-", "shown", "-"}));
        QCOMPARE(level.focusWidget()->objectName(), QStringLiteral("PicMenu"));
    }

    // The notice says what M did, on the window in front, for a moment: it takes no focus and
    // no clicks, a second M replaces it, and once it has gone nothing of it is left to wake
    // the program.
    void noticeComesAndGoes() {
        Program program;
        QVERIFY(program.toMenu());
        program.toBoard();
        QWidget& board = program.windows.frmHra().page();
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
        QCOMPARE(QApplication::activeWindow(), board.window());
    }

    // On the notice too, at the notice's own size.
    void noticeOnTheNotice() {
        Program program;
        program.windows.start();
        QWidget& notice = program.windows.frmWar().page();
        QVERIFY(QTest::qWaitForWindowActive(&notice));
        program.pressM();
        QWidget* flashed = flashedNotice(notice);
        QVERIFY(flashed);
        QVERIFY(notice.rect().contains(flashed->geometry()));
        QCOMPARE(notice.focusWidget()->objectName(), QStringLiteral("Ano"));
    }

private:
    static QRect fullScreenStage(QWidget& page) {
        return qobject_cast<Page*>(&page)->stage().rect();
    }
};

QTEST_MAIN(SoundSwitchTest)
#include "sound_switch_test.moc"
