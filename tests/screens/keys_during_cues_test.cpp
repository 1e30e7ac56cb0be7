// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Keys pressed while a cue plays wait until the handler has returned and then act on the
// page the program has put in front, not on the one that had the focus when they were
// pressed. Driven through the real window: the test clicks as a player would, and the cue
// player queues a key, addressed as the display server addresses it (to the window that has
// the focus at that moment), while a chosen cue "plays".

#include "app/window_registry.h"
#include "game/cues.h"
#include "game/difficulty.h"
#include "media/cue_files.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"
#include "support/player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace dublo;

namespace {

// The control with the keyboard focus, by name; a card place adds its number.
QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return QStringLiteral("none");
    }
    const QVariant index = focus->property("index");
    return index.isValid() && focus->objectName() == QStringLiteral("PicP")
               ? QStringLiteral("PicP(%1)").arg(index.toInt())
               : focus->objectName();
}

using Program = test::PlayedProgram;

enum class Trigger {
    NewGame,       // "Nová hra" in the main menu
    Level,         // a level in the level window: "Pokročilý" unless the cue names another
    PlayerPair,    // places 1 and 2, a pair
    PlayerMiss,    // places 1 and 3: the computer then takes every pair and wins
    ComputerMisses // places 1 and 3 (3 keeps the focus), then the computer turns 5 and 7
};

} // namespace

Q_DECLARE_METATYPE(Trigger)

class KeysDuringCuesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Difficulty.clear(); }

    void keyQueuedDuringACueActsOnTheWindowInFront_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("focus");
        // notice, menu, level window, board
        QTest::addColumn<QStringList>("states");

        const QString menu = QStringLiteral("FrmMenu");
        const QString level = QStringLiteral("FrmObtiznost");
        const QString board = QStringLiteral("FrmHra");
        const auto cue = [](Cue played) { return QString::fromLatin1(cueText(played)); };
        const QStringList menuOverLevel = Program::states("hidden/off", "shown", "shown", "-");
        const QStringList levelAlone = Program::states("hidden/off", "-", "shown", "-");
        const QStringList boardOverLevel = Program::states("hidden/off", "-", "shown", "shown");

        // The level window comes up after "Nová hra": Escape there is row 9.
        QTest::newRow("Escape during novahra: the level window's Escape")
            << Trigger::NewGame << cue(Cue::NewGame) << int(Qt::Key_Escape) << menu << "none"
            << Program::states("hidden/off", "shown", "hidden/off", "-");
        QTest::newRow("Tab during novahra: from the picture to the underline")
            << Trigger::NewGame << cue(Cue::NewGame) << int(Qt::Key_Tab) << level << "Pline"
            << levelAlone;
        QTest::newRow("a letter during novahra: nothing")
            << Trigger::NewGame << cue(Cue::NewGame) << int(Qt::Key_A) << level << "PicMenu"
            << levelAlone;

        // The board comes up after a level's cue, place 1 focused: Escape there is row 10.
        QTest::newRow("Escape during a level's cue: back from the new board")
            << Trigger::Level << cue(Cue::Pokrocily) << int(Qt::Key_Escape) << level << "PicMenu"
            << levelAlone;
        QTest::newRow("Tab during a level's cue: place 2 of the new board")
            << Trigger::Level << cue(Cue::Pokrocily) << int(Qt::Key_Tab) << board << "PicP(2)"
            << boardOverLevel;
        QTest::newRow("a letter during a level's cue: nothing")
            << Trigger::Level << cue(Cue::Pokrocily) << int(Qt::Key_X) << board << "PicP(1)"
            << boardOverLevel;

        // On the board the key waits for the whole click, the computer's turn included.
        QTest::newRow("Escape during the player's pair cue")
            << Trigger::PlayerPair << cue(Cue::PlayerPair) << int(Qt::Key_Escape) << level
            << "PicMenu" << levelAlone;
        QTest::newRow("a letter during the player's pair cue")
            << Trigger::PlayerPair << cue(Cue::PlayerPair) << int(Qt::Key_Q) << board << "none"
            << boardOverLevel;
        QTest::newRow("Escape during the player's miss cue")
            << Trigger::ComputerMisses << cue(Cue::PlayerMiss) << int(Qt::Key_Escape) << level
            << "PicMenu" << levelAlone;
        QTest::newRow("Escape during the computer's miss")
            << Trigger::ComputerMisses << cue(Cue::ComputerMiss) << int(Qt::Key_Escape) << level
            << "PicMenu" << levelAlone;
        QTest::newRow("Tab during the computer's miss")
            << Trigger::ComputerMisses << cue(Cue::ComputerMiss) << int(Qt::Key_Tab) << board
            << "PicP(4)" << boardOverLevel;
        // The computer's streak ends the game: the key meets the fresh menu.
        QTest::newRow("Escape during the computer's streak")
            << Trigger::PlayerMiss << cue(Cue::ComputerPair) << int(Qt::Key_Escape) << menu
            << "none" << menuOverLevel;
        QTest::newRow("Escape during the outcome cue")
            << Trigger::PlayerMiss << cue(Cue::ComputerWins) << int(Qt::Key_Escape) << menu
            << "none" << menuOverLevel;
        QTest::newRow("Tab during the outcome cue")
            << Trigger::PlayerMiss << cue(Cue::ComputerWins) << int(Qt::Key_Tab) << menu << "none"
            << menuOverLevel;
    }

    void keyQueuedDuringACueActsOnTheWindowInFront() {
        QFETCH(Trigger, trigger);
        QFETCH(QString, cue);
        QFETCH(int, key);
        QFETCH(QString, front);
        QFETCH(QString, focus);
        QFETCH(QStringList, states);

        Program program;
        bool queued = false;
        program.cues.whilePlaying = [&](Cue playing) {
            if (!queued && QString::fromLatin1(cueText(playing)) == cue) {
                queued = true;
                test::queueKey(key);
            }
        };

        switch (trigger) {
        case Trigger::NewGame:
            QVERIFY(program.toMenu());
            Program::clickHotSpot(program.windows.frmMenu(), 0);
            break;
        case Trigger::Level:
            QVERIFY(program.toLevelWindow());
            test::scriptDeal(program.random);
            Program::clickHotSpot(program.windows.frmObtiznost(), 1);
            break;
        case Trigger::PlayerPair:
            QVERIFY(program.toBoard());
            QVERIFY(program.clickPlace(1));
            QVERIFY(program.clickPlace(2));
            break;
        case Trigger::PlayerMiss:
            QVERIFY(program.toBoard());
            QVERIFY(program.clickPlace(1));
            QVERIFY(program.clickPlace(3));
            break;
        case Trigger::ComputerMisses:
            QVERIFY(program.toBoard());
            program.random.pushPlaces({5, 7});
            QVERIFY(program.clickPlace(1));
            QVERIFY(program.clickPlace(3));
            break;
        }
        QVERIFY2(queued, "the cue never played");
        test::settle();

        QCOMPARE(test::front(), front);
        QCOMPARE(program.states(), states);
        if (focus != QStringLiteral("none")) {
            QCOMPARE(focusName(), focus);
        }
        // A hidden board never stays loaded behind another window.
        QVERIFY(!program.windows.frmHra().isLoaded() || program.windows.frmHra().isVisible());
    }
};

QTEST_MAIN(KeysDuringCuesTest)
#include "keys_during_cues_test.moc"
