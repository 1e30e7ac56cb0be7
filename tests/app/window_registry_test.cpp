// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The hand-overs between the four windows, and the ways the program ends.

#include "app/window_registry.h"
#include "game/difficulty.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"
#include "support/program_rig.h"

#include <QTest>

#include <functional>

using namespace dublo;

namespace {

using Program = test::ProgramRig;

// Ways a window goes away, and whether the program ends with it.
struct Closing {
    const char* name;
    std::function<void(Program&)> act;
    int stops;
};

const Closing closings[] = {
    // Closing the notice by its close box unloads it; no window is left, so the program ends.
    {"close box on the notice",
     [](Program& program) {
         program.windows.start();
         program.windows.frmWar().window().close();
         QVERIFY(!program.windows.frmWar().isLoaded());
     },
     1},
    // Once the notice is answered it stays loaded, hidden: unloading the board does not end.
    {"Escape on the board",
     [](Program& program) {
         program.walkToBoard();
         program.windows.leaveBoard(NextWindow::LevelWindow);
     },
     0},
    // A close request (Alt+F4) on a borderless full-screen window ends the game.
    {"close request on the board",
     [](Program& program) {
         program.walkToBoard();
         program.windows.frmHra().window().close();
     },
     1},
};

} // namespace

class WindowRegistryTest : public QObject {
    Q_OBJECT

private slots:
    // notice -> menu -> level window -> board -> (Escape) level window -> board ->
    // (end of game) menu -> (Escape on the level window) menu alone.
    void everyHandOverLeavesTheWindowsAsTheFlowSays() {
        Program program;
        program.windows.start();
        QCOMPARE(program.states(), Program::states("shown", "-", "-", "-"));

        program.windows.openMainMenuFromNotice();
        QCOMPARE(program.states(), Program::states("hidden/off", "shown", "-", "-"));

        program.windows.openLevelWindow();
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "-"));

        test::scriptDeal(program.random);
        program.windows.openBoard();
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "shown"));

        program.windows.leaveBoard(NextWindow::LevelWindow);
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "-"));

        test::scriptDeal(program.random);
        program.windows.openBoard();
        program.windows.leaveBoard(NextWindow::MainMenu);
        QCOMPARE(program.states(), Program::states("hidden/off", "shown", "shown", "-"));

        program.windows.backToMainMenu();
        QCOMPARE(program.states(), Program::states("hidden/off", "shown", "hidden/off", "-"));

        // "Nová hra" again uncovers the level window it left behind.
        program.windows.openLevelWindow();
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "-"));
        QCOMPARE(program.stops, 0);
    }

    void endingClosesEveryWindowAtOnceAndStopsOnce() {
        Program program;
        program.walkToBoard();
        program.windows.leaveBoard(NextWindow::MainMenu);

        program.windows.endProgram();
        QCOMPARE(program.stops, 1);
        QVERIFY(program.windows.ended());
        for (const QString& state : program.states()) {
            QVERIFY2(state == QStringLiteral("-") || state == QStringLiteral("hidden/off"),
                     qPrintable(state));
        }
        program.windows.endProgram();
        QCOMPARE(program.stops, 1);
    }

    // Input that is still queued when the program ends is not handled any more.
    void inputAfterTheEndGoesNowhere() {
        Program program;
        program.walkToBoard();
        auto* place =
            program.windows.frmHra().window().findChild<PictureBox*>(QStringLiteral("PicP"));
        QVERIFY(place);

        program.windows.endProgram();
        QTest::mouseClick(place, Qt::LeftButton);
        QTest::keyClick(place, Qt::Key_Escape);
        QCOMPARE(program.windows.frmHra().table().ClickNo, 1);
        QVERIFY(program.windows.frmHra().isLoaded());
    }

    void closingAWindowEndsTheProgramOnlyWhenNoWayBackIsLeft_data() {
        QTest::addColumn<int>("closing");
        for (int i = 0; i < static_cast<int>(std::size(closings)); ++i) {
            QTest::newRow(closings[i].name) << i;
        }
    }
    void closingAWindowEndsTheProgramOnlyWhenNoWayBackIsLeft() {
        QFETCH(int, closing);
        Program program;
        closings[closing].act(program);
        QCOMPARE(program.stops, closings[closing].stops);
    }
};

QTEST_MAIN(WindowRegistryTest)
#include "window_registry_test.moc"
