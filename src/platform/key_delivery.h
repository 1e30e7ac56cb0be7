// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QWindow;

namespace dublo {

// Delivers every key to the focus control of the window that the program has made active,
// whatever window the display server addressed it to. The server binds a key to the
// focus of the moment it is pressed: a key pressed while a cue blocks the program, or
// before a window just shown has been activated, would otherwise reach a window the
// program has since left, or one that is gone. Handled after the cue, the key meets the
// windows as they then stand. Only keys: clicks stay with the window under the pointer.
//
// While it lives it watches the whole application: Qt's key events on their way to a
// top-level window, and on X11 the display's key events before Qt looks up their window.
class KeysToActiveWindow final : public QObject, public QAbstractNativeEventFilter {
public:
    // activeWindow names the window keys go to; none lets keys go where they were sent.
    explicit KeysToActiveWindow(std::function<QWindow*()> activeWindow);
    ~KeysToActiveWindow() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWindow* target() const;

    std::function<QWindow*()> activeWindow_;
};

} // namespace dublo
