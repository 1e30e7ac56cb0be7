// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The fourteen wave files installed beside the program: exact names, one plain format, and
// lengths that keep the game brisk. The RIFF/WAVE header is read here by hand, so the check
// does not depend on the audio library that plays the files.

#include "media/cue_files.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dublo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t speechRate = 22050;

// Longest allowed playing time of each kind of cue, in seconds. The game waits for a turn's cue
// after every pair of cards turned, the player's and the computer's, dozens of times a game: a
// word moved later to clear its jingle may add a little, not slow the game down.
constexpr double menuWordSeconds = 1.0;
constexpr double turnSeconds = 1.15;
constexpr double outcomeSeconds = 2.5;

// Longest allowed playing time of a cue: a menu word, a turn, or an outcome.
double longestFor(Cue cue) {
    switch (cue) {
    case Cue::PlayerPair:
    case Cue::PlayerMiss:
    case Cue::ComputerPair:
    case Cue::ComputerMiss:
        return turnSeconds;
    case Cue::PlayerWins:
    case Cue::ComputerWins:
    case Cue::Draw:
        return outcomeSeconds;
    default:
        return menuWordSeconds;
    }
}

// The file's name: the cue text without its leading backslash.
std::string fileNameOf(const CueFile& cue) {
    return std::string(cue.text.substr(1));
}

} // namespace

// Names the case in test output instead of dumping its bytes; it stands beside CueFile's own
// namespace so that GoogleTest finds it.
void PrintTo(const CueFile& cue, std::ostream* out) {
    *out << fileNameOf(cue);
}

namespace {

// What the header of a RIFF/WAVE file says, once its chunks have been walked.
struct WaveHeader {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    double seconds() const {
        return blockAlign == 0 || sampleRate == 0
                   ? 0.0
                   : static_cast<double>(dataBytes) / blockAlign / sampleRate;
    }
};

std::uint32_t readLittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool hasTag(const std::vector<unsigned char>& bytes, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Walks the chunks of a RIFF/WAVE image. Gives nothing when the image is not one, when a chunk
// runs past the end, or when "fmt " or "data" is missing.
std::optional<WaveHeader> parseWave(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    WaveHeader header;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = readLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        if (hasTag(bytes, at, "fmt ") && size >= 16) {
            header.format = static_cast<std::uint16_t>(readLittleEndian(bytes, body, 2));
            header.channels = static_cast<std::uint16_t>(readLittleEndian(bytes, body + 2, 2));
            header.sampleRate = readLittleEndian(bytes, body + 4, 4);
            header.byteRate = readLittleEndian(bytes, body + 8, 4);
            header.blockAlign = static_cast<std::uint16_t>(readLittleEndian(bytes, body + 12, 2));
            header.bitsPerSample =
                static_cast<std::uint16_t>(readLittleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (hasTag(bytes, at, "data")) {
            header.dataBytes = static_cast<std::uint32_t>(size);
            haveData = true;
        }
        at = body + size + (size % 2); // chunks are padded to an even length
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return header;
}

// The cues' folders: the Czech ones, the game's own, and each further language's.
const char* const languageFolders[] = {"", "en"};

class SoundFileTest : public testing::TestWithParam<CueFile> {};

TEST_P(SoundFileTest, IsShortMonoPcmUnderItsExactName) {
    const CueFile& cue = GetParam();
    for (const char* language : languageFolders) {
        const fs::path path = fs::path(DUBLO_SOUNDS_DIR) / language / fileNameOf(cue);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::is_regular_file(path)) << path;

        const std::optional<WaveHeader> header = parseWave(soundtest::readFile(path));
        ASSERT_TRUE(header.has_value()) << path << " is not a well-formed RIFF/WAVE file";
        EXPECT_EQ(header->format, 1) << "not plain PCM";
        EXPECT_EQ(header->channels, 1);
        EXPECT_EQ(header->bitsPerSample, 16);
        EXPECT_EQ(header->sampleRate, speechRate);
        EXPECT_EQ(header->blockAlign, 2);
        EXPECT_EQ(header->byteRate, speechRate * 2);
        EXPECT_GT(header->dataBytes, 0u);
        EXPECT_EQ(header->dataBytes % 2, 0u) << "a sample is cut in half";
        EXPECT_LE(header->seconds(), longestFor(cue.cue));
    }
}

INSTANTIATE_TEST_SUITE_P(Cues, SoundFileTest, testing::ValuesIn(cueFiles),
                         [](const testing::TestParamInfo<CueFile>& info) {
                             const std::string name = fileNameOf(info.param);
                             return name.substr(0, name.find('.'));
                         });

// Every wave file in the folder is installed beside the program, so a stray one (a renamed
// "Yes.wav", a leftover draft) would ship too.
TEST(SoundFolder, HoldsOnlyTheFourteenCues) {
    std::set<std::string> expected;
    for (const CueFile& cue : cueFiles) {
        expected.insert(fileNameOf(cue));
    }
    for (const char* language : languageFolders) {
        SCOPED_TRACE(language);
        std::set<std::string> found;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(DUBLO_SOUNDS_DIR) / language)) {
            if (entry.path().extension() == ".wav" || entry.path().extension() == ".WAV") {
                found.insert(entry.path().filename().string());
            }
        }
        EXPECT_EQ(found, expected);
    }
}

// The header walk itself: an odd-sized chunk before the audio is skipped with its pad byte,
// and a data chunk that claims more bytes than the file holds is refused.
TEST(WaveHeaderParser, SkipsPaddedChunksAndRefusesTruncatedData) {
    auto build = [](std::uint32_t claimedDataBytes) {
        const soundtest::WaveFormat speech{.rate = speechRate, .channels = 1, .bits = 16};
        return soundtest::riffWave({{"LIST", {'a', 'b', 'c'}},
                                    {"fmt ", soundtest::formatBody(speech)},
                                    {"data", std::vector<std::uint8_t>(8, 0), claimedDataBytes}});
    };

    const std::optional<WaveHeader> whole = parseWave(build(8));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->format, 1);
    EXPECT_EQ(whole->sampleRate, speechRate);
    EXPECT_EQ(whole->dataBytes, 8u);

    EXPECT_FALSE(parseWave(build(4000)).has_value());
}

} // namespace
} // namespace dublo
