// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/window_loss.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

#include <xcb/xcb.h>

namespace dublo {

namespace {

// The window of the program that is on the display as the X window `id`. A window the
// program has destroyed itself has no native window any more: its destruction, reported
// a little later, matches nothing.
bool isOurs(xcb_window_t id) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [id](const QWindow* window) {
        return window->handle() && static_cast<xcb_window_t>(window->winId()) == id;
    });
}

} // namespace

WindowLossWatch::WindowLossWatch(std::function<void()> lost) : lost_(std::move(lost)) {
    if (auto* application = QCoreApplication::instance()) {
        application->installNativeEventFilter(this);
    }
}

WindowLossWatch::~WindowLossWatch() {
    if (auto* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                        qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto kind = event->response_type & 0x7f;
    if (kind == 0) {
        const auto* error = reinterpret_cast<xcb_generic_error_t*>(event);
        return std::find(gone_.cbegin(), gone_.cend(), error->resource_id) != gone_.cend();
    }
    if (kind != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
    if (!isOurs(destroyed->window)) {
        return false;
    }
    gone_.push_back(destroyed->window);
    if (lost_) {
        lost_();
    }
    return false;
}

} // namespace dublo
