// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// On Wayland, what a window has drawn before a cue is on the screen while the cue blocks
// the program. Run by wayland_frame.sh inside weston's headless compositor: the window
// turns from black to white, the round trip runs, and then, with the user-interface
// thread blocked as during a cue, the compositor's picture is taken. It must be white.

#include "platform/display_sync.h"

#include "support/weston_picture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void paintIn(QWidget& window, Qt::GlobalColor colour) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
}

// Takes the compositor's picture (the program waits meanwhile, as during a cue) and
// returns the colour at its centre.
QColor screenCentre(const QDir& shots) {
    const QImage shot = dublo::test::westonPicture(shots);
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!dublo::test::onWayland()) {
        return 2;
    }
    const QDir shots(QDir::currentPath());

    QWidget window;
    window.setAutoFillBackground(true);
    paintIn(window, Qt::red);
    window.showFullScreen();
    dublo::test::runEventLoopFor(1000);

    // The change that the next cue announces, shown as the board shows its cards.
    paintIn(window, Qt::white);
    window.repaint();
    dublo::syncWithDisplay();

    // The cue: nothing of Qt runs until it ends. Meanwhile the compositor's picture is taken.
    const QColor duringCue = screenCentre(shots);
    std::printf("during the cue: %s\n", qPrintable(duringCue.name()));

    // After the cue: a change left to the event loop, and no input.
    paintIn(window, Qt::blue);
    dublo::test::runEventLoopFor(500);
    const QColor afterCue = screenCentre(shots);
    std::printf("after the cue: %s\n", qPrintable(afterCue.name()));

    return duringCue == QColor(Qt::white) && afterCue == QColor(Qt::blue) ? 0 : 1;
}
