// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// F11 on each of the four windows, both ways: the menus and the board leave the full screen
// for an ordinary window with a title bar, where the 1024 x 768 design fits the window as it
// fits a screen, and come back; the notice offers its display switch only for the full screen.
// Each window comes up at the size and in the place of the one it replaces.

#include "app/window_registry.h"
#include "screens/form.h"
#include "screens/frm_hra.h"
#include "screens/frm_menu.h"
#include "screens/frm_obtiznost.h"
#include "screens/frm_war.h"
#include "screens/picture_box.h"
#include "screens/stage.h"
#include "screens/window_placement.h"
#include "support/program_rig.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

using namespace dublo;

namespace {

enum class Front { Notice, Menu, Level, Board };

struct Program : test::ProgramRig {
    // The program walked to one of its windows, which is then in front.
    Form& walkTo(Front front) {
        windows.start();
        if (front == Front::Notice) {
            return windows.frmWar();
        }
        windows.openMainMenuFromNotice();
        if (front == Front::Menu) {
            return windows.frmMenu();
        }
        windows.openLevelWindow();
        if (front == Front::Level) {
            return windows.frmObtiznost();
        }
        test::scriptDeal(random);
        windows.openBoard();
        return windows.frmHra();
    }
};

void pressF11(Form& front) {
    QTest::keyClick(front.window().windowHandle(), Qt::Key_F11);
    QCoreApplication::processEvents();
}

const FullScreenWindow& fullScreenWindow(Form& form) {
    return *qobject_cast<FullScreenWindow*>(&form.window());
}

// A full-screen window as the design has it: borderless, covering the 1024 x 768 screen, the
// design at its own size.
void checkCoversScreen(Form& form) {
    const FullScreenWindow& window = fullScreenWindow(form);
    QVERIFY(window.isVisible());
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.isFullScreen());
    QCOMPARE(window.geometry(), QRect(QPoint(0, 0), designScreen));
    QCOMPARE(window.stage().rect(), QRect(QPoint(0, 0), designScreen));
    QCOMPARE(window.stage().scale(), 1.0);
}

void checkInWindow(Form& form) {
    const FullScreenWindow& window = fullScreenWindow(form);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(!window.isFullScreen());
}

// Card place 1 of the board (or the menu picture) where the stage puts it, drawn at the size it
// is shown: crisp, not a small picture stretched.
void checkControlsOnStage(Form& form, const Stage& stage) {
    QWidget& window = form.window();
    const auto pictures = window.findChildren<PictureBox*>();
    QVERIFY(!pictures.isEmpty());
    if (window.objectName() == QStringLiteral("FrmHra")) {
        const PictureBox* first = nullptr;
        for (const PictureBox* box : pictures) {
            if (box->objectName() == QStringLiteral("PicP") && box->property("index") == 1) {
                first = box;
            }
        }
        QVERIFY(first);
        QCOMPARE(first->geometry(), stage.mapPicture({30, 30}, {80, 80}));
        QCOMPARE(first->pixmap().deviceIndependentSize().toSize(), first->size());
    } else {
        const PictureBox* picture = window.findChild<PictureBox*>(QStringLiteral("PicMenu"));
        QVERIFY(picture);
        QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), picture->size());
    }
}

} // namespace

Q_DECLARE_METATYPE(Front)

class WindowModeTest : public QObject {
    Q_OBJECT

private slots:
    void f11BothWays_data() {
        QTest::addColumn<Front>("front");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("stage");
        const struct {
            const char* name;
            Front front;
        } fronts[] = {
            {"menu", Front::Menu}, {"level window", Front::Level}, {"board", Front::Board}};
        for (const auto& front : fronts) {
            // Wider than the design: black left and right.
            QTest::addRow("%s, 1280x800", front.name)
                << front.front << QSize(1280, 800) << QRect(106, 0, 1067, 800);
            // The design's proportions, smaller.
            QTest::addRow("%s, 800x600", front.name)
                << front.front << QSize(800, 600) << QRect(0, 0, 800, 600);
            // Square: black above and below.
            QTest::addRow("%s, 640x640", front.name)
                << front.front << QSize(640, 640) << QRect(0, 80, 640, 480);
        }
    }

    // F11 leaves the full screen for a window; the stage fits the window at any size; F11
    // brings the full screen back. The windows' states, the one in front and its focus
    // control stay as they were.
    void f11BothWays() {
        QFETCH(Front, front);
        QFETCH(QSize, size);
        QFETCH(QRect, stage);
        Program program;
        Form& form = program.walkTo(front);
        QVERIFY(QTest::qWaitForWindowActive(&form.window()));
        const QStringList states = program.states();
        const QString focus = form.window().focusWidget()->objectName();
        checkCoversScreen(form);

        pressF11(form);
        QVERIFY(program.windows.placement().windowed());
        checkInWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(&form.window()));
        form.window().resize(size);
        QTRY_COMPARE(form.window().size(), size);
        QCOMPARE(fullScreenWindow(form).stage().rect(), stage);
        checkControlsOnStage(form, fullScreenWindow(form).stage());
        // The level window behind the board follows it into a window.
        if (front == Front::Board) {
            checkInWindow(program.windows.frmObtiznost());
        }
        QCOMPARE(program.states(), states);
        QTRY_COMPARE(QApplication::activeWindow(), &form.window());
        QCOMPARE(form.window().focusWidget()->objectName(), focus);

        pressF11(form);
        QVERIFY(!program.windows.placement().windowed());
        checkCoversScreen(form);
        checkControlsOnStage(form, fullScreenWindow(form).stage());
        if (front == Front::Board) {
            checkCoversScreen(program.windows.frmObtiznost());
        }
        QVERIFY(QTest::qWaitForWindowActive(&form.window()));
        QCOMPARE(program.states(), states);
        QCOMPARE(form.window().focusWidget()->objectName(), focus);
    }

    // On the notice F11 chooses how the game comes up: in a window "Ano" has no display mode to
    // switch, and says why; back to the full screen it offers the switch again. The notice
    // itself stays as it is.
    void f11OnTheNotice() {
        Program program;
        Form& notice = program.walkTo(Front::Notice);
        QVERIFY(QTest::qWaitForWindowActive(&notice.window()));
        auto* ano = notice.window().findChild<QPushButton*>(QStringLiteral("Ano"));
        QVERIFY(ano);
        const QRect place = notice.window().geometry();
        QVERIFY(ano->isEnabled());
        QVERIFY(ano->toolTip().isEmpty());

        pressF11(notice);
        QVERIFY(program.windows.placement().windowed());
        QVERIFY(!ano->isEnabled());
        QCOMPARE(ano->toolTip(),
                 QString::fromUtf8("Hra poběží v okně, rozlišení obrazovky není třeba měnit."));
        QCOMPARE(notice.window().geometry(), place);
        QVERIFY(notice.isVisible());
        // The pointer resting on the disabled button shows why (Qt sends the tooltip request
        // to the window under a disabled button).
        const QPoint over = ano->geometry().center();
        QHelpEvent rest(QEvent::ToolTip, over, notice.window().mapToGlobal(over));
        QApplication::sendEvent(&notice.window(), &rest);
        QTRY_COMPARE(QToolTip::text(), ano->toolTip());
        QToolTip::hideText();

        // "Ne" then opens the menu in a window.
        QTest::mouseClick(notice.window().findChild<QPushButton*>(QStringLiteral("Ne")),
                          Qt::LeftButton);
        checkInWindow(program.windows.frmMenu());

        pressF11(program.windows.frmMenu());
        QVERIFY(ano->isEnabledTo(&notice.window())); // the notice itself is disabled now
        QVERIFY(ano->toolTip().isEmpty());
    }

    // Started in a window: the notice still comes first, its "Ano" disabled; the menu comes up
    // in a window of the design's size, centred.
    void startInAWindow() {
        Program program;
        program.windows.placement().setWindowed(true);
        Form& notice = program.walkTo(Front::Notice);
        QVERIFY(notice.isVisible());
        QVERIFY(!notice.window().findChild<QPushButton*>(QStringLiteral("Ano"))->isEnabled());
        program.windows.openMainMenuFromNotice();
        checkInWindow(program.windows.frmMenu());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect window = program.windows.frmMenu().window().geometry();
        QVERIFY(area.contains(window));
        QCOMPARE(window.center(), area.center());
        QVERIFY(qAbs(double(window.width()) / window.height() - 4.0 / 3.0) < 0.01);
    }

    // Menu, level window, board and back: every window comes up where the player left the
    // one before, at its size, maximised or not.
    void windowsOpenWhereTheLastOneWas() {
        Program program;
        program.windows.placement().setWindowed(true);
        program.walkTo(Front::Menu);
        QWidget& menu = program.windows.frmMenu().window();
        const QRect chosen(60, 40, 900, 500);
        menu.setGeometry(chosen);
        QTRY_COMPARE(menu.geometry(), chosen);

        program.windows.openLevelWindow();
        QCOMPARE(program.windows.frmObtiznost().window().geometry(), chosen);
        test::scriptDeal(program.random);
        program.windows.openBoard();
        QWidget& board = program.windows.frmHra().window();
        QCOMPARE(board.geometry(), chosen);

        const QRect moved(10, 20, 700, 700);
        board.setGeometry(moved);
        QTRY_COMPARE(board.geometry(), moved);
        program.windows.leaveBoard(NextWindow::LevelWindow);
        QCOMPARE(program.windows.frmObtiznost().window().geometry(), moved);
        program.windows.backToMainMenu();
        QCOMPARE(program.windows.frmMenu().window().geometry(), moved);
        QCOMPARE(fullScreenWindow(program.windows.frmMenu()).stage().rect(),
                 QRect(0, 87, 700, 525));

        program.windows.frmMenu().window().showMaximized();
        QTRY_VERIFY(program.windows.frmMenu().window().isMaximized());
        program.windows.openLevelWindow();
        QVERIFY(program.windows.placement().maximized());
        QVERIFY(program.windows.frmObtiznost().window().isMaximized());
    }

    // A place the player left on a screen that is no longer there, or a size the screen cannot
    // take, gives a window of the design's proportions on the screen.
    void placeOffEveryScreen() {
        WindowPlacement placement;
        placement.remember(QRect(5000, 5000, 800, 600), false);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect placed = placement.geometryOn(screen);
        QVERIFY(screen->availableGeometry().contains(placed));
        QCOMPARE(placed.size(), QSize(921, 691));

        placement.remember(QRect(100, 100, 500, 400), false);
        QCOMPARE(placement.geometryOn(screen), QRect(100, 100, 500, 400));
    }
};

QTEST_MAIN(WindowModeTest)
#include "window_mode_test.moc"
