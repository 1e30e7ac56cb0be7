// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The Wayland client library, loaded at the first round trip to the compositor. On X11 it
// is never needed, and linked directly it would load (with libffi) before the first window.
// Only the header is used at build time.

#include <wayland-client.h>

namespace dublo {

// The Wayland client calls of the round trip, taken from libwayland-client at run time (Qt's
// Wayland plugin has that library loaded already, so this costs no more than a look-up).
struct WaylandClientApi {
    decltype(&::wl_display_create_queue) display_create_queue;
    decltype(&::wl_display_roundtrip_queue) display_roundtrip_queue;
    decltype(&::wl_event_queue_destroy) event_queue_destroy;
};

// The table, filled at the first call; null when the library is missing (then there is no
// round trip to make: Qt's Wayland plugin could not have loaded either). It stays loaded.
const WaylandClientApi* waylandClientApi();

} // namespace dublo
