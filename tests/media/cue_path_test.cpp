// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/cue_files.h"
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"
#include "media/sound/sound_cue_player.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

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

// A language's cue that cannot be played gives the same cue in Czech, and says so; without the
// Czech one either, the default sound. The Czech game's own cues fall back to the default sound
// in silence, as they always have.
TEST(CueClip, ALanguagesBadCueFallsBackToTheCzechOneThenTheDefaultSound) {
    using namespace soundtest;
    const ScratchFolder folder;
    const std::filesystem::path data = folder.path();
    std::filesystem::create_directories(data / "en");
    const WaveFormat format;
    const auto czech = sound::decodeWave(waveBytes(format, toneSamples(format, 0.2)));
    const auto english = sound::decodeWave(waveBytes(format, toneSamples(format, 0.4, 500.0)));
    ASSERT_TRUE(czech && english);
    const std::size_t chime = sound::makeChime().samples.size();
    writeFile(data / "YES.wav", waveBytes(format, toneSamples(format, 0.2)));
    writeFile(data / "no.wav", waveBytes(format, toneSamples(format, 0.2)));
    writeFile(data / "en/YES.wav", waveBytes(format, toneSamples(format, 0.4, 500.0)));
    writeFile(data / "en/no.wav", {'R', 'I', 'F', 'F', 0, 0});                // damaged
    std::filesystem::create_directory(data / "en/pno.wav");                   // a folder
    ASSERT_EQ(mkfifo((data / "en/pYES.wav").c_str(), 0600), 0);               // a pipe
    writeFile(data / "pno.wav", waveBytes(format, toneSamples(format, 0.2))); // Czech is there

    struct Case {
        const char* cue;
        std::string_view language;
        std::size_t samples;
        bool said;
    };
    const Case cases[] = {
        {"YES.wav", "en", english->samples.size(), false},
        {"no.wav", "en", czech->samples.size(), true},
        {"pno.wav", "en", czech->samples.size(), true},
        {"pYES.wav", "en", chime, true}, // no Czech pYES.wav either
        {"konec.wav", "en", chime, true},
        {"YES.wav", "", czech->samples.size(), false},
        {"konec.wav", "", chime, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.cue);
        const std::string czechCue = std::string("\\") + c.cue;
        const std::string languageCue =
            c.language.empty() ? czechCue : "\\" + std::string(c.language) + "/" + c.cue;
        const sound::CueClip chosen =
            sound::cueClip(data.string(), c.language, czechCue, languageCue);
        EXPECT_EQ(chosen.clip.samples.size(), c.samples);
        EXPECT_EQ(!chosen.standIn.empty(), c.said) << chosen.standIn;
        if (c.said) {
            EXPECT_NE(chosen.standIn.find(std::string(c.language) + "/" + c.cue), std::string::npos)
                << chosen.standIn;
        }
    }
    // Where the data folder is not known, the default sound, in silence.
    const sound::CueClip nowhere = sound::cueClip(std::nullopt, "en", "\\YES.wav", "\\en/YES.wav");
    EXPECT_EQ(nowhere.clip.samples.size(), chime);
    EXPECT_TRUE(nowhere.standIn.empty());
}

// A cue whose data ends before its header says keeps the length the header gives, the rest in
// silence, so the step of the game it paces keeps its pause; where that length is beyond any
// cue's, the default sound's length. (A file cut to 60 bytes used to play 0.36 ms.)
TEST(CueClip, ACueCutShortKeepsItsDeclaredLength) {
    using namespace soundtest;
    const WaveFormat format;
    const std::vector<std::uint8_t> tone = toneSamples(format, 0.5);
    const auto whole = sound::decodeWave(waveBytes(format, tone));
    ASSERT_TRUE(whole);
    std::vector<std::uint8_t> cut = waveBytes(format, tone);
    cut.resize(60);
    const auto shortened = sound::decodeWave(cut);
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->samples.size(), whole->samples.size());
    // What is there is heard as it is, then silence.
    const auto present = sound::decodeWave(waveBytes(format, {tone.begin(), tone.begin() + 16}));
    ASSERT_TRUE(present);
    EXPECT_TRUE(
        std::equal(present->samples.begin(), present->samples.end(), shortened->samples.begin()));
    EXPECT_TRUE(std::all_of(shortened->samples.begin() + present->samples.size(),
                            shortened->samples.end(), [](std::int16_t s) { return s == 0; }));

    const auto huge = sound::decodeWave(waveBytes(format, tone, 0xfffffff0u));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->samples.size(),
              std::max(whole->samples.size(), sound::makeChime().samples.size()));
}

} // namespace
} // namespace dublo
