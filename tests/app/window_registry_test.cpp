// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The changes between the four screens, and the ways the program ends.

#include "app/window_registry.h"
#include "game/difficulty.h"
#include "game/game_table.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"
#include "support/program_rig.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QTest>
#include <QWindow>

#include <algorithm>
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
         program.windows.frmWar().page().close();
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
    // A close request (Alt+F4) on the game window ends the game.
    {"close request on the board",
     [](Program& program) {
         program.walkToBoard();
         program.windows.frmHra().page().window()->close();
     },
     1},
};

// Through a switch between screens: at every event that Qt delivers, some window of the
// program is on the screen (shown and exposed), so the desktop never shows between two.
class ScreenWatch final : public QObject {
public:
    ScreenWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ScreenWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    static bool somethingOnScreen() {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow* window) {
            return window->isVisible() && window->isExposed();
        });
    }
    void check(const char* when) {
        if (!somethingOnScreen() && gap_.isEmpty()) {
            gap_ = QString::fromLatin1(when);
        }
    }
    // The first moment no window was on the screen, or nothing.
    QString gap() const { return gap_; }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (gap_.isEmpty() && !somethingOnScreen()) {
            gap_ = QStringLiteral("at the event %1")
                       .arg(QString::fromLatin1(
                           QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type())));
        }
        return false;
    }

private:
    QString gap_;
};

// On the screen is the one window the program has shown, drawn: the notice, or the game window
// with the page in front; nothing is left over from the switch.
bool settled(Program& program) {
    QWindow* shown = nullptr;
    if (program.windows.frmWar().isVisible()) {
        shown = program.windows.frmWar().page().windowHandle();
    } else {
        shown = program.windows.gameWindow().windowHandle();
    }
    if (!shown || !shown->isExposed()) {
        return false;
    }
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::all_of(windows.cbegin(), windows.cend(), [shown](QWindow* window) {
        return !window->isVisible() || window == shown;
    });
}

// The page in front of the game window, the only one it draws.
QString front(Program& program) {
    const GameWindow& window = program.windows.gameWindow();
    int drawn = 0;
    for (const Page* page : window.findChildren<Page*>(Qt::FindDirectChildrenOnly)) {
        drawn += page->isVisible() ? 1 : 0;
    }
    const Page* page = window.frontPage();
    return drawn == 1 && page && page->isVisible() ? page->objectName() : QStringLiteral("?");
}

} // namespace

class WindowRegistryTest : public QObject {
    Q_OBJECT

private slots:
    // notice -> menu -> level window -> board -> (Escape) level window -> board ->
    // (end of game) menu -> (Escape on the level window) menu alone; the page shown last and
    // not hidden since is in front, and the only one drawn.
    void everyChangeLeavesTheScreensAsTheFlowSays() {
        Program program;
        program.windows.start();
        QCOMPARE(program.states(), Program::states("shown", "-", "-", "-"));

        program.windows.openMainMenuFromNotice();
        QCOMPARE(program.states(), Program::states("hidden/off", "shown", "-", "-"));
        QCOMPARE(front(program), QStringLiteral("FrmMenu"));

        program.windows.openLevelWindow();
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "-"));
        QCOMPARE(front(program), QStringLiteral("FrmObtiznost"));

        test::scriptDeal(program.random);
        program.windows.openBoard();
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "shown"));
        QCOMPARE(front(program), QStringLiteral("FrmHra"));

        program.windows.leaveBoard(NextWindow::LevelWindow);
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "-"));
        QCOMPARE(front(program), QStringLiteral("FrmObtiznost"));

        test::scriptDeal(program.random);
        program.windows.openBoard();
        program.windows.leaveBoard(NextWindow::MainMenu);
        QCOMPARE(program.states(), Program::states("hidden/off", "shown", "shown", "-"));
        QCOMPARE(front(program), QStringLiteral("FrmMenu"));

        program.windows.backToMainMenu();
        QCOMPARE(program.states(), Program::states("hidden/off", "shown", "hidden/off", "-"));
        QCOMPARE(front(program), QStringLiteral("FrmMenu"));

        // "Nová hra" again uncovers the level window it left behind.
        program.windows.openLevelWindow();
        QCOMPARE(program.states(), Program::states("hidden/off", "-", "shown", "-"));
        QCOMPARE(front(program), QStringLiteral("FrmObtiznost"));
        QCOMPARE(program.stops, 0);
    }

    // menu -> level window -> board -> (Escape) level window -> board -> (end of game) menu over
    // the level window -> ("Nová hra") level window -> (Escape) menu: the game window stays on
    // the screen throughout, the one window of the program. (The notice before it is a small
    // window with the desktop round it.)
    void noMomentWithoutAWindowThroughEverySwitch() {
        Program program;
        const std::pair<const char*, std::function<void()>> switches[] = {
            {"menu -> level window", [&] { program.windows.openLevelWindow(); }},
            {"level window -> board",
             [&] {
                 test::scriptDeal(program.random);
                 program.windows.openBoard();
             }},
            {"board -> level window", [&] { program.windows.leaveBoard(NextWindow::LevelWindow); }},
            {"level window -> board again",
             [&] {
                 test::scriptDeal(program.random);
                 program.windows.openBoard();
             }},
            {"board -> menu", [&] { program.windows.leaveBoard(NextWindow::MainMenu); }},
            {"menu -> level window behind it", [&] { program.windows.openLevelWindow(); }},
            {"level window -> menu", [&] { program.windows.backToMainMenu(); }},
        };
        program.windows.start();
        program.windows.openMainMenuFromNotice();
        QTRY_VERIFY(settled(program));
        QWindow* window = program.windows.gameWindow().windowHandle();
        QStringList gaps;
        for (const auto& [name, act] : switches) {
            ScreenWatch watch;
            act();
            QCOMPARE(program.windows.gameWindow().windowHandle(), window);
            watch.check("right after the switch");
            QTRY_VERIFY2(settled(program), name);
            if (!watch.gap().isEmpty()) {
                gaps << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), watch.gap());
            }
        }
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(QStringLiteral("; "))));
        QCOMPARE(program.stops, 0);
    }

    void endingClosesEveryWindowAtOnceAndStopsOnce() {
        Program program;
        program.walkToBoard();
        program.windows.leaveBoard(NextWindow::MainMenu);

        program.windows.endProgram();
        QCOMPARE(program.stops, 1);
        QVERIFY(program.windows.ended());
        QVERIFY(!ScreenWatch::somethingOnScreen());
        for (const QString& state : program.states()) {
            QVERIFY2(state == QStringLiteral("-") || state == QStringLiteral("hidden/off"),
                     qPrintable(state));
        }
        program.windows.endProgram();
        QCOMPARE(program.stops, 1);
    }

    // Input that is still queued when the program ends is not handled any more.
    // The command line's sides and board reach the table for the run's games.
    void theTablesSetupReachesEveryGame() {
        Program program(20240613u, test::ScriptedRandom::Fallback::Seeded);
        const TableSetup threeOnSix{3, true, board6x6};
        program.windows.setUpTable(threeOnSix);
        // No scripted deal: it is laid for 8 x 8; the seeded numbers deal.
        program.windows.start();
        program.windows.openMainMenuFromNotice();
        program.windows.openLevelWindow();
        program.windows.openBoard();
        QCOMPARE(program.windows.frmHra().table().setup(), threeOnSix);
        QCOMPARE(program.windows.frmHra().table().places(), 36);
        QCOMPARE(program.windows.frmHra().table().sides(), 4);
        program.windows.leaveBoard(NextWindow::LevelWindow);
        program.windows.openBoard();
        QCOMPARE(program.windows.frmHra().table().setup(), threeOnSix);
    }

    void inputAfterTheEndGoesNowhere() {
        Program program;
        program.walkToBoard();
        auto* place =
            program.windows.frmHra().page().findChild<PictureBox*>(QStringLiteral("PicP"));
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
