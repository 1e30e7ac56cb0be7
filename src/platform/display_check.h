// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dublo {

// What the command line says about the window system, as Qt's application object will
// read it: -platform NAME, -display NAME and -platformpluginpath FOLDER. The first two are
// empty when not given; the folder, when given (even empty), stands in for
// QT_QPA_PLATFORM_PLUGIN_PATH.
struct DisplayRequest {
    std::string platform;
    std::string display;
    std::optional<std::string> pluginPath;
};

// Whether Qt will find a display to open its windows on. Leaves `problem` with a short,
// one-line reason when not. Looked at before the application object exists, since Qt
// aborts the process when no platform plugin can start. Honours what Qt honours: the
// -platform, -display and -platformpluginpath arguments, QT_QPA_PLATFORM (a list separated
// by ';', each tried in turn), QT_QPA_PLATFORM_PLUGIN_PATH, DISPLAY, WAYLAND_DISPLAY and
// XDG_SESSION_TYPE.
bool displayAvailable(const DisplayRequest& request, std::string& problem);

// The world the check looks at, so that each part can be stood in for.
struct DisplayWorld {
    // An environment variable; empty when unset.
    std::function<std::string(const char* name)> environment;
    // Whether Qt has a platform plugin for this key ("xcb", "wayland", "offscreen" …) in
    // its usual folders or, when not empty, in `extraFolder` itself (not a "platforms"
    // folder in it), where Qt also looks.
    std::function<bool(std::string_view key, const std::string& extraFolder)> pluginInstalled;
    // Whether an X server answers at this display name (":0", "host:1.0" …).
    std::function<bool(const std::string& display)> x11Reachable;
    // Whether a Wayland compositor listens on this socket (a name in XDG_RUNTIME_DIR, or
    // a full path).
    std::function<bool(const std::string& socket)> waylandReachable;
};

// The reason no platform will start, or nothing when one will.
std::optional<std::string> displayProblem(const DisplayRequest& request, const DisplayWorld& world);

// The text with every control character written as \xHH (and a backslash as \\), so that
// a value from the environment prints as one harmless line.
std::string escapeControlCharacters(std::string_view text);

} // namespace dublo
