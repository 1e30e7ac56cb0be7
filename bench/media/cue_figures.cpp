// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// How the game's cues come out of a real sound server: plays the game's wave files through the
// cue player as a game does (rows of cues, and cues after a pause), records the sink's monitor
// with parec, and tells for each cue whether it was heard whole, when its sound started after
// the play was called, and when the play returned after its last sample was heard; then counts
// the process's wake-ups while it sits idle. The server is the one the environment names
// (PULSE_SERVER); its sink "nullsink" must play the cues' own format (22050 Hz mono 16-bit),
// or `--tolerance` allow for a conversion. bench/media/sound_figures.sh sets up the servers.
//
// Usage: cue_figures SOUNDS_FOLDER [--cues N] [--tolerance T] [--seed S] [--piece MS] [--step F]
//                    [--server-log FILE]
// (--piece: the recording's piece, ms; --step: the frames of the sink's step, PipeWire's graph;
// --server-log: PipeWire's log at level "info", which tells a cue that lost a piece in a step
// the server's graph could not fill in time from one the game lost.)
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"
#include "support/sound_server.h"
#include "support/wave_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace dublo;
using namespace dublo::soundtest;

struct Cue {
    std::string name;
    std::vector<std::int16_t> clip;
    double called = 0;
    double returned = 0;
};

// Stretches of a cue (at least half a millisecond) not heard as in its file.
std::size_t dropouts(const std::vector<std::int16_t>& recorded, std::size_t at,
                     const std::vector<std::int16_t>& clip, int tolerance) {
    std::size_t count = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i <= clip.size(); ++i) {
        const bool differs = i < clip.size() && (at + i >= recorded.size() ||
                                                 std::abs(recorded[at + i] - clip[i]) > tolerance);
        if (differs) {
            ++run;
            continue;
        }
        count += run >= static_cast<std::size_t>(sound::outputRate / 2000) ? 1 : 0;
        run = 0;
    }
    return count;
}

// Where the clip lies in the recording, allowing for `tolerance`: the best match of 64
// samples from its middle, from `from` on.
std::ptrdiff_t locate(const std::vector<std::int16_t>& recorded,
                      const std::vector<std::int16_t>& clip, std::size_t from, int tolerance) {
    if (tolerance == 0) {
        return findClip(recorded, clip, from);
    }
    const std::size_t key = std::min<std::size_t>(64, clip.size());
    const std::size_t middle = (clip.size() - key) / 2;
    for (std::size_t r = from + middle; r + key <= recorded.size(); ++r) {
        bool same = true;
        for (std::size_t k = 0; k < key && same; ++k) {
            same = std::abs(recorded[r + k] - clip[middle + k]) <= tolerance;
        }
        if (same) {
            return static_cast<std::ptrdiff_t>(r - middle);
        }
    }
    return -1;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cue_figures SOUNDS_FOLDER [--cues N] [--tolerance T]\n");
        return 2;
    }
    const std::string folder = argv[1];
    int count = 100;
    int tolerance = 0;
    unsigned seed = 17;
    int piece = 5; // the recording's step, ms
    int step = 0;
    std::string serverLog;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--cues") {
            count = std::atoi(argv[i + 1]);
        } else if (option == "--tolerance") {
            tolerance = std::atoi(argv[i + 1]);
        } else if (option == "--piece") {
            piece = std::atoi(argv[i + 1]);
        } else if (option == "--step") {
            step = std::atoi(argv[i + 1]);
        } else if (option == "--server-log") {
            serverLog = argv[i + 1];
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        }
    }

    ScratchFolder scratch;
    MonitorRecording recording(scratch.path() / "parec.log", sound::outputRate, piece, step);
    recording.waitUntilPlayed(monotonicNow());
    sound::BlockingCueWait wait;
    sound::AudioOutput output(wait);
    sleep(1);

    const std::vector<std::string> names = {"YES.wav",     "no.wav",      "pYES.wav",
                                            "pno.wav",     "hvitez.wav",  "pvitez.wav",
                                            "plichta.wav", "novahra.wav", "amater.wav"};
    // As in a game: a cue after the player's pause, or right after the one before (the
    // computer's pairs in a row).
    std::mt19937 random(seed);
    std::vector<Cue> cues;
    for (int i = 0; i < count; ++i) {
        const std::string name = names[random() % names.size()];
        const std::string path = folder + "/" + name;
        if (random() % 2 == 0) {
            usleep(300'000 + random() % 900'000);
        }
        Cue cue{name, sound::loadCueFile(path).value().samples};
        cue.called = monotonicNow();
        sound::playCueFile(output, path);
        cue.returned = monotonicNow();
        cues.push_back(std::move(cue));
    }

    // Idle, as the game waiting for the player: every other thread of the process over ten
    // seconds, once the recording has stopped.
    const std::vector<std::int16_t> recorded = recording.heardUntil(cues.back().returned + 0.1);
    recording.stop();
    sleep(1);
    const long before = otherThreadsSwitches();
    sleep(10);
    const long idleWakeups = otherThreadsSwitches() - before;

    std::string log;
    if (!serverLog.empty()) {
        std::ifstream file(serverLog);
        log.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::vector<double> late, start;
    double first = -1;
    int complete = 0, found = 0, serversLoss = 0;
    std::size_t gaps = 0;
    std::size_t from = 0;
    for (const Cue& cue : cues) {
        const std::ptrdiff_t at = locate(recorded, cue.clip, from, tolerance);
        if (at < 0) {
            std::printf("not found: %s\n", cue.name.c_str());
            continue;
        }
        ++found;
        const auto index = static_cast<std::size_t>(at);
        const std::size_t cueGaps = dropouts(recorded, index, cue.clip, tolerance);
        gaps += cueGaps;
        complete += cueGaps == 0 ? 1 : 0;
        if (cueGaps > 0) {
            // Where it went wrong tells a start skipped from a gap in the middle or an end cut.
            const Hearing hearing = hear(recorded, cue.clip, index);
            const bool overrun =
                !serverOverrunsBetween(log, cue.called - 0.1, cue.returned + 0.2).empty();
            serversLoss += overrun ? 1 : 0;
            std::printf("%s: %zu of %zu samples not heard as in the file, from %zu to %zu%s\n",
                        cue.name.c_str(), hearing.differing, cue.clip.size(),
                        hearing.firstDiffering, hearing.lastDiffering,
                        overrun ? " (the server's overrun)" : "");
        }
        late.push_back((cue.returned - recording.timeOf(index + cue.clip.size())) * 1000);
        const double starting = (recording.timeOf(index) - cue.called) * 1000;
        if (first < 0) {
            first = starting;
        } else {
            start.push_back(starting);
        }
        from = index + cue.clip.size();
    }
    std::printf("cues complete %d/%zu (found %d), dropouts %zu\n", complete, cues.size(), found,
                gaps);
    if (!serverLog.empty()) {
        std::printf("cues that lost a piece in a step the server's log calls its overrun: %d; "
                    "with no overrun of the server's: %d\n",
                    serversLoss, found - complete - serversLoss);
    }
    if (!late.empty()) {
        std::printf("end heard -> play returns, ms: median %.1f min %.1f max %.1f\n", median(late),
                    *std::min_element(late.begin(), late.end()),
                    *std::max_element(late.begin(), late.end()));
    }
    if (!start.empty()) {
        std::printf("play called -> sound starts, ms: median %.1f max %.1f, first cue %.1f\n",
                    median(start), *std::max_element(start.begin(), start.end()), first);
    }
    std::printf("idle wake-ups over 10 s: %ld\n", idleWakeups);
    return 0;
}
