// Cues played through SDL's disk driver, which plays in real time into a file: the test sees
// exactly which samples were played.
#include "media/sound/cue_file_player.h"
#include "media/sound/sdl_cue_player.h"
#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>

namespace dublo {
namespace {

using namespace soundtest;
using Bytes = std::vector<std::uint8_t>;

Seconds lengthOf(const WaveFormat& format, const Bytes& samples) {
    return Seconds(static_cast<double>(samples.size() / frameBytes(format)) / format.rate);
}

std::ptrdiff_t findIn(const Bytes& haystack, const Bytes& needle) {
    const auto at = std::search(haystack.begin(), haystack.end(),
                                std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    return at == haystack.end() ? -1 : at - haystack.begin();
}

bool isSilence(const Bytes& played) {
    return std::adjacent_find(played.begin(), played.end(), std::not_equal_to<>()) == played.end();
}

class DiskOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        sound::shutDownAudio(); // the next cue opens the disk driver into this test's file
    }
    void TearDown() override { sound::shutDownAudio(); }

    std::filesystem::path output() const { return folder_.path() / "out.raw"; }

    std::filesystem::path write(const std::string& name, const Bytes& bytes) const {
        const auto path = folder_.path() / name;
        writeFile(path, bytes);
        return path;
    }

    // Everything played so far. Closing the output flushes the driver's file.
    Bytes played() const {
        sound::shutDownAudio();
        return readFile(output());
    }

    ScratchFolder folder_;
};

TEST_F(DiskOutput, PlaysEverySampleAndReturnsOnlyAfterTheFilesLength) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const Bytes samples = toneSamples(format, 0.5);

    const Seconds took = timedPlay(write("tone.wav", waveBytes(format, samples)));

    EXPECT_GE(took, lengthOf(format, samples));
    EXPECT_LT(took, sanityBound);
    EXPECT_GE(findIn(played(), samples), 0) << "the file's samples were not played whole";
}

TEST_F(DiskOutput, CuesInTheSameFormatFollowEachOtherInOrder) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const Bytes first = toneSamples(format, 0.3, 300.0);
    const Bytes second = toneSamples(format, 0.2, 900.0);

    timedPlay(write("first.wav", waveBytes(format, first)));
    timedPlay(write("second.wav", waveBytes(format, second)));

    const Bytes out = played();
    const auto firstAt = findIn(out, first);
    const auto secondAt = findIn(out, second);
    ASSERT_GE(firstAt, 0);
    ASSERT_GE(secondAt, 0);
    EXPECT_GT(secondAt, firstAt + static_cast<std::ptrdiff_t>(first.size()) - 1);
}

// The device stays in the format of the first cue; the others are converted to it, not replaced
// by the default sound (whose peaks stay below 9200).
TEST_F(DiskOutput, CuesInOtherFormatsPlayConvertedOnTheOpenDevice) {
    const WaveFormat first{.rate = 22050, .channels = 1, .bits = 16};
    const WaveFormat others[] = {{.rate = 11025, .channels = 1, .bits = 8},
                                 {.rate = 44100, .channels = 2, .bits = 16}};
    const Bytes opening = toneSamples(first, 0.3);
    timedPlay(write("first.wav", waveBytes(first, opening)));
    for (const WaveFormat& format : others) {
        SCOPED_TRACE(std::to_string(format.rate) + " Hz, " + std::to_string(format.bits) + " bit");
        const Bytes samples = toneSamples(format, 0.3);
        const Seconds took = timedPlay(write("other.wav", waveBytes(format, samples)));
        EXPECT_GE(took, lengthOf(format, samples));
        EXPECT_LT(took, sanityBound);
    }

    // The output is in the first cue's format: 16-bit mono at 22050 Hz.
    const Bytes out = played();
    EXPECT_GE(findIn(out, opening), 0);
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(out[i] | (out[i + 1] << 8));
        loud += std::abs(sample) > 10000 ? 1 : 0;
    }
    // The tones reach 15000 (their stereo mix less) and spend about half their time above
    // 10000: 0.45 s of the three together, 0.3 s at most without one of the converted ones.
    const double loudSeconds = static_cast<double>(loud) / first.rate;
    EXPECT_GT(loudSeconds, 0.38) << "the converted cues were not heard";
}

TEST_F(DiskOutput, SdlCuePlayerPlaysTheCueBesideTheProgramWhateverTheWorkingFolder) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const Bytes samples = toneSamples(format, 0.2, 500.0);
    const std::string name = "dublo-cue-test-" + std::to_string(getpid()) + ".wav";
    const std::filesystem::path beside = std::filesystem::path(DUBLO_TEST_PROGRAM_FOLDER) / name;
    writeFile(beside, waveBytes(format, samples));
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());

    SdlCuePlayer player;
    static_cast<CuePlayer&>(player).play("\\" + name);

    std::filesystem::current_path(workingFolder);
    std::filesystem::remove(beside);
    EXPECT_GE(findIn(played(), samples), 0);
}

// Files that are missing, damaged or unusual. Each cue returns in bounded time; a file that can
// be read plays its own samples, anything else the default sound.
struct FileCase {
    std::string name;
    std::optional<Bytes> file; // nothing: there is no file
    Bytes heard;               // samples that must be played; empty: the default sound
    Seconds atLeast;
};

std::vector<FileCase> fileCases() {
    const WaveFormat mono16{.rate = 22050, .channels = 1, .bits = 16};
    const WaveFormat eightBit{.rate = 11025, .channels = 1, .bits = 8};
    const WaveFormat stereo44{.rate = 44100, .channels = 2, .bits = 16};
    const WaveFormat unknownEncoding{.rate = 22050, .channels = 1, .bits = 16, .encoding = 0x7777};
    const Seconds chime = sound::defaultSoundLength();

    const Bytes tone = toneSamples(mono16, 0.25);
    Bytes headerOnly = waveBytes(mono16, {});
    headerOnly.resize(headerOnly.size() - 8); // no "data" chunk at all
    std::mt19937 noise(20240607);
    Bytes randomBytes(4000);
    std::generate(randomBytes.begin(), randomBytes.end(),
                  [&] { return static_cast<std::uint8_t>(noise()); });
    const Bytes eightBitTone = toneSamples(eightBit, 0.3);
    const Bytes stereoTone = toneSamples(stereo44, 0.3);

    return {
        {"Missing", std::nullopt, {}, chime},
        {"Empty", Bytes{}, {}, chime},
        {"HeaderOnly", headerOnly, {}, chime},
        {"NoSamples", waveBytes(mono16, {}), {}, chime},
        {"RandomBytes", randomBytes, {}, chime},
        {"UnknownEncoding", waveBytes(unknownEncoding, tone), {}, chime},
        {"TruncatedData", waveBytes(mono16, tone, 22050 * 2), tone, lengthOf(mono16, tone)},
        {"HugeDeclaredSize", waveBytes(mono16, tone, 0xfffffff0u), tone, lengthOf(mono16, tone)},
        {"EightBit", waveBytes(eightBit, eightBitTone), eightBitTone,
         lengthOf(eightBit, eightBitTone)},
        {"Stereo44kHz", waveBytes(stereo44, stereoTone), stereoTone,
         lengthOf(stereo44, stereoTone)},
    };
}

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class DiskOutputFile : public DiskOutput, public ::testing::WithParamInterface<FileCase> {};

TEST_P(DiskOutputFile, ReturnsInBoundedTimeAndPlaysTheFileOrTheDefaultSound) {
    const FileCase& c = GetParam();
    const auto path = folder_.path() / "cue.wav";
    if (c.file)
        writeFile(path, *c.file);

    const Seconds took = timedPlay(path);

    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, sanityBound);
    const Bytes out = played();
    if (c.heard.empty())
        EXPECT_FALSE(isSilence(out)) << "no default sound was played";
    else
        EXPECT_GE(findIn(out, c.heard), 0) << "the file's samples were not played whole";
}

INSTANTIATE_TEST_SUITE_P(Files, DiskOutputFile, ::testing::ValuesIn(fileCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dublo
