// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Without any sound output the cues pass in silence, each taking its own time, and the terminal
// hears about it once.
#include "media/sound/cue_file_player.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace dublo {
namespace {

using namespace soundtest;

// Sends the process's standard error (file descriptor 2, C libraries included) into a file.
class StderrCapture {
public:
    explicit StderrCapture(std::filesystem::path file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture() { restore(); }

    std::string finish() {
        restore();
        const auto bytes = readFile(file_);
        return {bytes.begin(), bytes.end()};
    }

private:
    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    std::filesystem::path file_;
    int saved_ = -1;
};

struct NoOutputCase {
    const char* name;
    const char* driver;
    const char* device; // AUDIODEV, for drivers that read it
};

void PrintTo(const NoOutputCase& c, std::ostream* out) {
    *out << c.name;
}

class NoSoundOutput : public ::testing::TestWithParam<NoOutputCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        if (GetParam().device != nullptr)
            setenv("AUDIODEV", GetParam().device, 1);
        sound::shutDownAudio();
    }
    void TearDown() override {
        sound::shutDownAudio();
        unsetenv("AUDIODEV");
    }

    ScratchFolder folder_;
};

TEST_P(NoSoundOutput, CuesKeepTheirLengthInSilenceAndSayItOnce) {
    const WaveFormat format{.rate = 22050, .channels = 1, .bits = 16};
    const auto tone = folder_.path() / "tone.wav";
    writeFile(tone, waveBytes(format, toneSamples(format, 0.4)));
    const auto missing = folder_.path() / "missing.wav";

    StderrCapture capture(folder_.path() / "stderr.txt");
    const Seconds first = timedPlay(tone);
    const Seconds absent = timedPlay(missing);
    const Seconds again = timedPlay(tone);
    const std::string said = capture.finish();

    for (Seconds took : {first, again}) {
        EXPECT_GE(took, Seconds(0.4));
        EXPECT_LT(took, sanityBound);
    }
    EXPECT_GE(absent, sound::defaultSoundLength());
    EXPECT_LT(absent, sanityBound);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n') << said;
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoSoundOutput,
                         ::testing::Values(NoOutputCase{"UnknownDriver", "dublo-no-such-driver",
                                                        nullptr},
                                           NoOutputCase{"AlsaWithoutTheCard", "alsa", "hw:77"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dublo
