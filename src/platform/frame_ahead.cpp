// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/frame_ahead.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace dublo {

namespace {

#if QT_CONFIG(xcb)
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// The 32-bit values of property `name` of window `window`, when it has `count` of them.
bool property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
              std::uint32_t count, std::uint32_t* values) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, count), nullptr);
    const bool found =
        reply && reply->type == type && reply->format == 32 &&
        xcb_get_property_value_length(reply) == static_cast<int>(count * sizeof(std::uint32_t));
    if (found) {
        std::memcpy(values, xcb_get_property_value(reply), count * sizeof(std::uint32_t));
    }
    std::free(reply);
    return found;
}

bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
    const xcb_atom_t list = atom(connection, "_NET_SUPPORTED");
    if (list == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE) {
        return false;
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
        for (int i = 0; i < n && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    std::free(reply);
    return found;
}
#endif

} // namespace

QMargins frameAhead([[maybe_unused]] QWidget& window) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return {};
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE || !supported(connection, root, request)) {
        return {};
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property on the window: left, right, top,
    // bottom.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    std::uint32_t frame[4] = {};
    while (!property(connection, id, extents, XCB_ATOM_CARDINAL, 4, frame)) {
        if (std::chrono::steady_clock::now() > until) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return {static_cast<int>(frame[0]), static_cast<int>(frame[2]), static_cast<int>(frame[1]),
            static_cast<int>(frame[3])};
#else
    return {};
#endif
}

} // namespace dublo
