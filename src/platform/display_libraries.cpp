// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/run_time_library.h"
#include "platform/wayland_library.h"
#include "platform/xrandr_library.h"

#include <utility>

namespace dublo {

// Loads two display libraries at run time and hands out tables of their functions, so a caller
// must be ready for a null pointer where a library can't be used. Each function keeps its table
// and the outcome of the load in a function-local static. The first call does the work; later
// calls, from whichever thread, get the same answer, and a failed load is not tried again.
const XrandrApi* xrandrApi() {
    static const std::pair<XrandrApi, bool> loaded = [] {
        XrandrApi api{};
        const LibraryLoad load = loadLibrary(
            "libXrandr.so.2",
            {libraryFunction(api.QueryExtension, "XRRQueryExtension"),
             libraryFunction(api.QueryVersion, "XRRQueryVersion"),
             libraryFunction(api.GetScreenResources, "XRRGetScreenResources"),
             libraryFunction(api.GetScreenResourcesCurrent, "XRRGetScreenResourcesCurrent"),
             libraryFunction(api.FreeScreenResources, "XRRFreeScreenResources"),
             libraryFunction(api.GetOutputInfo, "XRRGetOutputInfo"),
             libraryFunction(api.FreeOutputInfo, "XRRFreeOutputInfo"),
             libraryFunction(api.GetCrtcInfo, "XRRGetCrtcInfo"),
             libraryFunction(api.FreeCrtcInfo, "XRRFreeCrtcInfo"),
             libraryFunction(api.GetOutputPrimary, "XRRGetOutputPrimary"),
             libraryFunction(api.GetScreenSizeRange, "XRRGetScreenSizeRange"),
             libraryFunction(api.SetCrtcConfig, "XRRSetCrtcConfig"),
             libraryFunction(api.SetScreenSize, "XRRSetScreenSize")});
        // The table is copied only now, once loadLibrary has returned, because the entries above
        // name the fields of this local one. A result other than Loaded counts as no library at
        // all.
        return std::pair{api, load == LibraryLoad::Loaded};
    }();
    return loaded.second ? &loaded.first : nullptr;
}

const WaylandClientApi* waylandClientApi() {
    static const std::pair<WaylandClientApi, bool> loaded = [] {
        // Value-initialised, so the function pointers start out null.
        WaylandClientApi api{};
        const LibraryLoad load =
            loadLibrary("libwayland-client.so.0",
                        {libraryFunction(api.display_create_queue, "wl_display_create_queue"),
                         libraryFunction(api.display_roundtrip_queue, "wl_display_roundtrip_queue"),
                         libraryFunction(api.event_queue_destroy, "wl_event_queue_destroy")});
        return std::pair{api, load == LibraryLoad::Loaded};
    }();
    return loaded.second ? &loaded.first : nullptr;
}

} // namespace dublo
