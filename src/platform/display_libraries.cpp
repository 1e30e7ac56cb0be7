// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/wayland_library.h"
#include "platform/xrandr_library.h"

#include <dlfcn.h>

#include <initializer_list>
#include <utility>

namespace dublo {

namespace {

// One entry of a table: where the function goes, and its name in the library.
struct Wanted {
    void** into;
    const char* name;
};

template <typename Function> Wanted wanted(Function& into, const char* name) {
    return {reinterpret_cast<void**>(&into), name};
}

// Opens the library by its run-time name and fills every entry; false if the library or
// one of the functions is missing (then the library is closed again).
bool load(const char* library, std::initializer_list<Wanted> functions) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return false;
    }
    for (const Wanted& function : functions) {
        *function.into = dlsym(handle, function.name);
        if (*function.into == nullptr) {
            dlclose(handle);
            return false;
        }
    }
    return true; // loaded for good: nothing taken from it may lose its code
}

} // namespace

const XrandrApi* xrandrApi() {
    static const std::pair<XrandrApi, bool> loaded = [] {
        XrandrApi api{};
        const bool ok = load("libXrandr.so.2",
                             {wanted(api.QueryExtension, "XRRQueryExtension"),
                              wanted(api.QueryVersion, "XRRQueryVersion"),
                              wanted(api.GetScreenResources, "XRRGetScreenResources"),
                              wanted(api.GetScreenResourcesCurrent, "XRRGetScreenResourcesCurrent"),
                              wanted(api.FreeScreenResources, "XRRFreeScreenResources"),
                              wanted(api.GetOutputInfo, "XRRGetOutputInfo"),
                              wanted(api.FreeOutputInfo, "XRRFreeOutputInfo"),
                              wanted(api.GetCrtcInfo, "XRRGetCrtcInfo"),
                              wanted(api.FreeCrtcInfo, "XRRFreeCrtcInfo"),
                              wanted(api.GetOutputPrimary, "XRRGetOutputPrimary"),
                              wanted(api.GetScreenSizeRange, "XRRGetScreenSizeRange"),
                              wanted(api.SetCrtcConfig, "XRRSetCrtcConfig"),
                              wanted(api.SetScreenSize, "XRRSetScreenSize")});
        return std::pair{api, ok};
    }();
    return loaded.second ? &loaded.first : nullptr;
}

const WaylandClientApi* waylandClientApi() {
    static const std::pair<WaylandClientApi, bool> loaded = [] {
        WaylandClientApi api{};
        const bool ok = load("libwayland-client.so.0",
                             {wanted(api.display_create_queue, "wl_display_create_queue"),
                              wanted(api.display_roundtrip_queue, "wl_display_roundtrip_queue"),
                              wanted(api.event_queue_destroy, "wl_event_queue_destroy")});
        return std::pair{api, ok};
    }();
    return loaded.second ? &loaded.first : nullptr;
}

} // namespace dublo
