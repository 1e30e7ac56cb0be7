// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QMargins>

#include <array>

class QWidget;

namespace dublo {

// The frame the window manager will draw round a window not yet shown (its title bar and
// borders), so that the window can be placed by its whole frame. On X11, margins() asks a
// window manager that answers the question (_NET_REQUEST_FRAME_EXTENTS: openbox, mutter, KWin)
// and waits for its answer, a tenth of a second at most. The names the question takes are
// asked of the X server as this is made, without waiting: made before the window is built, the
// start waits for no round trip to the X server where no window manager answers. None
// elsewhere: a Wayland compositor places windows itself, and the tests' offscreen platform
// draws no frame.
class FrameAhead {
public:
    explicit FrameAhead(QWidget& window);

    // Once: the X server's answers are taken.
    QMargins margins();

private:
    QWidget& window_;
    // The X server's answers to come: the numbers of its requests for the three names.
    std::array<unsigned int, 3> names_{};
    bool asked_ = false;
};

} // namespace dublo
