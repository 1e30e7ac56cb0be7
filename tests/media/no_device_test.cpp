// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Without any sound output the cues pass in silence, each taking its own time, and the terminal
// hears about it once.
#include "media/sound/cue_file_player.h"
#include "support/stderr_capture.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace dublo {
namespace {

using namespace soundtest;

struct NoOutputCase {
    const char* name;
    const char* server; // the sound server's address, below the test's folder; none: the
                        // default one, with a home that can't be written and no runtime folder
};

void PrintTo(const NoOutputCase& c, std::ostream* out) {
    *out << c.name;
}

// How much longer than its length a cue may take without a server, on a busy machine.
constexpr Seconds lookAtMost{1.0};

class NoSoundOutput : public ::testing::TestWithParam<NoOutputCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        // Something that is no sound server lies at one of the addresses, and at PipeWire's.
        writeFile(folder_.path() / "file", {1, 2, 3});
        writeFile(folder_.path() / "pipewire-0", {1, 2, 3});
        if (GetParam().server != nullptr) {
            setenv("PULSE_SERVER",
                   ("unix:" + (folder_.path() / GetParam().server).string()).c_str(), 1);
        } else {
            // The client's folders would be made in the home: a file lies in its place.
            const auto saved = [](const char* name) {
                const char* value = getenv(name);
                return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            };
            saved_ = {saved("HOME"), saved("XDG_RUNTIME_DIR")};
            setenv("HOME", (folder_.path() / "file").c_str(), 1);
            unsetenv("XDG_RUNTIME_DIR");
        }
        setenv("PIPEWIRE_RUNTIME_DIR", folder_.path().c_str(), 1);
        output_.emplace(wait_);
    }
    void TearDown() override {
        output_.reset();
        unsetenv("PULSE_SERVER");
        unsetenv("PIPEWIRE_RUNTIME_DIR");
        for (const auto& [name, value] :
             {std::pair{"HOME", saved_.first}, std::pair{"XDG_RUNTIME_DIR", saved_.second}}) {
            if (value) {
                setenv(name, value->c_str(), 1);
            }
        }
    }

    ScratchFolder folder_;
    sound::BlockingCueWait wait_;
    std::optional<sound::AudioOutput> output_;
    std::pair<std::optional<std::string>, std::optional<std::string>> saved_;
};

TEST_P(NoSoundOutput, CuesKeepTheirLengthInSilenceAndSayItOnce) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const auto tone = folder_.path() / "tone.wav";
    writeFile(tone, waveBytes(format, toneSamples(format, 0.4)));
    const auto missing = folder_.path() / "missing.wav";

    StderrCapture capture(folder_.path() / "stderr.txt");
    const Seconds first = timedPlay(*output_, tone);
    const Seconds absent = timedPlay(*output_, missing);
    const Seconds again = timedPlay(*output_, tone);
    const std::string said = capture.finish();

    // Each takes its own length, and not the two seconds more a server that doesn't answer may
    // hold a cue: the look for a server is part of the length.
    for (Seconds took : {first, again}) {
        EXPECT_GE(took, Seconds(0.4));
        EXPECT_LT(took, Seconds(0.4) + lookAtMost);
    }
    EXPECT_GE(absent, sound::defaultSoundLength());
    EXPECT_LT(absent, sound::defaultSoundLength() + lookAtMost);
    ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n') << said;
}

INSTANTIATE_TEST_SUITE_P(Servers, NoSoundOutput,
                         ::testing::Values(NoOutputCase{"NothingAtTheAddress", "nothing"},
                                           NoOutputCase{"AFileAtTheAddress", "file"},
                                           NoOutputCase{"AHomeThatCantBeWritten", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dublo
