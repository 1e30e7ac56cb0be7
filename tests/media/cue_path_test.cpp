// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/cue_files.h"
#include "media/sound/cue_file_player.h"
#include "media/sound/sound_cue_player.h"

#include <gtest/gtest.h>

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

// A language's cues lie in its folder beside the program, under the same names; without a
// folder the cue is the table's own, the Czech one.
TEST(CueFilePath, ALanguagesCuesLieInItsFolder) {
    EXPECT_EQ(cueTextIn("", Cue::PlayerPair), "\\YES.wav");
    EXPECT_EQ(cueTextIn("en", Cue::PlayerPair), "\\en/YES.wav");
    EXPECT_EQ(sound::cueFilePath("/usr/libexec/dublo", cueTextIn("en", Cue::Draw)),
              "/usr/libexec/dublo/en/plichta.wav");
    for (const CueFile& file : cueFiles) {
        EXPECT_EQ(cueTextIn("en", file.cue), "\\en/" + std::string(file.text.substr(1)));
    }
}

} // namespace
} // namespace dublo
