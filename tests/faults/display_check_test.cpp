// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Qt's application object started under the display check, in a child process per case:
// where Qt finds a platform that starts (-platform over QT_QPA_PLATFORM over Qt's own choice,
// each entry of a ';' list tried in turn) it runs on it; where none starts the process ends
// with status 1 and one line naming Qt's reasons, never with Qt's abort.

#include "platform/display_check.h"

#include <QGuiApplication>
#include <QLibraryInfo>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dublo {
namespace {

// A folder of platform plugins that holds only Qt's offscreen plugin.
std::string offscreenPluginFolder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path plugins =
            QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
        const fs::path folder = fs::temp_directory_path() / "dublo-display-check-plugins";
        fs::create_directories(folder);
        fs::copy_file(plugins / "libqoffscreen.so", folder / "libqoffscreen.so",
                      fs::copy_options::overwrite_existing);
        return folder.string();
    }();
    return folder;
}

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<const char*, std::string>> environment;
    // Started: the platform Qt runs on. Refused: a part of the one line.
    bool starts;
    std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// In the child: Qt's start under the check, with the case's arguments and environment.
[[noreturn]] void startQt(const Case& c) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_QPA_PLATFORM_PLUGIN_PATH"}) {
        unsetenv(name);
    }
    for (const auto& [name, value] : c.environment) {
        setenv(name, value.c_str(), 1);
    }
    std::vector<std::string> arguments{"display_check_tests"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    std::unique_ptr<QGuiApplication> application;
    {
        const DisplayCheck check;
        application = std::make_unique<QGuiApplication>(argc, argv.data());
    }
    std::fprintf(stderr, "started on %s\n", qPrintable(QGuiApplication::platformName()));
    std::fflush(stderr);
    std::_Exit(0);
}

class DisplayCheckStart : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayCheckStart, StartsOrEndsWithOneLine) {
    const Case& c = GetParam();
    if (c.starts) {
        EXPECT_EXIT(startQt(c), ::testing::ExitedWithCode(0), "started on " + c.expected + "\n$");
    } else {
        // One line, nothing before it, the reason in it.
        EXPECT_EXIT(startQt(c), ::testing::ExitedWithCode(1),
                    "^dublo: [^\n]*" + c.expected + "[^\n]*\n$");
    }
}

const std::string escape = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheckStart,
    ::testing::Values(
        Case{"NoDisplayAtAll", {}, {}, false, "could not connect to display"},
        Case{"X11ServerGone", {}, {{"DISPLAY", ":7319"}}, false, "display :7319"},
        Case{"DisplayArgumentOverDisplay",
             {"-display", ":7318"},
             {{"DISPLAY", ":7319"}},
             false,
             "display :7318"},
        Case{"WaylandSessionWithoutACompositorNorX11",
             {},
             {{"WAYLAND_DISPLAY", "dublo-no-such-socket"}},
             false,
             "wl_display"},
        Case{"WaylandCompositorGone",
             {},
             {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "dublo-no-such-socket"}},
             false,
             "wl_display"},
        Case{"BogusPlatform", {}, {{"QT_QPA_PLATFORM", "bogus"}}, false, "plugin \"bogus\""},
        Case{"ListTriedInTurn", {}, {{"QT_QPA_PLATFORM", "bogus;offscreen"}}, true, "offscreen"},
        Case{"PluginOptionsAndLetterCase",
             {},
             {{"QT_QPA_PLATFORM", "OFFSCREEN:freetype"}},
             true,
             "offscreen"},
        Case{"PlatformArgumentOverEnvironment",
             {"-platform", "offscreen"},
             {{"QT_QPA_PLATFORM", "bogus"}},
             true,
             "offscreen"},
        Case{"PlatformArgumentNamesNoPlugin",
             {"-platform", "nosuch"},
             {{"QT_QPA_PLATFORM", "offscreen"}},
             false,
             "plugin \"nosuch\""},
        // No reason beyond Qt's fatal message itself: its first line.
        Case{"EmptyList", {}, {{"QT_QPA_PLATFORM", ";"}}, false, "no Qt platform plugin"},
        Case{"PluginInTheArgumentsFolder",
             {"-platformpluginpath", offscreenPluginFolder(), "-platform", "offscreen"},
             {},
             true,
             "offscreen"},
        Case{"PluginInTheEnvironmentsFolder",
             {"-platform", "offscreen"},
             {{"QT_QPA_PLATFORM_PLUGIN_PATH", offscreenPluginFolder()}},
             true,
             "offscreen"},
        Case{"ArgumentsFolderReplacesTheEnvironments",
             {"-platformpluginpath", "/nonexistent", "-platform", "nosuch"},
             {{"QT_QPA_PLATFORM_PLUGIN_PATH", offscreenPluginFolder()}},
             false,
             "in \"/nonexistent\""},
        Case{"EmptyFolderArgumentReplacesTheEnvironments",
             {"-platformpluginpath", "", "-platform", "nosuch"},
             {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/nonexistent"}},
             false,
             "in \"\""},
        Case{"ControlCharactersEscaped",
             {},
             {{"DISPLAY", escape + "]0;owned\x07\n:9"}},
             false,
             "display \\\\x1b]0;owned\\\\x07\\\\x0a:9"}),
    [](const auto& info) { return std::string(info.param.name); });

// What Qt said on the way to a start that succeeded is printed as Qt would have, after it.
TEST(DisplayCheck, PassesOnWhatQtSaidOnceItStarted) {
    const Case bogusFirst{"", {}, {{"QT_QPA_PLATFORM", "bogus;offscreen"}}, true, ""};
    EXPECT_EXIT(startQt(bogusFirst), ::testing::ExitedWithCode(0),
                "^qt.qpa.plugin: Could not find the Qt platform plugin \"bogus\" in \"\"\n"
                "started on offscreen\n$");
}

TEST(DisplayCheck, OneLineFromQtsReasons) {
    EXPECT_EQ(startFailureLine({"could not connect to display :9",
                                "Could not load the Qt platform plugin \"xcb\" in \"\" even "
                                "though it was found."},
                               "This application failed to start.\nAvailable: xcb.\n"),
              "dublo: could not connect to display :9; Could not load the Qt platform plugin "
              "\"xcb\" in \"\" even though it was found");
    EXPECT_EQ(startFailureLine({}, "No platform could start.\n\nAvailable: xcb.\n"),
              "dublo: No platform could start.");
}

TEST(DisplayCheck, EscapesEveryControlCharacterAndTheBackslash) {
    EXPECT_EQ(escapeControlCharacters(std::string("a\tb\\c\x7f\0d", 8)), "a\\x09b\\\\c\\x7f\\x00d");
    EXPECT_EQ(escapeControlCharacters("Praha ěščř :0"), "Praha ěščř :0");
}

} // namespace
} // namespace dublo
