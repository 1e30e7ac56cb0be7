// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// F11 under a Wayland compositor, as the player sees it on the compositor's picture. Run by
// tests/platform/wayland_frame.sh inside weston's headless compositor, whose desktop places a
// window shown anew anywhere. For a game started in a window and one started full screen: the
// full screen covers the screen; the window has the size it opens at, lies on the screen, and
// F11 twice puts it back exactly where it was.

#include "screens/game_window.h"

#include "support/weston_picture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// The game window's own colour here, found on the compositor's picture and nowhere else.
const QColor marker(255, 0, 255);

// A game window in `windowed` mode, not shown yet, with a page in front (as the game has one on
// every screen) in the window's own colour.
struct Game {
    explicit Game(bool windowed) {
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, marker);
        page.setPalette(palette);
        window.addPage(page);
        window.showPage(page);
        window.placement().setWindowed(windowed);
    }

    dublo::GameWindow window;
    dublo::Page page{"FrmMenu", dublo::StageMode::Scaled};
};

// Where the game window's inside is on the compositor's picture.
QRect onScreen(const QDir& shots) {
    return dublo::test::boxOfColour(dublo::test::westonPicture(shots), marker);
}

QString text(const QRect& box) {
    return QStringLiteral("%1 x %2 at %3, %4")
        .arg(box.width())
        .arg(box.height())
        .arg(box.x())
        .arg(box.y());
}

// F11 on the window, and what the compositor shows once it has settled.
QRect pressF11(dublo::GameWindow& window, const QDir& shots) {
    window.toggleWindowed();
    dublo::test::runEventLoopFor(1000);
    return onScreen(shots);
}

// One game from its start in `windowed` mode; the faults found, as lines.
QStringList play(bool windowed, const QDir& shots) {
    QStringList faults;
    const QRect screen({0, 0}, QGuiApplication::primaryScreen()->size());
    Game game(windowed);
    dublo::GameWindow& window = game.window;
    const QSize opensAt = window.placement().geometryOn(window.screen()).size();
    window.present();
    dublo::test::runEventLoopFor(1000);

    const QRect first = onScreen(shots);
    const QRect second = pressF11(window, shots);
    const QRect third = pressF11(window, shots);
    const QRect fourth = pressF11(window, shots);
    const QRect inWindow = windowed ? first : second;
    const QRect inWindowAgain = windowed ? third : fourth;
    std::printf("started %s: %s, F11: %s, F11: %s, F11: %s\n",
                windowed ? "in a window" : "full screen", qPrintable(text(first)),
                qPrintable(text(second)), qPrintable(text(third)), qPrintable(text(fourth)));
    if ((windowed ? second : first) != screen || (windowed ? fourth : third) != screen) {
        faults << QStringLiteral("the full screen is not the screen");
    }
    if (inWindow.size() != opensAt || !screen.contains(inWindow)) {
        faults << QStringLiteral("the window is %1, not %2 x %3 on the screen")
                      .arg(text(inWindow))
                      .arg(opensAt.width())
                      .arg(opensAt.height());
    }
    if (inWindowAgain != inWindow) {
        faults << QStringLiteral("F11 twice did not put the window back where it was");
    }
    return faults;
}

// What the title bar's maximise button does.
void clickMaximise(dublo::GameWindow& window) {
    QWindow* handle = window.windowHandle();
    handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
    dublo::test::runEventLoopFor(300);
    // The pointer on the title bar has it drawn anew, and the window's next picture sent.
    window.update();
    dublo::test::runEventLoopFor(200);
}

// F11 on the window, and time for the compositor to answer; then the window is drawn anew (the
// game draws its pages all the time), and its next picture sent.
void quickF11(dublo::GameWindow& window) {
    window.toggleWindowed();
    dublo::test::runEventLoopFor(250);
    window.update();
    dublo::test::runEventLoopFor(150);
}

// Maximise, F11, F11, 20 times over: the window is maximised each time it is back in a window,
// where it was, and the full screen covers the screen (on the compositor's picture in the first
// and the last round); the faults found, as lines. A protocol error ends the probe with
// status 1.
QStringList maximiseAndF11(const QDir& shots) {
    QStringList faults;
    Game game(true);
    dublo::GameWindow& window = game.window;
    window.present();
    dublo::test::runEventLoopFor(1000);
    const QRect screen({0, 0}, QGuiApplication::primaryScreen()->size());
    for (int round = 1; round <= 20; ++round) {
        if (!window.isMaximized()) {
            clickMaximise(window);
        }
        const bool looked = round == 1 || round == 20;
        const QRect maximised = looked ? onScreen(shots) : QRect();
        quickF11(window);
        const QRect full = looked ? onScreen(shots) : screen;
        const bool wasFull = window.isFullScreen();
        quickF11(window);
        const QRect again = looked ? onScreen(shots) : maximised;
        if (looked) {
            std::printf("round %d: maximised: %s, F11: %s, F11: %s\n", round,
                        qPrintable(text(maximised)), qPrintable(text(full)),
                        qPrintable(text(again)));
        }
        if (!wasFull || full != screen || again != maximised || !window.isMaximized()) {
            faults << QStringLiteral("maximise, F11, F11 (round %1): %2, %3, %4%5")
                          .arg(round)
                          .arg(text(maximised), text(full), text(again),
                               window.isMaximized() ? QString()
                                                    : QStringLiteral(", not maximised"));
        }
    }
    return faults;
}

// What the title bar's minimise button does.
void clickMinimise(dublo::GameWindow& window) {
    window.windowHandle()->setWindowState(Qt::WindowMinimized);
    dublo::test::runEventLoopFor(300);
    window.update();
    dublo::test::runEventLoopFor(100);
}

// Every order of two of the title bar's buttons and F11, from a window and from the full screen,
// then F11 twice; the game is still connected after each (a protocol error ends the probe with
// status 1), and the last F11 leaves it in the mode it started in.
QStringList everyOrderOfTwo() {
    struct Step {
        const char* name;
        void (*run)(dublo::GameWindow&);
    };
    const Step steps[] = {
        {"maximise", clickMaximise}, {"minimise", clickMinimise}, {"F11", quickF11}};
    QStringList faults;
    for (const bool windowed : {true, false}) {
        for (const Step& first : steps) {
            for (const Step& second : steps) {
                Game game(windowed);
                dublo::GameWindow& window = game.window;
                window.present();
                dublo::test::runEventLoopFor(500);
                first.run(window);
                second.run(window);
                const bool windowedNow = window.placement().windowed();
                quickF11(window);
                quickF11(window);
                if (window.placement().windowed() != windowedNow ||
                    window.isFullScreen() == windowedNow) {
                    faults << QStringLiteral("%1, %2, F11, F11 from %3: the mode is not as before")
                                  .arg(QLatin1String(first.name), QLatin1String(second.name),
                                       windowed ? QStringLiteral("a window")
                                                : QStringLiteral("the full screen"));
                }
            }
        }
    }
    std::printf("every order of two of maximise, minimise and F11: %s\n",
                faults.isEmpty() ? "all still running" : "faults");
    return faults;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!dublo::test::onWayland()) {
        return 2;
    }
    const QDir shots(QDir::currentPath());
    // One flow, as the first argument names it: "f11" (the default), "maximise" or "orders".
    const QString flow = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("f11");
    QStringList faults;
    if (flow == QLatin1String("maximise")) {
        faults = maximiseAndF11(shots);
    } else if (flow == QLatin1String("orders")) {
        faults = everyOrderOfTwo();
    } else {
        faults = play(true, shots);
        faults += play(false, shots);
    }
    for (const QString& fault : faults) {
        std::printf("FAIL: %s\n", qPrintable(fault));
    }
    return faults.isEmpty() ? 0 : 1;
}
