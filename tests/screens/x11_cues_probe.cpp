// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The computer's cards on the real screen while its cue plays, on an X server: a player's two
// fast clicks sent through the X server in one batch (XTest), a miss, the computer's miss, and
// while each cue sounds the screen is read back from the X server over a connection of its own
// (not the program's backing store), and each turned card must show its face there.
// Run as: x11_cues_probe TURNS, under the xcb platform on a private X server (x11_cues.sh).
// Prints the computer cues seen and exits 1 at the first card missing from the screen.

#include "game/cues.h"
#include "screens/frm_hra.h"
#include "screens/picture_box.h"
#include "support/game_rules.h"
#include "support/program_rig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using namespace dublo;

namespace {

// The X server as another client sees it: what the screen shows and a fake mouse.
class XServer {
public:
    XServer() : c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~XServer() { xcb_disconnect(c_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return xcb_connection_has_error(c_) == 0; }

    // What the screen shows of `window`'s area, read from the X server (24-bit depth).
    QImage shows(xcb_window_t window, int width, int height) {
        const auto cookie = xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          static_cast<std::uint16_t>(width),
                                          static_cast<std::uint16_t>(height), ~0u);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(c_, cookie, nullptr), &std::free);
        if (!reply) {
            return {};
        }
        const QImage view(xcb_get_image_data(reply.get()), width, height, width * 4,
                          QImage::Format_RGB32);
        return view.copy();
    }

    // Where the X server has `window`'s origin on the screen (the program may not know yet
    // where a window manager put it).
    QPoint origin(xcb_window_t window) {
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root_, 0, 0),
                                            nullptr),
            &std::free);
        return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
    }

    // Left clicks at each root position, all in the program's queue before it reads any (it
    // reads none while this runs). Each click is taken by the server before the next is sent.
    // A window manager that holds the pointer at every press (openbox's default bindings) lets
    // a faked press through only after the motion faked behind it, at the wrong place:
    // x11_cues.sh gives openbox no mouse bindings.
    void clicks(std::initializer_list<QPoint> at) {
        for (const QPoint p : at) {
            xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                                static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y()),
                                0);
            xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            sync();
        }
    }

private:
    // A round trip: the server has taken all sent before it.
    void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
};

struct Game : test::ProgramRig {
    Game() { walkToBoard(); }

    QWidget& window() { return *board().page().window(); }
    QRect placeIn(int n) {
        PictureBox* box = place(n);
        return {box->mapTo(&window(), QPoint()), box->size()};
    }
    xcb_window_t id() { return static_cast<xcb_window_t>(window().winId()); }
    QImage screen() { return x.shows(id(), window().width(), window().height()); }
    // Whether the screen shows a face on place n: neither the back nor a hole.
    bool faceOnScreen(const QImage& shown, int n) {
        const QImage card = shown.copy(placeIn(n));
        QImage hole(card.size(), card.format());
        hole.fill(Qt::black);
        return card != back && card != hole;
    }

    XServer x;
    QImage back; // the card back as the screen shows it
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int turns = argc > 1 ? std::atoi(argv[1]) : 300;
    Game game;
    if (!game.x.ok() || !QTest::qWaitForWindowExposed(&game.window())) {
        std::fprintf(stderr, "x11_cues_probe: no X server or no board on it\n");
        return 2;
    }
    QTest::qWait(200);
    game.back = game.screen().copy(game.placeIn(64));
    // A click beside the cards first, and the window active: a window manager holds the
    // pointer for a click that focuses a window, and lets it through only once it has looked.
    game.x.clicks({game.x.origin(game.id()) + QPoint(game.window().width() - 10, 10)});
    if (!QTest::qWaitForWindowActive(&game.window())) {
        std::fprintf(stderr, "x11_cues_probe: the board never became the active window\n");
        return 2;
    }
    QTest::qWait(200);
    GameTable& table = game.board().table();

    int computerCues = 0;
    int unseen = 0;
    game.cues.whilePlaying = [&](Cue cue) {
        computerCues += test::isComputerTurnCue(cue) ? 1 : 0;
        const std::vector<int> up = test::turnedForCue(table, cue);
        if (up.empty()) {
            return;
        }
        const QImage shown = game.screen();
        for (const int n : up) {
            if (!game.faceOnScreen(shown, n)) {
                ++unseen;
                std::printf("unseen: %s card %d at cue %zu (computer cue %d)\n",
                            cueText(cue).data(), n, game.log.cues().size(), computerCues);
            }
        }
    };

    for (int turn = 0; turn < turns && unseen == 0; ++turn) {
        const auto [a, b] = test::twoThatDiffer(table, 1 + (turn * 7) % 64, {});
        const auto [c, d] = test::twoThatDiffer(table, 1 + (turn * 13) % 64, {a, b});
        if (!a || !c) {
            std::fprintf(stderr, "x11_cues_probe: no two covered cards that differ\n");
            return 2;
        }
        game.random.pushPlaces({c, d}); // the computer misses too
        const QPoint origin = game.x.origin(game.id());
        const int before = computerCues;
        game.x.clicks({origin + game.placeIn(a).center(), origin + game.placeIn(b).center()});
        QElapsedTimer waited;
        waited.start();
        while (computerCues == before && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        if (computerCues == before) {
            std::fprintf(stderr,
                         "x11_cues_probe: turn %d: the clicks on %d and %d (at %d, %d) led to "
                         "no computer cue (%zu cues)\n",
                         turn, a, b, origin.x() + game.placeIn(a).center().x(),
                         origin.y() + game.placeIn(a).center().y(), game.log.cues().size());
            return 2;
        }
    }
    std::printf("x11_cues_probe: %d computer cues, %d cards missing from the screen\n",
                computerCues, unseen);
    return unseen == 0 ? 0 : 1;
}
