// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/display_sync.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

#include <wayland-client.h>
#include <xcb/xcb.h>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

namespace dublo {

xcb_connection_t* x11Connection() {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

namespace {

wl_display* waylandDisplay() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                  : nullptr;
#endif
}

// Sends what Qt has queued on its Wayland connection (the window's new picture, committed
// to its surface) and waits until the compositor has handled it. Qt sends its requests
// only when its event loop is about to wait; while a cue blocks the user-interface thread
// they would stay in the connection's buffer. The answer is read on a queue of our own,
// so that no event of Qt's is handled from here.
void waylandRoundTrip(wl_display* display) {
    wl_event_queue* queue = wl_display_create_queue(display);
    if (!queue) {
        return;
    }
    wl_display_roundtrip_queue(display, queue);
    wl_event_queue_destroy(queue);
}

} // namespace

void syncWithDisplay() {
    if (!qGuiApp) {
        return;
    }
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = x11Connection()) {
        // A round trip: the reply comes only after the server has handled every
        // earlier request of this connection, the window's pictures among them.
        xcb_flush(connection);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return;
    }
#endif
    if (wl_display* display = waylandDisplay()) {
        waylandRoundTrip(display);
    }
}

// repaint() paints the window into its backing store and hands that to the window
// system at once; the round trip then waits until the server has taken the picture.
void showChangesNow(QWidget& window) {
    if (!window.isVisible()) {
        return;
    }
    window.repaint();
    syncWithDisplay();
}

} // namespace dublo
