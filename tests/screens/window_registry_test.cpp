// The hand-overs between the four windows, and the ways the program ends.

#include "app/window_registry.h"
#include "board_doubles.h"
#include "game/difficulty.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"

#include <QTest>

using namespace dublo;
using dublo::test::NoDisplaySwitch;
using dublo::test::RecordingCuePlayer;
using dublo::test::ScriptedRandom;

namespace {

struct Program {
    Program() { Difficulty = std::string(level::Amater); }

    // Loaded, visible and enabled, as one string per window: "-" not loaded,
    // "hidden" loaded and invisible, "shown" visible; a disabled window adds "/off".
    static QString state(const Form& form) {
        if (!form.isLoaded()) {
            return QStringLiteral("-");
        }
        QString text = form.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
        if (!form.isEnabled()) {
            text += QStringLiteral("/off");
        }
        return text;
    }
    // notice "Ne", menu "Nová hra", a level: a freshly dealt board.
    void walkToBoard() {
        windows.start();
        windows.openMainMenuFromNotice();
        windows.openLevelWindow();
        random.dealInOrder();
        windows.openBoard();
    }
    QStringList states() {
        return {state(windows.frmWar()), state(windows.frmMenu()), state(windows.frmObtiznost()),
                state(windows.frmHra())};
    }

    ScriptedRandom random;
    RecordingCuePlayer cues;
    NoDisplaySwitch display;
    int stops = 0;
    WindowRegistry windows{random, cues, display, [this] { ++stops; }};
};

QStringList expect(const char* war, const char* menu, const char* level, const char* board) {
    return {QString::fromLatin1(war), QString::fromLatin1(menu), QString::fromLatin1(level),
            QString::fromLatin1(board)};
}

} // namespace

class WindowRegistryTest : public QObject {
    Q_OBJECT

private slots:
    // notice -> menu -> level window -> board -> (Escape) level window -> board ->
    // (end of game) menu -> (Escape on the level window) menu alone.
    void everyHandOverLeavesTheWindowsAsTheFlowSays() {
        Program program;
        program.windows.start();
        QCOMPARE(program.states(), expect("shown", "-", "-", "-"));

        program.windows.openMainMenuFromNotice();
        QCOMPARE(program.states(), expect("hidden/off", "shown", "-", "-"));

        program.windows.openLevelWindow();
        QCOMPARE(program.states(), expect("hidden/off", "-", "shown", "-"));

        program.random.dealInOrder();
        program.windows.openBoard();
        QCOMPARE(program.states(), expect("hidden/off", "-", "shown", "shown"));

        program.windows.leaveBoard(NextWindow::LevelWindow);
        QCOMPARE(program.states(), expect("hidden/off", "-", "shown", "-"));

        program.random.dealInOrder();
        program.windows.openBoard();
        program.windows.leaveBoard(NextWindow::MainMenu);
        QCOMPARE(program.states(), expect("hidden/off", "shown", "shown", "-"));

        program.windows.backToMainMenu();
        QCOMPARE(program.states(), expect("hidden/off", "shown", "hidden/off", "-"));

        // "Nová hra" again uncovers the level window it left behind.
        program.windows.openLevelWindow();
        QCOMPARE(program.states(), expect("hidden/off", "-", "shown", "-"));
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

    // Closing the notice by its close box unloads it; no window is left, so the program ends.
    void closingTheNoticeEndsTheProgram() {
        Program program;
        program.windows.start();
        program.windows.frmWar().window().close();
        QVERIFY(!program.windows.frmWar().isLoaded());
        QCOMPARE(program.stops, 1);
    }

    // Once the notice is answered it stays loaded, hidden: unloading the board does not end.
    void leavingTheBoardDoesNotEndTheProgram() {
        Program program;
        program.walkToBoard();
        program.windows.leaveBoard(NextWindow::LevelWindow);
        QCOMPARE(program.stops, 0);
    }

    // A close request (Alt+F4) on a borderless full-screen window ends the game.
    void closeRequestOnTheBoardEndsTheProgram() {
        Program program;
        program.walkToBoard();
        program.windows.frmHra().window().close();
        QCOMPARE(program.stops, 1);
    }
};

QTEST_MAIN(WindowRegistryTest)
#include "window_registry_test.moc"
