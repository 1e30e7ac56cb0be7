// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/cue_files.h"
#include "media/sound/cue_file_player.h"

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

} // namespace
} // namespace dublo
