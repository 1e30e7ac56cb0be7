// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The game's cues on the real sound servers, PulseAudio and PipeWire (natively and through its
// PulseAudio service), each private to the test, with a null sink that is recorded. Each cue
// must be heard whole, sample for sample, and its play must return after its last sample was
// heard, within the 30 ms the game promises; a server that dies leaves silent cues of their
// length and one line on standard error, and a server that comes back is heard again. What is
// asserted holds on a busy machine too (the most seen from the end to the return: 24 ms, with
// six busy processes on the test's two cores); how soon a cue starts is a figure for
// bench/media/sound_figures.sh.
#include "media/sound/audio_output.h"
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"
#include "media/sound/server_output.h"
#include "support/sound_server.h"
#include "support/stderr_capture.h"
#include "support/wave_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <optional>

namespace dublo {
namespace {

using namespace soundtest;

// A server that doesn't answer holds a cue at most this long beyond its length.
constexpr double answerWait = 2.0;
// The game's promise: a play returns, and the game goes on, within 30 ms of the cue's last sample
// being heard.
constexpr double onAfterEnd = 0.030;
// The recording's times may be early by a little: each piece is timed when it arrives.
constexpr double clockSlack = 0.002;

struct Played {
    std::string name;
    std::vector<std::int16_t> clip;
    double called = 0;
    double returned = 0;
};

// What excuses a cue's loss as the server's: a step PipeWire's log says it could not fill because
// of a node other than the game's, within the cue's time. The game's own node too slow is the
// game's fault.
TEST(ServerOverruns, OnlyAnotherNodeTooSlowOrTheDriversOverrunInTheCuesTimeExcusesALoss) {
    const std::string log =
        "[I][00100.500000] pw.node      | [      impl-node.c:  1136 node_ready()] (dublo-45) "
        "client too slow! rate:512/22050 pos:1024 status:triggered\n"
        "[I][00101.500000] pw.node      | [      impl-node.c:  1136 node_ready()] (parec-41) "
        "client too slow! rate:512/22050 pos:2048 status:triggered\n"
        "[I][00102.500000] pw.node      | [      impl-node.c:  1136 node_ready()] "
        "(alsa_output.pci-0000_00_1f.3-38) client too slow! rate:1024/48000 pos:0 status:awake\n"
        "[I][00103.500000] spa.null-sink | XRun! rate:512/22050\n"
        "[I][00104.500000] pw.node      | (dublo-45) graph started\n";
    struct Case {
        double from, to;
        std::size_t excuses;
    };
    for (const Case& window : {Case{100.0, 101.0, 0}, Case{101.0, 102.0, 1}, Case{102.0, 103.0, 1},
                               Case{103.0, 104.0, 1}, Case{104.0, 105.0, 0}, Case{100.0, 105.0, 3},
                               Case{99.0, 100.4, 0}}) {
        EXPECT_EQ(serverOverrunsBetween(log, window.from, window.to, sound::nodeName).size(),
                  window.excuses)
            << window.from << " to " << window.to;
    }
}

class OnSoundServer : public ::testing::TestWithParam<ServerKind> {
protected:
    void SetUp() override {
        if (!PrivateSoundServer::installed(GetParam())) {
            GTEST_SKIP() << nameOf(GetParam()) << " is not installed";
        }
        ASSERT_FALSE(folder_.path().empty());
        output_.emplace(wait_);
        const bool started = rig_.start();
        // PipeWire's daemons need more of a desktop session than PulseAudio does (seen: a
        // bare chroot where wireplumber lost pipewire at once): where they can't be brought up
        // at all, its rows say why and skip; PulseAudio must always start.
        if (!started && isPipeWire(GetParam())) {
            GTEST_SKIP() << "a private PipeWire could not be started here: " << rig_.log();
        }
        ASSERT_TRUE(started) << rig_.log();
    }
    void TearDown() override { output_.reset(); }

    static std::vector<std::int16_t> clipOf(const std::string& name) {
        return sound::loadCueFile(std::string(DUBLO_SOUNDS_FOLDER) + "/" + name).value().samples;
    }

    // Plays one of the game's wave files through the cue player, timed on the server's clock.
    Played play(const std::string& name) {
        const std::string path = std::string(DUBLO_SOUNDS_FOLDER) + "/" + name;
        Played played{name, clipOf(name)};
        played.called = monotonicNow();
        sound::playCueFile(*output_, path);
        played.returned = monotonicNow();
        return played;
    }

    // Waits until the recording has the middle of the clip: the cue is being heard.
    void waitUntilHeard(const std::vector<std::int16_t>& clip) {
        const double until = monotonicNow() + 5.0;
        while (findClip(rig_.heardUntil(), clip) < 0 && monotonicNow() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Checks each cue, in order, against the recording: all of it there once and as it is in
    // the file, the play returned after its last sample, and within the game's promise.
    void expectHeardWhole(const std::vector<Played>& cues) {
        const std::vector<std::int16_t> recorded = rig_.heardUntil(cues.back().returned + 0.1);
        std::size_t from = 0;
        for (const Played& cue : cues) {
            SCOPED_TRACE(cue.name);
            const Hearing hearing = hear(recorded, cue.clip, from);
            ASSERT_GE(hearing.at, 0) << "the cue was not heard";
            const auto start = static_cast<std::size_t>(hearing.at);
            if (!hearing.whole()) {
                // A step the server itself could not fill in time on a busy machine leaves a
                // gap in any client's sound: told apart from a sample the game lost.
                const auto overruns =
                    rig_.overrunsBetween(cue.called - 0.1, cue.returned + 0.2, sound::nodeName);
                if (!overruns.empty()) {
                    std::printf("%-12s %zu samples not heard as in the file: the server's own "
                                "overrun, not the game's (%zu in its log, the first: %s)\n",
                                cue.name.c_str(), hearing.differing, overruns.size(),
                                overruns.front().c_str());
                    from = start + cue.clip.size();
                    continue;
                }
            }
            EXPECT_TRUE(hearing.whole())
                << hearing.differing << " of " << cue.clip.size()
                << " samples not heard as in the file, from " << hearing.firstDiffering << " to "
                << hearing.lastDiffering << " (heard "
                << (hearing.at >= 0 ? recorded[start + hearing.firstDiffering] : 0) << ", not "
                << cue.clip[hearing.firstDiffering] << "), with no overrun of the server's";
            const double lastHeard = rig_.recording().timeOf(start + cue.clip.size());
            EXPECT_GE(cue.returned, lastHeard - clockSlack) << "returned before the end";
            EXPECT_LE(cue.returned, lastHeard + onAfterEnd) << "held beyond the promise";
            std::printf("%-12s play called -> start heard %6.1f ms, end heard -> play "
                        "returned %6.1f ms\n",
                        cue.name.c_str(), (rig_.recording().timeOf(start) - cue.called) * 1000,
                        (cue.returned - lastHeard) * 1000);
            from = start + cue.clip.size();
        }
        // Each cue once: nothing of it again after its place.
        for (const Played& cue : cues) {
            EXPECT_LT(findClip(recorded, cue.clip, from), 0) << cue.name << " was heard again";
        }
    }

    // Cues that were not heard kept the game's pace all the same: each took its own length, and
    // at most `beyond` more.
    static void expectTheirOwnLength(const std::vector<Played>& cues, double beyond) {
        for (const Played& cue : cues) {
            SCOPED_TRACE(cue.name);
            const double length = static_cast<double>(cue.clip.size()) / sound::outputRate;
            EXPECT_GE(cue.returned - cue.called, length);
            EXPECT_LT(cue.returned - cue.called, length + beyond);
        }
    }

    ScratchFolder folder_;
    ServerRig rig_{GetParam(), folder_.path(), sound::outputRate};
    sound::BlockingCueWait wait_;
    std::optional<sound::AudioOutput> output_;
};

// Cues right after each other (the stream is kept running) and after a player's pause longer
// than the stream is kept running (it is started anew): the game's shortest and longest cues
// among them.
TEST_P(OnSoundServer, EachCueIsHeardWholeAndThePlayReturnsRightAfterItsLastSample) {
    std::vector<Played> cues;
    for (const char* name : {"pYES.wav", "pYES.wav", "pno.wav"}) {
        cues.push_back(play(name));
    }
    for (const char* name : {"YES.wav", "hvitez.wav", "no.wav"}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        cues.push_back(play(name));
    }
    expectHeardWhole(cues);
}

TEST_P(OnSoundServer, AServerThatDiesLeavesSilentCuesOfTheirLengthAndIsHeardAgainWhenBack) {
    std::vector<Played> before{play("pYES.wav")};
    expectHeardWhole(before);

    StderrCapture capture(folder_.path() / "stderr.txt");
    // It dies in the middle of a cue, and stays away for two more.
    auto dying = std::async(std::launch::async, [this] { return play("hvitez.wav"); });
    waitUntilHeard(clipOf("hvitez.wav"));
    rig_.kill();
    std::vector<Played> silent{dying.get(), play("no.wav"), play("pno.wav")};
    const std::string said = capture.finish();
    expectTheirOwnLength(silent, 0.5);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    ASSERT_TRUE(rig_.start()) << rig_.log();
    expectHeardWhole({play("YES.wav"), play("pYES.wav")});
}

// A server that stops answering (stopped, swapped out) holds a cue at most answerWait beyond
// its length; the cues after it pass in silence at their own length, with one line on standard
// error, and once it answers again the cues are heard. (What the PulseAudio protocol's server
// already holds of a cue given up, it may still play as it goes on: the stream is closed at
// once, but the server's sink catches up on the time it was stopped before it reads that.)
TEST_P(OnSoundServer, AFrozenServerHoldsACueAtMostTwoSecondsAndIsHeardAgainWhenItGoesOn) {
    StderrCapture capture(folder_.path() / "stderr.txt");
    auto freezing = std::async(std::launch::async, [this] { return play("hvitez.wav"); });
    waitUntilHeard(clipOf("hvitez.wav"));
    rig_.freeze(true);
    std::vector<Played> held{freezing.get(), play("no.wav"), play("pno.wav")};
    rig_.freeze(false);
    const std::string said = capture.finish();
    expectTheirOwnLength(held, answerWait + 0.5);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // A PipeWire stopped and continued did not bring its recorded sink back within the test's
    // time (0.3.65), so there only the bound is checked.
    if (isPipeWire(GetParam())) {
        return;
    }
    ASSERT_TRUE(rig_.start()) << rig_.log();
    expectHeardWhole({play("YES.wav"), play("pYES.wav")});
}

// A sink put to sleep while the server answers (a desktop's power saving, `pactl suspend-sink`)
// plays nothing; the cues meanwhile keep the game's pace, each taking its own length and not the
// bound of a server that doesn't answer, with at most one line on standard error, which says
// so; once the sink is awake again the cues are heard.
TEST_P(OnSoundServer, ASuspendedSinkKeepsThePaceAndIsHeardOnceAwake) {
    expectHeardWhole({play("pYES.wav")});
    StderrCapture capture(folder_.path() / "stderr.txt");
    ASSERT_TRUE(rig_.suspend(true)) << rig_.log();
    std::vector<Played> asleep{play("no.wav"), play("pno.wav"), play("YES.wav"), play("no.wav")};
    const std::string said = capture.finish();
    expectTheirOwnLength(asleep, 0.5);
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    if (!said.empty()) {
        EXPECT_NE(said.find("suspended"), std::string::npos) << said;
    }

    // The recording started anew: its clock does not follow the sink through its sleep.
    ASSERT_TRUE(rig_.suspend(false)) << rig_.log();
    rig_.stopRecording();
    ASSERT_TRUE(rig_.start()) << rig_.log();
    expectHeardWhole({play("YES.wav"), play("pYES.wav")});
}

INSTANTIATE_TEST_SUITE_P(Servers, OnSoundServer,
                         ::testing::Values(ServerKind::PulseAudio, ServerKind::PipeWire,
                                           ServerKind::PipeWireViaPulse),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

} // namespace
} // namespace dublo
