// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Watches the X display from the outside, as a player's eye would, for the screen
// measurements in measure.sh:
//
//   screen_probe start X Y PROGRAM [ARGS…]   starts PROGRAM and prints the milliseconds until
//                                            the root pixel at (X, Y) is no longer black, then
//                                            its process id; PROGRAM keeps running
//   screen_probe click X Y W H               clicks the middle of the rectangle and prints the
//                                            milliseconds until anything in it has changed
//   screen_probe tap X Y                     clicks at (X, Y)
//   screen_probe key X Y W H WINDOW KEYCODE  presses the key and prints the milliseconds until
//                                            the X window WINDOW has a new size (the window
//                                            manager's resize), then until anything in the
//                                            rectangle has changed from before the key
//
// Needs a display whose root window is black (Xvfb -br).

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

std::vector<unsigned char> grab(const Display& display, int x, int y, int w, int h) {
    const auto cookie = xcb_get_image(display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, display.root,
                                      static_cast<int16_t>(x), static_cast<int16_t>(y),
                                      static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(display.connection, cookie, nullptr);
    std::vector<unsigned char> pixels;
    if (reply) {
        const unsigned char* data = xcb_get_image_data(reply);
        pixels.assign(data, data + xcb_get_image_data_length(reply));
        std::free(reply);
    }
    return pixels;
}

bool black(const std::vector<unsigned char>& pixels) {
    for (const unsigned char byte : pixels) {
        if (byte != 0) {
            return false;
        }
    }
    return true;
}

void fake(const Display& display, uint8_t type, uint8_t detail, int x = 0, int y = 0) {
    xcb_test_fake_input(display.connection, type, detail, XCB_CURRENT_TIME, display.root,
                        static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
}

void moveTo(const Display& display, int x, int y) {
    fake(display, XCB_MOTION_NOTIFY, 0, x, y);
    xcb_flush(display.connection);
    std::free(xcb_get_input_focus_reply(display.connection, xcb_get_input_focus(display.connection),
                                        nullptr));
}

void press(const Display& display) {
    fake(display, XCB_BUTTON_PRESS, 1);
    fake(display, XCB_BUTTON_RELEASE, 1);
    xcb_flush(display.connection);
}

void pressKey(const Display& display, uint8_t keycode) {
    fake(display, XCB_KEY_PRESS, keycode);
    fake(display, XCB_KEY_RELEASE, keycode);
    xcb_flush(display.connection);
}

// The window's size, or none once it is gone.
std::pair<int, int> sizeOf(const Display& display, xcb_window_t window) {
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(
        display.connection, xcb_get_geometry(display.connection, window), nullptr);
    if (!reply) {
        return {0, 0};
    }
    const std::pair<int, int> size{reply->width, reply->height};
    std::free(reply);
    return size;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int usage() {
    std::fputs(
        "usage: screen_probe start X Y PROGRAM [ARGS...] | click X Y W H | tap X Y | key X Y "
        "W H WINDOW KEYCODE\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        return usage();
    }
    Display display;
    display.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display.connection)) {
        std::fputs("screen_probe: cannot open the display\n", stderr);
        return 1;
    }
    display.root = xcb_setup_roots_iterator(xcb_get_setup(display.connection)).data->root;
    const std::string command = argv[1];
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    constexpr auto limit = std::chrono::seconds(30);

    if (command == "start" && argc >= 5) {
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execvp(argv[4], argv + 4);
            _exit(127);
        }
        while (black(grab(display, x, y, 1, 1))) {
            if (Clock::now() - start > limit) {
                std::fputs("screen_probe: nothing appeared\n", stderr);
                return 1;
            }
        }
        std::printf("%.2f %d\n", millisecondsSince(start), static_cast<int>(child));
        return 0;
    }
    if (command == "click" && argc == 6) {
        const int w = std::atoi(argv[4]);
        const int h = std::atoi(argv[5]);
        moveTo(display, x + w / 2, y + h / 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto before = grab(display, x, y, w, h);
        const auto start = Clock::now();
        press(display);
        while (grab(display, x, y, w, h) == before) {
            if (Clock::now() - start > limit) {
                std::fputs("screen_probe: nothing changed\n", stderr);
                return 1;
            }
        }
        std::printf("%.2f\n", millisecondsSince(start));
        return 0;
    }
    if (command == "key" && argc == 8) {
        const int w = std::atoi(argv[4]);
        const int h = std::atoi(argv[5]);
        const auto window = static_cast<xcb_window_t>(std::strtoul(argv[6], nullptr, 0));
        const auto keycode = static_cast<uint8_t>(std::atoi(argv[7]));
        const auto size = sizeOf(display, window);
        const auto before = grab(display, x, y, w, h);
        const auto start = Clock::now();
        pressKey(display, keycode);
        while (sizeOf(display, window) == size) {
            if (Clock::now() - start > limit) {
                std::fputs("screen_probe: the window kept its size\n", stderr);
                return 1;
            }
        }
        const double resized = millisecondsSince(start);
        while (grab(display, x, y, w, h) == before) {
            if (Clock::now() - start > limit) {
                std::fputs("screen_probe: nothing changed\n", stderr);
                return 1;
            }
        }
        std::printf("%.2f %.2f\n", resized, millisecondsSince(start));
        return 0;
    }
    if (command == "tap" && argc == 4) {
        moveTo(display, x, y);
        press(display);
        std::free(xcb_get_input_focus_reply(display.connection,
                                            xcb_get_input_focus(display.connection), nullptr));
        return 0;
    }
    return usage();
}
