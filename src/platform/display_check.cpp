#include "platform/display_check.h"

#include <QDir>
#include <QLibraryInfo>

#include <cstdlib>
#include <string_view>

#include <xcb/xcb.h>

namespace dublo {

namespace {
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Qt goes for Wayland only through its Wayland platform plugin, a separate package.
bool waylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}
} // namespace

bool displayAvailable(std::string& problem) {
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    const std::string_view x11 = environment("DISPLAY");
    const std::string_view wayland = environment("WAYLAND_DISPLAY");
    if (!platform.empty() && platform.substr(0, 3) != "xcb") {
        return true; // offscreen, wayland, vnc …: the chosen platform will tell
    }
    if (x11.empty()) {
        if (!wayland.empty() && platform.empty() && waylandPluginInstalled()) {
            return true;
        }
        problem = wayland.empty() ? "no display: DISPLAY is not set"
                                  : "no X display (DISPLAY is not set) and no Qt Wayland support";
        return false;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reached) {
        problem = "cannot open display " + std::string(x11);
        return false;
    }
    return true;
}

} // namespace dublo
