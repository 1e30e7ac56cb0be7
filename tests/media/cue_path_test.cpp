// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/cue_files.h"
#include "media/sound/cue_file_player.h"
#include "media/sound/sound_cue_player.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace dublo {
namespace {

struct PathCase {
    std::string_view folder;
    std::string_view cue;
    std::string_view expected;
};

TEST(CueFilePath, JoinsFolderAndCueWithOneSeparator) {
    const PathCase cases[] = {
        {"/usr/lib/games/dublo", "\\no.wav", "/usr/lib/games/dublo/no.wav"},
        {"/tmp/Hry a zábava/Dublo", "\\pYES.wav", "/tmp/Hry a zábava/Dublo/pYES.wav"},
        {"/opt/dublo/", "\\YES.wav", "/opt/dublo/YES.wav"},
        {"/", "\\konec.wav", "/konec.wav"},
        {"relative/bin", "\\helpp.wav", "relative/bin/helpp.wav"},
        {"/games", "autor.wav", "/games/autor.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + std::string(c.cue));
        EXPECT_EQ(sound::cueFilePath(c.folder, c.cue), c.expected);
    }
}

TEST(CueFilePath, KeepsEveryCueNameAsWritten) {
    for (const CueFile& file : cueFiles) {
        const std::string_view name = file.text;
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(sound::cueFilePath("/games", name), "/games/" + std::string(name.substr(1)));
    }
}

// A language's cues lie in its folder in the data folder, under the same names; without a
// folder the cue is the table's own, the Czech one.
TEST(CueFilePath, ALanguagesCuesLieInItsFolder) {
    EXPECT_EQ(cueTextIn("", Cue::PlayerPair), "\\YES.wav");
    EXPECT_EQ(cueTextIn("en", Cue::PlayerPair), "\\en/YES.wav");
    EXPECT_EQ(sound::cueFilePath("/usr/share/games/dublo", cueTextIn("en", Cue::Draw)),
              "/usr/share/games/dublo/en/plichta.wav");
    for (const CueFile& file : cueFiles) {
        EXPECT_EQ(cueTextIn("en", file.cue), "\\en/" + std::string(file.text.substr(1)));
    }
}

// The data folder from the program's folder: the installed data where the path from the program
// leads to a folder, else the program's own folder (the build tree, the wave files beside it).
TEST(DataFolder, IsTheInstalledFolderWhereThereIsOneElseTheProgramsOwn) {
    const soundtest::ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path root = scratch.path();
    std::filesystem::create_directories(root / "usr/games");
    std::filesystem::create_directories(root / "usr/share/games/dublo/en");
    std::filesystem::create_directories(root / "build/bin");
    std::filesystem::create_directories(root / "opt/bin");
    std::ofstream(root / "opt/share") << "a file, not a folder\n";

    struct Case {
        const char* program;
        std::string_view relative;
        const char* expected;
    };
    const Case cases[] = {
        {"usr/games", "../share/games/dublo", "usr/share/games/dublo"},
        {"usr/games", "../share/games/dublo/", "usr/share/games/dublo/"},
        {"build/bin", "../share/games/dublo", "build/bin"},
        {"opt/bin", "../share", "opt/bin"},
        {"usr/games", "", "usr/games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " + " + std::string(c.relative));
        const std::optional<std::string> found =
            sound::dataFolder((root / c.program).string(), c.relative);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, (root / c.expected).string());
    }
    EXPECT_EQ(sound::dataFolder(std::nullopt, "../share/games/dublo"), std::nullopt);
}

} // namespace
} // namespace dublo
