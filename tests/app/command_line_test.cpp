// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dublo {
namespace {

using Action = CommandLine::Action;

CommandLine read(const QStringList& arguments) {
    return readCommandLine(QStringList{QStringLiteral("/usr/games/dublo")} + arguments,
                           QStringLiteral("1.00"));
}

struct Case {
    QStringList arguments;
    Action action;
    QString platform;
    QString display;
};

TEST(CommandLine, ActionAndQtsWindowSystemArguments) {
    const std::vector<Case> cases = {
        {{}, Action::Play, {}, {}},
        {{"--help"}, Action::ShowHelp, {}, {}},
        {{"-h"}, Action::ShowHelp, {}, {}},
        {{"--version"}, Action::ShowVersion, {}, {}},
        {{"-v"}, Action::ShowVersion, {}, {}},
        {{"-platform", "offscreen"}, Action::Play, "offscreen", {}},
        {{"--platform", "xcb", "-display", ":5"}, Action::Play, "xcb", ":5"},
        {{"-display", ":0.0", "-reverse", "-style", "fusion"}, Action::Play, {}, ":0.0"},
        // Help wins over what else is given, as with most programs.
        {{"-platform", "nosuch", "--help"}, Action::ShowHelp, "", ""},
        {{"--nosuch"}, Action::Refuse, {}, {}},
        {{"-x"}, Action::Refuse, {}, {}},
        {{"game.txt"}, Action::Refuse, {}, {}},
        {{"-platform"}, Action::Refuse, {}, {}},
        {{"-display"}, Action::Refuse, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.platform, c.platform);
        EXPECT_EQ(line.display, c.display);
    }
}

TEST(CommandLine, PlatformPluginFolderOnlyWhenGiven) {
    EXPECT_FALSE(read({"-platform", "vnc"}).platformPluginPath.has_value());
    EXPECT_EQ(read({"-platformpluginpath", "/opt/qt", "-platform", "vnc"}).platformPluginPath,
              QStringLiteral("/opt/qt"));
    // Given empty, it still stands in for QT_QPA_PLATFORM_PLUGIN_PATH, as with Qt.
    EXPECT_EQ(read({"--platformpluginpath="}).platformPluginPath, QString());
    EXPECT_EQ(read({"-platformpluginpath"}).action, Action::Refuse);
}

TEST(CommandLine, HelpNamesTheProgramAndItsOptions) {
    const CommandLine line = read({"--help"});
    EXPECT_TRUE(line.message.startsWith("Usage: dublo [options]")) << line.message.toStdString();
    for (const char* option : {"--help", "--version", "--unscaled", "--window", "--fullscreen",
                               "--mute", "--platform <name>", "--display <display>"}) {
        EXPECT_TRUE(line.message.contains(QLatin1String(option))) << option;
    }
    // The keys while playing, and where the settings are kept.
    for (const char* key : {"F11 ", "M ", "Arrow keys", "Space, Enter", "Escape", "dublo.ini"}) {
        EXPECT_TRUE(line.message.contains(QLatin1String(key))) << key;
    }
    // Qt's less useful arguments are accepted but not advertised.
    EXPECT_FALSE(line.message.contains("stylesheet"));
}

TEST(CommandLine, UnscaledLayoutIsOneFlagAway) {
    EXPECT_FALSE(read({}).unscaled);
    const CommandLine line = read({"--unscaled", "-platform", "xcb"});
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_TRUE(line.unscaled);
    EXPECT_EQ(line.platform, "xcb");
    EXPECT_EQ(read({"--unscaled=yes"}).action, Action::Refuse);
}

// Window or full screen, and the sound, for one run: unset unless given.
TEST(CommandLine, WindowAndSoundForThisRun) {
    struct Mode {
        QStringList arguments;
        Action action;
        std::optional<bool> windowed;
        bool mute;
    };
    const std::vector<Mode> modes = {
        {{}, Action::Play, std::nullopt, false},
        {{"--window"}, Action::Play, true, false},
        {{"--fullscreen"}, Action::Play, false, false},
        {{"--mute"}, Action::Play, std::nullopt, true},
        {{"--mute", "--window", "--unscaled"}, Action::Play, true, true},
        {{"--window", "--fullscreen"}, Action::Refuse, std::nullopt, false},
        {{"--mute=yes"}, Action::Refuse, std::nullopt, false},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.arguments.join(' ').toStdString());
        const CommandLine line = read(mode.arguments);
        EXPECT_EQ(line.action, mode.action);
        if (line.action == Action::Play) {
            EXPECT_EQ(line.windowed, mode.windowed);
            EXPECT_EQ(line.mute, mode.mute);
        }
    }
    EXPECT_TRUE(read({"--fullscreen", "--window"}).message.contains("exclude each other"));
}

TEST(CommandLine, VersionAndRefusalMessages) {
    EXPECT_EQ(read({"--version"}).message, "dublo 1.00\n");
    const CommandLine refused = read({"--nosuch"});
    EXPECT_TRUE(refused.message.startsWith("dublo: ")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("nosuch"));
    EXPECT_TRUE(refused.message.endsWith("Try 'dublo --help'.\n"));
}

} // namespace
} // namespace dublo
