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

#include <cstdio>
#include <cstdlib>

namespace {

// The game window's own colour here, found on the compositor's picture and nowhere else.
const QColor marker(255, 0, 255);

// Where the game window's inside is on the compositor's picture: the box round its colour.
QRect onScreen(const QDir& shots) {
    const QImage shot = dublo::test::westonPicture(shots);
    QRect box;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == marker) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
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
    dublo::GameWindow window;
    // A page in front, as the game has one on every screen.
    dublo::Page page("FrmMenu", dublo::StageMode::Scaled);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, marker);
    page.setPalette(palette);
    window.addPage(page);
    window.showPage(page);
    window.placement().setWindowed(windowed);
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!dublo::test::onWayland()) {
        return 2;
    }
    const QDir shots(QDir::currentPath());
    QStringList faults = play(true, shots);
    faults += play(false, shots);
    for (const QString& fault : faults) {
        std::printf("FAIL: %s\n", qPrintable(fault));
    }
    return faults.isEmpty() ? 0 : 1;
}
