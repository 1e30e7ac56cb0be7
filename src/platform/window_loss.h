// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <vector>

namespace dublo {

// Tells when one of the program's windows is destroyed behind its back: another program
// destroyed it outright (xdotool windowclose, a window manager gone astray) instead of
// asking it to close. Only X11 lets another program do that; elsewhere this never fires.
// The errors the display server then sends about the window that is gone (Qt still hides
// and destroys it in the ordinary way) are expected and dropped.
class WindowLossWatch final : public QAbstractNativeEventFilter {
public:
    explicit WindowLossWatch(std::function<void()> lost);
    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> lost_;
    std::vector<std::uint32_t> gone_;
};

} // namespace dublo
