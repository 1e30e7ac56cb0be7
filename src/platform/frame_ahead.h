// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QMargins>

#include <cstdint>

class QWidget;

namespace dublo {

// The frame the window manager will draw round a window not yet shown (its title bar and
// borders), so that the window can be placed by its whole frame. On X11 a window manager that
// answers the question (_NET_REQUEST_FRAME_EXTENTS: openbox, mutter, KWin) is asked as this is
// made, and margins() waits for its answer, a tenth of a second at most: asked early, the
// answer is there by the time the window is built. None elsewhere: a Wayland compositor places
// windows itself, and the tests' offscreen platform draws no frame.
class FrameAhead {
public:
    explicit FrameAhead(QWidget& window);

    QMargins margins() const;

private:
    std::uint32_t window_ = 0; // the X window asked about, 0 where nothing was asked
    std::uint32_t extents_ = 0;
};

} // namespace dublo
