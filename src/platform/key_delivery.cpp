// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/key_delivery.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

namespace dublo {

KeysToActiveWindow::KeysToActiveWindow(std::function<QWindow*()> activeWindow)
    : activeWindow_(std::move(activeWindow)) {
    if (auto* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        application->installNativeEventFilter(this);
    }
}

KeysToActiveWindow::~KeysToActiveWindow() {
    if (auto* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

QWindow* KeysToActiveWindow::target() const {
    QWindow* window = activeWindow_ ? activeWindow_() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

// Keys from the platform reach a top-level window first, then its focus control.
bool KeysToActiveWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    auto* addressed = qobject_cast<QWindow*>(watched);
    if (!addressed) {
        return false;
    }
    QWindow* active = target();
    if (!active || active == addressed) {
        return false;
    }
    QCoreApplication::sendEvent(active, event);
    return true;
}

// On X11 a key that was bound to a window the program has destroyed meanwhile (the main
// menu after "Nová hra") would be dropped before it ever becomes a Qt event: it is
// addressed to the active window before Qt looks for its window.
bool KeysToActiveWindow::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) {
        return false;
    }
    QWindow* active = target();
    if (!active) {
        return false;
    }
    // Key press and release events share one layout.
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    const auto window = static_cast<xcb_window_t>(active->winId());
    if (key->event != window) {
        key->event = window;
        key->child = XCB_NONE;
    }
    return false;
}

} // namespace dublo
