// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The display check decides as Qt will: -platform over QT_QPA_PLATFORM over Qt's own choice,
// each entry of a ';' list tried in turn, -display over DISPLAY, a plugin only where one is
// installed or in the folder of -platformpluginpath (which replaces
// QT_QPA_PLATFORM_PLUGIN_PATH). A world of stand-ins tells it what exists.

#include "platform/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dublo {
namespace {

// A plugin that is only in a folder of its own, found there and nowhere else.
std::string inFolder(const std::string& folder, const std::string& key) {
    return folder + ": " + key;
}

DisplayRequest platformArgument(std::string name,
                                std::optional<std::string> pluginPath = std::nullopt) {
    DisplayRequest request;
    request.platform = std::move(name);
    request.pluginPath = std::move(pluginPath);
    return request;
}

DisplayRequest displayArgument(std::string name) {
    DisplayRequest request;
    request.display = std::move(name);
    return request;
}

struct World {
    std::map<std::string, std::string> environment;
    std::set<std::string> plugins{"xcb", "offscreen"};
    std::set<std::string> x11{":0"};
    std::set<std::string> wayland;
    std::vector<std::string> x11Asked;

    DisplayWorld stand_ins() {
        return {[this](const char* name) {
                    const auto found = environment.find(name);
                    return found == environment.end() ? std::string() : found->second;
                },
                [this](std::string_view key, const std::string& extraFolder) {
                    return plugins.count(std::string(key)) > 0 ||
                           (!extraFolder.empty() &&
                            plugins.count(inFolder(extraFolder, std::string(key))) > 0);
                },
                [this](const std::string& display) {
                    x11Asked.push_back(display);
                    return x11.count(display) > 0;
                },
                [this](const std::string& socket) { return wayland.count(socket) > 0; }};
    }
};

struct Case {
    const char* name;
    DisplayRequest request;
    std::map<std::string, std::string> environment;
    std::set<std::string> plugins;
    const char* problem; // nullptr: a display is there
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DisplayCheck : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayCheck, DecidesAsQtWill) {
    const Case& c = GetParam();
    World world;
    world.environment = c.environment;
    world.plugins = c.plugins;
    world.wayland = {"wayland-1"};
    const auto problem = displayProblem(c.request, world.stand_ins());
    if (c.problem == nullptr) {
        EXPECT_FALSE(problem.has_value()) << *problem;
    } else {
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem, c.problem);
    }
}

const std::set<std::string> usual{"xcb", "offscreen", "wayland"};
const std::set<std::string> noWayland{"xcb", "offscreen"};
const std::set<std::string> vncInOptQt{"xcb", "offscreen", inFolder("/opt/qt", "vnc")};

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheck,
    ::testing::Values(
        Case{"X11", {}, {{"DISPLAY", ":0"}}, usual, nullptr},
        Case{"NoDisplayAtAll", {}, {}, usual, "no display: DISPLAY is not set"},
        Case{"X11ServerGone", {}, {{"DISPLAY", ":9"}}, usual, "cannot open display \":9\""},
        Case{"DisplayArgumentOverDisplay",
             displayArgument(":9"),
             {{"DISPLAY", ":0"}},
             usual,
             "cannot open display \":9\""},
        Case{"WaylandSession", {}, {{"WAYLAND_DISPLAY", "wayland-1"}}, usual, nullptr},
        Case{"WaylandSessionWithoutThePlugin",
             {},
             {{"WAYLAND_DISPLAY", "wayland-1"}},
             noWayland,
             "no Qt platform plugin \"wayland\" is installed; no display: DISPLAY is not set"},
        Case{"WaylandSessionWithoutThePluginFallsBackToX11",
             {},
             {{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}},
             noWayland,
             nullptr},
        Case{"WaylandCompositorGone",
             {},
             {{"QT_QPA_PLATFORM", "wayland"}},
             usual,
             "cannot reach the Wayland display \"wayland-0\""},
        Case{"BogusPlatform",
             {},
             {{"QT_QPA_PLATFORM", "bogus"}, {"DISPLAY", ":0"}},
             usual,
             "no Qt platform plugin \"bogus\" is installed"},
        Case{"ListTriedInTurn",
             {},
             {{"QT_QPA_PLATFORM", "bogus;xcb"}, {"DISPLAY", ":0"}},
             usual,
             nullptr},
        Case{"PluginOptionsAndLetterCase",
             {},
             {{"QT_QPA_PLATFORM", "XCB:nograb"}, {"DISPLAY", ":0"}},
             usual,
             nullptr},
        Case{"PlatformArgumentOverEnvironment",
             platformArgument("offscreen"),
             {{"QT_QPA_PLATFORM", "bogus"}},
             usual,
             nullptr},
        Case{"PlatformArgumentNamesNoPlugin",
             platformArgument("nosuch"),
             {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}},
             usual,
             "no Qt platform plugin \"nosuch\" is installed"},
        Case{"EmptyList", {}, {{"QT_QPA_PLATFORM", ";"}}, usual, "no Qt platform named in \";\""},
        Case{"PluginInTheArgumentsFolder",
             platformArgument("vnc", "/opt/qt"),
             {},
             vncInOptQt,
             nullptr},
        Case{"PluginInTheEnvironmentsFolder",
             platformArgument("vnc"),
             {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/qt"}},
             vncInOptQt,
             nullptr},
        Case{"ArgumentsFolderReplacesTheEnvironments",
             platformArgument("vnc", "/usr/local/qt"),
             {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/qt"}},
             vncInOptQt,
             "no Qt platform plugin \"vnc\" is installed"},
        Case{"EmptyFolderArgumentReplacesTheEnvironments",
             platformArgument("vnc", ""),
             {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/qt"}},
             vncInOptQt,
             "no Qt platform plugin \"vnc\" is installed"},
        Case{"PluginInAFolderNobodyNamed",
             platformArgument("vnc"),
             {},
             vncInOptQt,
             "no Qt platform plugin \"vnc\" is installed"},
        Case{"ControlCharactersEscaped",
             {},
             {{"DISPLAY", "\x1b]0;owned\x07:9\n"}},
             usual,
             "cannot open display \"\\x1b]0;owned\\x07:9\\x0a\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayCheck, AsksTheXServerNamedByTheArgument) {
    World world;
    world.environment = {{"DISPLAY", ":0"}};
    world.x11 = {":0", "other:1.0"};
    EXPECT_FALSE(displayProblem(displayArgument("other:1.0"), world.stand_ins()).has_value());
    EXPECT_EQ(world.x11Asked, std::vector<std::string>{"other:1.0"});
}

TEST(DisplayCheck, EscapesEveryControlCharacterAndTheBackslash) {
    EXPECT_EQ(escapeControlCharacters(std::string("a\tb\\c\x7f\0d", 8)), "a\\x09b\\\\c\\x7f\\x00d");
    EXPECT_EQ(escapeControlCharacters("Praha ěščř :0"), "Praha ěščř :0");
}

} // namespace
} // namespace dublo
