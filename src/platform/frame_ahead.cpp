// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/frame_ahead.h"

#include "platform/display_sync.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace dublo {

namespace {

#if QT_CONFIG(xcb)
// Asks the X window manager how wide a frame it will put around the window, and gives the answer
// as margins. The constructor only sends the atom requests and keeps their sequence numbers, so it
// waits for no reply; margins() later collects those replies, sends the frame request and polls
// the window's property until it is set or time runs out. Without an X11 connection, or without a
// window manager that lists the request, the margins are empty.
xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, const char* name) {
    return xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// Blocks until the reply to the cookie is there. A failed request and a name no client has
// interned both give XCB_ATOM_NONE, since askAtom asks only for existing atoms.
xcb_atom_t atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// Whether the window manager lists `wanted` among what it supports (_NET_SUPPORTED).
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t list,
               xcb_atom_t wanted) {
    if (list == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE) {
        return false;
    }
    // The length counts 32-bit units, so at most 4096 atoms are looked at.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value's length is in bytes: 40 bytes hold 10 atoms.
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

FrameAhead::FrameAhead(QWidget& window) : window_(window) {
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return;
    }
    // margins() reads these by position, so the order must stay the same in both places.
    names_ = {askAtom(connection, "_NET_SUPPORTED").sequence,
              askAtom(connection, "_NET_REQUEST_FRAME_EXTENTS").sequence,
              askAtom(connection, "_NET_FRAME_EXTENTS").sequence};
    asked_ = true;
    xcb_flush(connection);
#endif
}

QMargins FrameAhead::margins() {
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = x11Connection();
    if (!connection || !asked_) {
        return {};
    }
    const xcb_atom_t list = atom(connection, {names_[0]});
    const xcb_atom_t request = atom(connection, {names_[1]});
    const xcb_atom_t extents = atom(connection, {names_[2]});
    // A reply can be collected only once, so a later call returns empty margins.
    asked_ = false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Without this check, a window manager that never answers would cost the full wait below.
    if (extents == XCB_ATOM_NONE || !supported(connection, root, list, request)) {
        return {};
    }
    // winId() creates the native window if there is none yet; the request needs its id.
    const auto id = static_cast<xcb_window_t>(window_.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // The event goes to the root window with the substructure masks, which is how it reaches the
    // window manager.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property on the window: left, right, top,
    // bottom.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    for (;;) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        std::array<std::uint32_t, 4> frame{};
        const bool answered = reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
                              xcb_get_property_value_length(reply) == sizeof(frame);
        if (answered) {
            std::memcpy(frame.data(), xcb_get_property_value(reply), sizeof(frame));
        }
        std::free(reply);
        if (answered) {
            // QMargins takes left, top, right, bottom, so the middle values swap: a property of 4,
            // 6, 30, 5 gives left 4, top 30, right 6, bottom 5.
            return {static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                    static_cast<int>(frame[1]), static_cast<int>(frame[3])};
        }
        // Tested after a read, so the property is read at least once.
        if (std::chrono::steady_clock::now() > until) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
#else
    return {};
#endif
}

} // namespace dublo
