// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The notice's maximise button under a Wayland compositor. Qt draws its own title bar there, with
// a maximise button on every window; weston maximises a window that asks, and ends a program
// whose window then keeps a size other than the one it was given. Run by
// tests/platform/wayland_frame.sh inside weston's headless compositor: the button is clicked
// (the window asks to be maximised, as the title bar does) 20 times, and the notice is still
// there, as large as before, the program still connected.

#include "screens/frm_war.h"

#include "support/event_log.h"
#include "support/screen_doubles.h"
#include "support/weston_picture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

// The notice's own colour here, found on the compositor's picture and nowhere else.
const QColor marker(255, 0, 255);

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!dublo::test::onWayland()) {
        return 2;
    }
    const QDir shots(QDir::currentPath());
    dublo::test::EventLog log;
    dublo::test::RecordingNavigation navigation(log);
    dublo::test::RecordingDisplaySwitch display(log);
    dublo::FrmWar notice(navigation, display);
    QWidget& window = notice.page();
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, marker);
    window.setPalette(palette);
    notice.show();
    dublo::test::runEventLoopFor(1000);
    const QSize size = window.size();
    const QSize seen = dublo::test::boxOfColour(dublo::test::westonPicture(shots), marker).size();

    QStringList faults;
    for (int click = 1; click <= 20; ++click) {
        QWindow* handle = window.windowHandle();
        // What the title bar's maximise button does.
        handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
        dublo::test::runEventLoopFor(300);
        // The pointer on the title bar has it drawn anew, and the window's next picture sent.
        window.update();
        dublo::test::runEventLoopFor(300);
        if (window.size() != size || window.isMaximized()) {
            faults << QStringLiteral("click %1: the notice is %2 x %3%4, not %5 x %6")
                          .arg(click)
                          .arg(window.width())
                          .arg(window.height())
                          .arg(window.isMaximized() ? QStringLiteral(", maximised") : QString())
                          .arg(size.width())
                          .arg(size.height());
        }
    }
    dublo::test::runEventLoopFor(500);
    const QSize seenAfter =
        dublo::test::boxOfColour(dublo::test::westonPicture(shots), marker).size();
    std::printf("the notice on the screen: %d x %d, after 20 clicks on maximise: %d x %d\n",
                seen.width(), seen.height(), seenAfter.width(), seenAfter.height());
    if (seenAfter != seen || seen != size) {
        faults << QStringLiteral("the compositor shows the notice at another size");
    }
    for (const QString& fault : faults) {
        std::printf("FAIL: %s\n", qPrintable(fault));
    }
    return faults.isEmpty() ? 0 : 1;
}
