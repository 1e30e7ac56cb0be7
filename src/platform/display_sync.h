// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

class QWidget;
struct xcb_connection_t;

namespace dublo {

// Waits until the display server (the X server, or the Wayland compositor) has handled
// every request the program has sent it, the pictures just flushed included. Does nothing
// where the platform needs no such wait: the offscreen platform of the tests, for one.
void syncWithDisplay();

// A sound is about to block the user-interface thread: paints every pending change of
// the window now and waits until the display server has it on the screen.
void showChangesNow(QWidget& window);

// Qt's connection to the X server; none where the program does not run on X11.
xcb_connection_t* x11Connection();

} // namespace dublo
