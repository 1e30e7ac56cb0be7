// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Cues played on a private PulseAudio server whose null sink plays the program's own format and
// is recorded: the test sees exactly which samples were played.
#include "media/cue_files.h"
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"
#include "media/sound/sound_cue_player.h"
#include "support/sound_server.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <thread>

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

// Something was recorded, and all of it silence.
bool isSilence(const Bytes& played) {
    return !played.empty() &&
           std::all_of(played.begin(), played.end(), [](std::uint8_t byte) { return byte == 0; });
}

bool heardSomething(const Bytes& played) {
    return std::any_of(played.begin(), played.end(), [](std::uint8_t byte) { return byte != 0; });
}

class ServerOutput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PrivateSoundServer::installed(ServerKind::PulseAudio)) {
            GTEST_SKIP() << "pulseaudio and parec are not installed";
        }
        ASSERT_FALSE(folder_.path().empty());
        output_.emplace(wait_);
        ASSERT_TRUE(rig_.start()) << rig_.log();
    }
    void TearDown() override { output_.reset(); }

    std::filesystem::path write(const std::string& name, const Bytes& bytes) const {
        const auto path = folder_.path() / name;
        writeFile(path, bytes);
        return path;
    }

    // Everything played so far, as 16-bit little-endian bytes.
    Bytes played() const {
        const std::vector<std::int16_t> heard = rig_.heardUntil(monotonicNow() + 0.05);
        Bytes bytes;
        for (std::int16_t sample : heard) {
            bytes.push_back(static_cast<std::uint8_t>(sample & 0xff));
            bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xff));
        }
        return bytes;
    }

    ScratchFolder folder_;
    ServerRig rig_{ServerKind::PulseAudio, folder_.path(), sound::outputRate};
    sound::BlockingCueWait wait_;
    std::optional<sound::AudioOutput> output_;
};

TEST_F(ServerOutput, PlaysEverySampleAndReturnsOnlyAfterTheFilesLength) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const Bytes samples = toneSamples(format, 0.5);

    const Seconds took = timedPlay(*output_, write("tone.wav", waveBytes(format, samples)));

    EXPECT_GE(took, lengthOf(format, samples));
    EXPECT_LT(took, sanityBound);
    EXPECT_GE(findIn(played(), samples), 0) << "the file's samples were not played whole";
}

TEST_F(ServerOutput, CuesInTheSameFormatFollowEachOtherInOrder) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const Bytes first = toneSamples(format, 0.3, 300.0);
    const Bytes second = toneSamples(format, 0.2, 900.0);

    timedPlay(*output_, write("first.wav", waveBytes(format, first)));
    timedPlay(*output_, write("second.wav", waveBytes(format, second)));

    const Bytes out = played();
    const auto firstAt = findIn(out, first);
    const auto secondAt = findIn(out, second);
    ASSERT_GE(firstAt, 0);
    ASSERT_GE(secondAt, 0);
    EXPECT_GT(secondAt, firstAt + static_cast<std::ptrdiff_t>(first.size()) - 1);
}

// The stream plays in the program's own format (16-bit mono at 22050 Hz) whatever the first
// file holds; cues in other formats are converted to it, not replaced by the default sound
// (whose peaks stay below 9200).
TEST_F(ServerOutput, TheStreamKeepsTheProgramsFormatWhateverTheFilesHold) {
    const WaveFormat speech{.rate = 22050, .channels = 1, .bits = 16};
    const WaveFormat others[] = {{.rate = 44100, .channels = 2, .bits = 16},
                                 {.rate = 11025, .channels = 1, .bits = 8}};
    for (const WaveFormat& format : others) {
        SCOPED_TRACE(std::to_string(format.rate) + " Hz, " + std::to_string(format.bits) + " bit");
        const Bytes samples = toneSamples(format, 0.3);
        const Seconds took = timedPlay(*output_, write("other.wav", waveBytes(format, samples)));
        EXPECT_GE(took, lengthOf(format, samples));
        EXPECT_LT(took, lengthOf(format, samples) + Seconds(2.0));
    }
    const Bytes closing = toneSamples(speech, 0.3);
    timedPlay(*output_, write("speech.wav", waveBytes(speech, closing)));

    // The last cue's samples lie in the output as they are: it is 16-bit mono at 22050 Hz.
    const Bytes out = played();
    EXPECT_GE(findIn(out, closing), 0);
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(out[i] | (out[i + 1] << 8));
        loud += std::abs(sample) > 10000 ? 1 : 0;
    }
    // The tones reach 15000 (their stereo mix less) and spend about half their time above
    // 10000: 0.45 s of the three together, 0.3 s at most without one of the converted ones.
    const double loudSeconds = static_cast<double>(loud) / speech.rate;
    EXPECT_GT(loudSeconds, 0.38) << "the converted cues were not heard";
}

// A pipe named like a cue has no writer: opening it must not wait for one.
TEST_F(ServerOutput, APipeNamedLikeACuePlaysTheDefaultSoundAtOnce) {
    const auto pipe = folder_.path() / "novahra.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    // Should the cue wait for a writer after all, a watchdog lets it go after a while.
    std::promise<void> returned;
    std::thread watchdog([&pipe, finished = returned.get_future()] {
        if (finished.wait_for(sanityBound) != std::future_status::ready) {
            ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
        }
    });
    const Seconds took = timedPlay(*output_, pipe);
    returned.set_value();
    watchdog.join();

    EXPECT_LT(took, sound::defaultSoundLength() + Seconds(2.0)) << "the cue waited for a writer";
    EXPECT_TRUE(heardSomething(played())) << "no default sound was played";
}

// Where the program's folder can't be told (no /proc), a cue never reads the working folder,
// whatever lies there under the cue's name: the default sound plays instead.
TEST_F(ServerOutput, WithoutTheProgramsFolderACueIgnoresTheWorkingFolder) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const Bytes planted = toneSamples(format, 0.3, 700.0);
    write("YES.wav", waveBytes(format, planted));
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());

    const auto folder = sound::programFolder("/nonexistent/proc/self/exe", "YES.wav");
    sound::playCueFrom(*output_, folder, "\\YES.wav");

    std::filesystem::current_path(workingFolder);
    EXPECT_FALSE(folder.has_value());
    const Bytes out = played();
    EXPECT_LT(findIn(out, planted), 0) << "the working folder's file was played";
    EXPECT_TRUE(heardSomething(out)) << "no default sound was played";
}

TEST_F(ServerOutput, SoundCuePlayerPlaysTheCueBesideTheProgramWhateverTheWorkingFolder) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const Bytes samples = toneSamples(format, 0.2, 500.0);
    // The player's pair, as the media's table names its wave file.
    const std::string name(cueText(Cue::PlayerPair).substr(1));
    const std::filesystem::path beside = std::filesystem::path(DUBLO_TEST_PROGRAM_FOLDER) / name;
    writeFile(beside, waveBytes(format, samples));
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());

    SoundCuePlayer player(wait_);
    static_cast<CuePlayer&>(player).play(Cue::PlayerPair);

    std::filesystem::current_path(workingFolder);
    std::filesystem::remove(beside);
    EXPECT_GE(findIn(played(), samples), 0);
}

// With the sound turned off a cue plays nothing and still holds the game for as long as it
// would be heard: the file's length, or the default sound's where there is no file.
TEST_F(ServerOutput, SilentCuePlayerTakesTheCuesTimeAndPlaysNothing) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const std::string name(cueText(Cue::PlayerMiss).substr(1));
    const std::filesystem::path beside = std::filesystem::path(DUBLO_TEST_PROGRAM_FOLDER) / name;
    writeFile(beside, waveBytes(format, toneSamples(format, 0.4, 500.0)));

    SilentCuePlayer player(wait_);
    const auto timed = [&player](Cue cue) {
        const auto start = std::chrono::steady_clock::now();
        static_cast<CuePlayer&>(player).play(cue);
        return Seconds(std::chrono::steady_clock::now() - start);
    };
    const Seconds tone = timed(Cue::PlayerMiss);
    std::filesystem::remove(beside);
    const Seconds missing = timed(Cue::PlayerMiss);

    EXPECT_GE(tone, Seconds(0.4));
    EXPECT_LT(tone, sanityBound);
    EXPECT_GE(missing, sound::defaultSoundLength());
    EXPECT_LT(missing, sanityBound);
    EXPECT_TRUE(isSilence(played())) << "a silent cue was heard";
}

// Files that are missing, damaged or unusual. Each cue returns in bounded time; a file that can
// be read plays its own samples (converted to the output format), anything else the default
// sound.
struct FileCase {
    std::string name;
    std::optional<Bytes> file; // nothing: there is no file
    bool ownSamples;           // false: the default sound plays instead
    Seconds atLeast;           // and at most two seconds more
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
    auto silentAt = [](int rate) {
        const WaveFormat format{.rate = rate, .channels = 1, .bits = 16};
        return waveBytes(format, Bytes(4000, 0));
    };
    const WaveFormat low{.rate = 8000, .channels = 1, .bits = 8};

    return {
        {"Missing", std::nullopt, false, chime},
        {"Empty", Bytes{}, false, chime},
        {"HeaderOnly", headerOnly, false, chime},
        {"NoSamples", waveBytes(mono16, {}), false, chime},
        {"RandomBytes", randomBytes, false, chime},
        {"UnknownEncoding", waveBytes(unknownEncoding, tone), false, chime},
        {"TruncatedData", waveBytes(mono16, tone, 22050 * 2), true, lengthOf(mono16, tone)},
        {"HugeDeclaredSize", waveBytes(mono16, tone, 0xfffffff0u), true, lengthOf(mono16, tone)},
        {"EightBit", waveBytes(eightBit, eightBitTone), true, lengthOf(eightBit, eightBitTone)},
        {"Stereo44kHz", waveBytes(stereo44, stereoTone), true, lengthOf(stereo44, stereoTone)},
        // Files a cue can't trust: each plays the default sound, not what it declares.
        {"OneHertz", silentAt(1), false, chime},
        {"TwoGigahertz", silentAt(2'000'000'000), false, chime},
        {"ElevenSeconds", waveBytes(low, Bytes(88'000, 0x80)), false, chime},
        {"AFolder", std::nullopt, false, chime},
    };
}

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class ServerOutputFile : public ServerOutput, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ServerOutputFile, ReturnsInBoundedTimeAndPlaysTheFileOrTheDefaultSound) {
    const FileCase& c = GetParam();
    const auto path = folder_.path() / "cue.wav";
    if (c.file) {
        writeFile(path, *c.file);
    }
    if (c.name == "AFolder") {
        std::filesystem::create_directory(path);
    }

    const Seconds took = timedPlay(*output_, path);

    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.atLeast + Seconds(2.0));
    const Bytes out = played();
    if (!c.ownSamples) {
        EXPECT_TRUE(heardSomething(out)) << "no default sound was played";
        return;
    }
    const auto clip = sound::decodeWave(*c.file);
    ASSERT_TRUE(clip.has_value());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(clip->samples.data());
    const Bytes heard(bytes, bytes + clip->samples.size() * sizeof(std::int16_t));
    EXPECT_GE(findIn(out, heard), 0) << "the file's samples were not played whole";
}

INSTANTIATE_TEST_SUITE_P(Files, ServerOutputFile, ::testing::ValuesIn(fileCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dublo
