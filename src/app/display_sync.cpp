#include "app/display_sync.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string_view>

#if defined(DUBLO_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace dublo {

namespace {
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}
} // namespace

void syncWithDisplay() {
#if defined(DUBLO_HAVE_XCB) && QT_CONFIG(xcb)
    auto* application = qGuiApp;
    if (!application) {
        return;
    }
    if (auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection()) {
            // A round trip: the reply comes only after the server has handled every
            // earlier request of this connection, the window's pictures among them.
            xcb_flush(connection);
            free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        }
    }
#endif
}

bool displayAvailable(std::string& problem) {
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    const std::string_view x11 = environment("DISPLAY");
    const std::string_view wayland = environment("WAYLAND_DISPLAY");
    if (!platform.empty() && platform.substr(0, 3) != "xcb") {
        return true; // offscreen, wayland, vnc …: the chosen platform will tell
    }
    if (x11.empty()) {
        if (!wayland.empty() && platform.empty()) {
            return true;
        }
        problem = "no display: DISPLAY is not set";
        return false;
    }
#if defined(DUBLO_HAVE_XCB)
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reached) {
        problem = "cannot open display " + std::string(x11);
        return false;
    }
#endif
    return true;
}

} // namespace dublo
