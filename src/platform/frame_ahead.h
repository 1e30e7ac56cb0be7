// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <QMargins>

class QWidget;

namespace dublo {

// The frame the window manager will draw round a window not yet shown (its title bar and
// borders), so that the window can be placed by its whole frame: on X11, asked of a window
// manager that answers such a question (_NET_REQUEST_FRAME_EXTENTS), waiting a tenth of a
// second for the answer at most. None elsewhere: a Wayland compositor places windows itself,
// and the tests' offscreen platform draws no frame.
QMargins frameAhead(QWidget& window);

} // namespace dublo
