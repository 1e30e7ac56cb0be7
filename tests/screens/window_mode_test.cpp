// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// F11 on each of the three pages, both ways: the game window leaves the full screen for an
// ordinary window with a title bar, where the 1024 x 768 design fits the window as it fits a
// screen, and comes back to where it was; on the notice F11 does nothing. One window, at one
// place and size, holds every page.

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
    QTest::keyClick(front.page().window()->windowHandle(), Qt::Key_F11);
    QCoreApplication::processEvents();
}

const Page& pageOf(Form& form) {
    return *qobject_cast<Page*>(&form.page());
}

// The game window as the design has it: full screen, covering the 1024 x 768 screen, the page
// in front showing the design at its own size.
void checkCoversScreen(Form& form) {
    const QWidget& window = *form.page().window();
    QVERIFY(pageOf(form).isVisible());
    QVERIFY(window.isFullScreen());
    QCOMPARE(window.geometry(), QRect(QPoint(0, 0), designScreen));
    QCOMPARE(window.windowTitle(), QStringLiteral("Dublo"));
    QCOMPARE(pageOf(form).stage().rect(), QRect(QPoint(0, 0), designScreen));
    QCOMPARE(pageOf(form).stage().scale(), 1.0);
}

void checkInWindow(Form& form) {
    const QWidget& window = *form.page().window();
    QVERIFY(pageOf(form).isVisible());
    QVERIFY(!window.isFullScreen());
    QCOMPARE(window.windowTitle(), QStringLiteral("Dublo"));
}

// Card place 1 of the board (or the menu picture) where the stage puts it, drawn at the size it
// is shown: crisp, not a small picture stretched.
void checkControlsOnStage(Form& form, const Stage& stage) {
    QWidget& page = form.page();
    const auto pictures = page.findChildren<PictureBox*>();
    QVERIFY(!pictures.isEmpty());
    if (page.objectName() == QStringLiteral("FrmHra")) {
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
        const PictureBox* picture = page.findChild<PictureBox*>(QStringLiteral("PicMenu"));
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
    // brings the full screen back. The screens' states, the page in front and its focus control
    // stay as they were.
    void f11BothWays() {
        QFETCH(Front, front);
        QFETCH(QSize, size);
        QFETCH(QRect, stage);
        Program program;
        Form& form = program.walkTo(front);
        QWidget& window = *form.page().window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList states = program.states();
        const QString focus = window.focusWidget()->objectName();
        checkCoversScreen(form);

        pressF11(form);
        QVERIFY(program.windows.placement().windowed());
        checkInWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        QCOMPARE(pageOf(form).stage().rect(), stage);
        checkControlsOnStage(form, pageOf(form).stage());
        QCOMPARE(program.states(), states);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(window.focusWidget()->objectName(), focus);

        pressF11(form);
        QVERIFY(!program.windows.placement().windowed());
        checkCoversScreen(form);
        checkControlsOnStage(form, pageOf(form).stage());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(program.states(), states);
        QCOMPARE(window.focusWidget()->objectName(), focus);
    }

    // On the notice F11 changes nothing: the game window, which F11 acts on, is not there yet.
    // "Ne" then opens the menu full screen, where F11 works.
    void f11OnTheNotice() {
        Program program;
        Form& notice = program.walkTo(Front::Notice);
        QVERIFY(QTest::qWaitForWindowActive(&notice.page()));
        auto* ano = notice.page().findChild<QPushButton*>(QStringLiteral("Ano"));
        QVERIFY(ano);
        const QRect place = notice.page().geometry();

        pressF11(notice);
        QVERIFY(!program.windows.placement().windowed());
        QVERIFY(ano->isEnabled());
        QVERIFY(ano->toolTip().isEmpty());
        QCOMPARE(notice.page().geometry(), place);
        QVERIFY(notice.isVisible());
        QCOMPARE(notice.page().focusWidget(), ano);

        QTest::mouseClick(notice.page().findChild<QPushButton*>(QStringLiteral("Ne")),
                          Qt::LeftButton);
        checkCoversScreen(program.windows.frmMenu());
        pressF11(program.windows.frmMenu());
        checkInWindow(program.windows.frmMenu());
    }

    // Started in a window: the notice still comes first, its "Ano" disabled and saying why; the
    // menu comes up in a window of the design's size, centred.
    void startInAWindow() {
        Program program;
        program.windows.placement().setWindowed(true);
        Form& notice = program.walkTo(Front::Notice);
        QVERIFY(notice.isVisible());
        auto* ano = notice.page().findChild<QPushButton*>(QStringLiteral("Ano"));
        QVERIFY(!ano->isEnabled());
        QCOMPARE(ano->toolTip(),
                 QString::fromUtf8("Hra poběží v okně, rozlišení obrazovky není třeba měnit."));
        // The pointer resting on the disabled button shows why (Qt sends the tooltip request
        // to the window under a disabled button).
        QVERIFY(QTest::qWaitForWindowActive(&notice.page()));
        const QPoint over = ano->geometry().center();
        QHelpEvent rest(QEvent::ToolTip, over, notice.page().mapToGlobal(over));
        QApplication::sendEvent(&notice.page(), &rest);
        QTRY_COMPARE(QToolTip::text(), ano->toolTip());
        QToolTip::hideText();

        program.windows.openMainMenuFromNotice();
        checkInWindow(program.windows.frmMenu());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect window = program.windows.gameWindow().geometry();
        QVERIFY(area.contains(window));
        QCOMPARE(window.center(), area.center());
        QVERIFY(qAbs(double(window.width()) / window.height() - 4.0 / 3.0) < 0.01);
    }

    // Menu, level screen, board and back, with F11 twice on the way: one window, where the
    // player left it, at its size, maximised or not; the pages under the one in front are not
    // drawn.
    void oneWindowThroughEveryScreen() {
        Program program;
        program.windows.placement().setWindowed(true);
        program.walkTo(Front::Menu);
        QWidget& window = program.windows.gameWindow();
        QCOMPARE(program.windows.frmMenu().page().window(), &window);
        const QRect chosen(60, 40, 900, 500);
        window.setGeometry(chosen);
        QTRY_COMPARE(window.geometry(), chosen);

        const auto checkOnePage = [&](Form& front) {
            QCOMPARE(front.page().window(), &window);
            for (const Page* page : window.findChildren<Page*>(Qt::FindDirectChildrenOnly)) {
                QCOMPARE(page->isVisible(), page == &front.page());
            }
        };
        program.windows.openLevelWindow();
        QCOMPARE(window.geometry(), chosen);
        checkOnePage(program.windows.frmObtiznost());
        test::scriptDeal(program.random);
        program.windows.openBoard();
        QCOMPARE(window.geometry(), chosen);
        checkOnePage(program.windows.frmHra());
        QVERIFY(program.windows.frmObtiznost().isVisible()); // behind the board

        pressF11(program.windows.frmHra());
        checkCoversScreen(program.windows.frmHra());
        pressF11(program.windows.frmHra());
        QTRY_COMPARE(window.geometry(), chosen);

        const QRect moved(10, 20, 700, 700);
        window.setGeometry(moved);
        QTRY_COMPARE(window.geometry(), moved);
        program.windows.leaveBoard(NextWindow::LevelWindow);
        checkOnePage(program.windows.frmObtiznost());
        program.windows.backToMainMenu();
        checkOnePage(program.windows.frmMenu());
        QCOMPARE(window.geometry(), moved);
        QCOMPARE(pageOf(program.windows.frmMenu()).stage().rect(), QRect(0, 87, 700, 525));

        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        program.windows.openLevelWindow();
        QVERIFY(window.isMaximized());
        pressF11(program.windows.frmObtiznost());
        pressF11(program.windows.frmObtiznost());
        QVERIFY(program.windows.placement().maximized());
        QTRY_VERIFY(window.isMaximized());
    }

    // A place the player left on a screen that is no longer there, or a size the screen cannot
    // take, gives a window of the design's proportions on the screen.
    void placeOffEveryScreen() {
        WindowPlacement placement;
        placement.remember(QRect(5000, 5000, 800, 600), false);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect placed = placement.geometryOn(screen);
        QVERIFY(screen->availableGeometry().contains(placed));
        QCOMPARE(placed.size(), QSize(870, 653));

        placement.remember(QRect(100, 100, 500, 400), false);
        QCOMPARE(placement.geometryOn(screen), QRect(100, 100, 500, 400));
    }

    // The remembered place is used only where the whole window, frame and title bar included,
    // lies on one screen that is there now; anything else opens centred on the window's screen.
    void placementRules_data() {
        QTest::addColumn<std::optional<QRect>>("remembered");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<bool>("kept");

        const QRect hd(0, 0, 1920, 1080);
        const QRect small(0, 0, 1024, 768);
        const QRect second(1920, 0, 1280, 1024);
        const QMargins none;
        QTest::newRow("inside the screen")
            << std::optional(QRect(100, 100, 800, 600)) << assumedFrame << QList{hd} << true;
        QTest::newRow("frame touching every edge")
            << std::optional(QRect(8, 40, 1904, 1032)) << assumedFrame << QList{hd} << true;
        QTest::newRow("frame a pixel off the left")
            << std::optional(QRect(7, 40, 1904, 1032)) << assumedFrame << QList{hd} << false;
        QTest::newRow("title bar above the screen")
            << std::optional(QRect(0, 0, 1024, 768)) << assumedFrame << QList{hd} << false;
        QTest::newRow("no frame at all, in the corner")
            << std::optional(QRect(0, 0, 1024, 768)) << none << QList{hd} << true;
        QTest::newRow("8 % on the screen")
            << std::optional(QRect(1700, 800, 1024, 768)) << assumedFrame << QList{hd} << false;
        QTest::newRow("the screen became smaller")
            << std::optional(QRect(128, 128, 1024, 768)) << assumedFrame << QList{small} << false;
        QTest::newRow("larger than the screen")
            << std::optional(QRect(0, 50, 2560, 1440)) << assumedFrame << QList{hd} << false;
        QTest::newRow("on the second monitor") << std::optional(QRect(2000, 100, 1024, 768))
                                               << assumedFrame << QList{hd, second} << true;
        QTest::newRow("the second monitor is gone")
            << std::optional(QRect(2000, 100, 1024, 768)) << assumedFrame << QList{hd} << false;
        QTest::newRow("across two monitors") << std::optional(QRect(1500, 100, 1024, 768))
                                             << assumedFrame << QList{hd, second} << false;
        QTest::newRow("nothing remembered")
            << std::optional<QRect>() << assumedFrame << QList{hd} << false;
    }

    void placementRules() {
        QFETCH(std::optional<QRect>, remembered);
        QFETCH(QMargins, frame);
        QFETCH(QList<QRect>, screens);
        QFETCH(bool, kept);
        const QRect area = screens.constFirst();
        const QRect placed = placeWindow(remembered, frame, screens, area);
        if (kept) {
            QCOMPARE(placed, *remembered);
            return;
        }
        QVERIFY2(area.contains(placed.marginsAdded(assumedFrame)),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
        QVERIFY(qAbs(placed.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(placed.center().y() - area.center().y()) <= 1);
        // The design's proportions, 4 : 3.
        QVERIFY(qAbs(placed.width() * 3 - placed.height() * 4) <= 4);
    }
};

QTEST_MAIN(WindowModeTest)
#include "window_mode_test.moc"
