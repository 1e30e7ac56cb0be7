// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// XRandR (with the X extension and render libraries it brings), loaded when the display is
// first switched to 1024 x 768. Linked directly, the three would load before the first window
// could show, which needs none of them. Only the headers are used at build time.

// Xlib last: its macros (None, Bool, Status …) would clash with the Qt headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace dublo {

// The XRandR calls of the display switch, taken from libXrandr at run time.
struct XrandrApi {
    decltype(&::XRRQueryExtension) QueryExtension;
    decltype(&::XRRQueryVersion) QueryVersion;
    decltype(&::XRRGetScreenResources) GetScreenResources;
    decltype(&::XRRGetScreenResourcesCurrent) GetScreenResourcesCurrent;
    decltype(&::XRRFreeScreenResources) FreeScreenResources;
    decltype(&::XRRGetOutputInfo) GetOutputInfo;
    decltype(&::XRRFreeOutputInfo) FreeOutputInfo;
    decltype(&::XRRGetCrtcInfo) GetCrtcInfo;
    decltype(&::XRRFreeCrtcInfo) FreeCrtcInfo;
    decltype(&::XRRGetOutputPrimary) GetOutputPrimary;
    decltype(&::XRRGetScreenSizeRange) GetScreenSizeRange;
    decltype(&::XRRSetCrtcConfig) SetCrtcConfig;
    decltype(&::XRRSetScreenSize) SetScreenSize;
};

// The table, filled at the first call; null when libXrandr is missing or lacks a call (then
// the switch does nothing, as on a server without XRandR). The library stays loaded.
const XrandrApi* xrandrApi();

} // namespace dublo
