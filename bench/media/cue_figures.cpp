// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// How the game's cues come out of a real sound server: plays the game's wave files through the
// cue player as a game does (rows of cues, and cues after a pause), records the sink's monitor
// with parec, and tells for each cue whether it was heard whole, when its sound started after
// the play was called, and when the play returned after its last sample was heard; then counts
// the process's wake-ups while it sits idle. The server is the one the environment names
// (PULSE_SERVER); its sink "nullsink" plays the cues' own format (22050 Hz mono 16-bit), where
// each cue is heard sample for sample, or with `--resampled 1` at another rate, where a cue is
// told by its level: its onset, and stretches of 5 ms at half its level or less, lost.
// bench/media/sound_figures.sh sets up the servers.
//
// Usage: cue_figures SOUNDS_FOLDER [--cues N] [--resampled 1] [--seed S] [--piece MS] [--step F]
//                    [--server-log FILE] [--paplay N]
// (--piece: the recording's piece, ms; --step: the frames of the sink's step, PipeWire's graph,
// at the cues' rate; --server-log: PipeWire's log at level "info", which tells a cue that lost a
// piece in a step the server's graph could not fill in time from one the game lost; --paplay:
// after the game's cues, N cues played each by a fresh paplay, the server's own client, process
// start and all, beside which the game's figure from call to sound is seen.)
//
// The sound output is prepared (connected to the server) a second before the first cue, as the
// game does once its first window is up.
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"
#include "media/sound/server_output.h"
#include "support/sound_server.h"
#include "support/wave_files.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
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
                     const std::vector<std::int16_t>& clip) {
    std::size_t count = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i <= clip.size(); ++i) {
        const bool differs =
            i < clip.size() && (at + i >= recorded.size() || recorded[at + i] != clip[i]);
        if (differs) {
            ++run;
            continue;
        }
        count += run >= static_cast<std::size_t>(sound::outputRate / 2000) ? 1 : 0;
        run = 0;
    }
    return count;
}

// A cue resampled on its way (the graph at another rate) is not heard sample for sample: it is
// told by its sound's level. Where its first sample louder than this lies.
std::size_t onset(const std::vector<std::int16_t>& samples, std::size_t from, int level) {
    for (std::size_t i = from; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > level) {
            return i;
        }
    }
    return samples.size();
}

int onsetLevel(const std::vector<std::int16_t>& clip) {
    int peak = 0;
    for (const std::int16_t sample : clip) {
        peak = std::max(peak, std::abs(int{sample}));
    }
    return std::max(200, peak / 30);
}

// Where the resampled clip lies in the recording, from `from` on: its onset there, less its
// onset in the file.
std::ptrdiff_t locateResampled(const std::vector<std::int16_t>& recorded,
                               const std::vector<std::int16_t>& clip, std::size_t from) {
    const int level = onsetLevel(clip);
    const std::size_t inClip = onset(clip, 0, level);
    const std::size_t heard = onset(recorded, from + inClip, level);
    return heard >= recorded.size() ? -1 : static_cast<std::ptrdiff_t>(heard - inClip);
}

// Stretches of 5 ms of the resampled clip, where it is louder than 40 dB below its peak, that the
// recording has at less than half its level (6 dB down): pieces lost.
std::size_t dropoutsResampled(const std::vector<std::int16_t>& recorded, std::size_t at,
                              const std::vector<std::int16_t>& clip) {
    const std::size_t window = sound::outputRate / 200;
    const double peak = onsetLevel(clip) * 30.0;
    std::size_t count = 0;
    bool inRun = false;
    for (std::size_t w = 0; w + window <= clip.size(); w += window) {
        double c = 0, r = 0;
        for (std::size_t i = w; i < w + window; ++i) {
            const double sample = clip[i];
            c += sample * sample;
            const double heard = at + i < recorded.size() ? recorded[at + i] : 0;
            r += heard * heard;
        }
        const bool lost = c > window * (peak * 0.01) * (peak * 0.01) && r < c * 0.25;
        count += lost && !inRun ? 1 : 0;
        inRun = lost;
    }
    return count;
}

// The first sample of the recording played at `time` or later (monotonic seconds).
std::size_t indexAt(const MonitorRecording& recording, double time) {
    double index = 0;
    for (int i = 0; i < 3; ++i) {
        index = std::max(0.0, index + (time - recording.timeOf(static_cast<std::size_t>(index))) *
                                          sound::outputRate);
    }
    return static_cast<std::size_t>(index);
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value that `share` of the values do not pass (the nearest rank).
double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// One line of figures from call to sound: median, 95 % and the most, in ms.
void printStarts(const char* what, const std::vector<double>& starts) {
    if (starts.empty()) {
        return;
    }
    std::printf("%s, ms: median %.1f, 95 %% %.1f, max %.1f\n", what, median(starts),
                percentile(starts, 0.95), *std::max_element(starts.begin(), starts.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cue_figures SOUNDS_FOLDER [--cues N] [--resampled 1]\n");
        return 2;
    }
    const std::string folder = argv[1];
    int count = 100;
    bool resampled = false;
    unsigned seed = 17;
    int piece = 5; // the recording's step, ms
    int step = 0;
    int paplays = 0;
    std::string serverLog;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--cues") {
            count = std::atoi(argv[i + 1]);
        } else if (option == "--resampled") {
            resampled = std::atoi(argv[i + 1]) != 0;
        } else if (option == "--piece") {
            piece = std::atoi(argv[i + 1]);
        } else if (option == "--step") {
            step = std::atoi(argv[i + 1]);
        } else if (option == "--server-log") {
            serverLog = argv[i + 1];
        } else if (option == "--paplay") {
            paplays = std::atoi(argv[i + 1]);
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        }
    }

    ScratchFolder scratch;
    MonitorRecording recording(scratch.path() / "parec.log", sound::outputRate, piece, step);
    recording.waitUntilPlayed(monotonicNow());
    sound::BlockingCueWait wait;
    sound::AudioOutput output(wait);
    output.prepare();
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

    // The server's own client beside: each cue by a paplay of its own after a pause.
    std::vector<Cue> fresh;
    for (int i = 0; i < paplays; ++i) {
        const std::string name = names[random() % names.size()];
        const std::string path = folder + "/" + name;
        usleep(300'000 + random() % 900'000);
        Cue cue{name, sound::loadCueFile(path).value().samples};
        cue.called = monotonicNow();
        runProgram({"paplay", path}, scratch.path() / "paplay.log");
        cue.returned = monotonicNow();
        fresh.push_back(std::move(cue));
    }

    // Idle, as the game waiting for the player: every other thread of the process over ten
    // seconds, once the recording has stopped.
    const double last = (fresh.empty() ? cues : fresh).back().returned;
    const std::vector<std::int16_t> recorded = recording.heardUntil(last + 0.1);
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
    const auto locate = [&](const Cue& cue) {
        return resampled ? locateResampled(recorded, cue.clip,
                                           std::max(from, indexAt(recording, cue.called)))
                         : findClip(recorded, cue.clip, from);
    };
    for (const Cue& cue : cues) {
        const std::ptrdiff_t at = locate(cue);
        if (at < 0) {
            std::printf("not found: %s\n", cue.name.c_str());
            continue;
        }
        ++found;
        const auto index = static_cast<std::size_t>(at);
        const std::size_t cueGaps = resampled ? dropoutsResampled(recorded, index, cue.clip)
                                              : dropouts(recorded, index, cue.clip);
        gaps += cueGaps;
        complete += cueGaps == 0 ? 1 : 0;
        if (cueGaps > 0) {
            // Where it went wrong tells a start skipped from a gap in the middle or an end cut
            // (sample for sample only).
            const Hearing hearing = hear(recorded, cue.clip, index);
            const bool overrun =
                !serverOverrunsBetween(log, cue.called - 0.1, cue.returned + 0.2, sound::nodeName)
                     .empty();
            serversLoss += overrun ? 1 : 0;
            std::printf("%s: %zu of %zu samples not heard as in the file, from %zu to %zu%s\n",
                        cue.name.c_str(), hearing.differing, cue.clip.size(),
                        hearing.firstDiffering, hearing.lastDiffering,
                        overrun ? " (the server's overrun)" : "");
        }
        late.push_back((cue.returned - recording.timeOf(index + cue.clip.size())) * 1000);
        if (late.back() < 0) {
            std::printf("%s (cue %zu): the play returned %.1f ms before its end was heard\n",
                        cue.name.c_str(), late.size(), -late.back());
        }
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
        std::printf("end heard -> play returns, ms: median %.1f, min %.1f, 95 %% %.1f, max %.1f\n",
                    median(late), *std::min_element(late.begin(), late.end()),
                    percentile(late, 0.95), *std::max_element(late.begin(), late.end()));
        std::printf("plays that returned before their end was heard: %zu of %zu\n",
                    static_cast<std::size_t>(
                        std::count_if(late.begin(), late.end(), [](double ms) { return ms < 0; })),
                    late.size());
    }
    printStarts("play called -> sound starts", start);
    std::printf("first cue: play called -> sound starts %.1f ms\n", first);
    std::vector<double> paplayStarts;
    for (const Cue& cue : fresh) {
        const std::ptrdiff_t at = locate(cue);
        if (at < 0) {
            std::printf("paplay's not found: %s\n", cue.name.c_str());
            continue;
        }
        paplayStarts.push_back((recording.timeOf(static_cast<std::size_t>(at)) - cue.called) *
                               1000);
        from = static_cast<std::size_t>(at) + cue.clip.size();
    }
    printStarts("beside it, paplay started -> sound starts", paplayStarts);
    std::printf("idle wake-ups over 10 s: %ld\n", idleWakeups);
    return 0;
}
