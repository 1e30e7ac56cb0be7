// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// How long a cue takes beyond the length of its wave file, on the sound server the environment
// names (PULSE_SERVER; bench/media/sound_figures.sh sets up real ones and records them), or in
// silence without one. Each iteration takes real time, so only a few run. The counters give the
// overhead in milliseconds: the mean and the worst over the iterations.
#include "media/sound/cue_file_player.h"
#include "support/sound_server.h"
#include "support/wave_files.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace dublo;
using namespace dublo::soundtest;
using Clock = std::chrono::steady_clock;

constexpr WaveFormat speech{.rate = 22050, .channels = 1, .bits = 16};
constexpr WaveFormat music{.rate = 44100, .channels = 2, .bits = 16};
// A player's pause between two cues.
constexpr std::chrono::seconds idlePause{1};

// The benchmarks' one sound output, made afresh by firstCue().
sound::BlockingCueWait& cueWait() {
    static sound::BlockingCueWait wait;
    return wait;
}
std::unique_ptr<sound::AudioOutput>& output() {
    static std::unique_ptr<sound::AudioOutput> output =
        std::make_unique<sound::AudioOutput>(cueWait());
    return output;
}

struct Cue {
    std::filesystem::path path;
    Seconds length;
};

Cue makeCue(const ScratchFolder& folder, const std::string& name, const WaveFormat& format,
            Seconds length) {
    const auto path = folder.path() / name;
    writeFile(path, waveBytes(format, toneSamples(format, length.count())));
    return {path, length};
}

// Plays the cues in turn and reports the time beyond each cue's length. Before each cue the
// output may rest for a while, not timed.
void timeCues(benchmark::State& state, const std::vector<Cue>& cues,
              std::chrono::nanoseconds restBefore = {}) {
    double overheadSum = 0.0;
    double overheadMax = 0.0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Cue& cue = cues[next++ % cues.size()];
        std::this_thread::sleep_for(restBefore);
        const auto start = Clock::now();
        sound::playCueFile(*output(), cue.path.string());
        const Seconds took = Clock::now() - start;
        state.SetIterationTime(took.count());
        const double overhead = (took - cue.length).count() * 1000.0;
        overheadSum += overhead;
        overheadMax = std::max(overheadMax, overhead);
    }
    state.counters["overhead_ms"] = overheadSum / static_cast<double>(state.iterations());
    state.counters["overhead_max_ms"] = overheadMax;
}

// Each iteration plays in real time: a few are enough, timed by hand.
void inRealTime(benchmark::internal::Benchmark* run) {
    run->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Loads the client library and plays a first cue, as the first cue of a run does.
void firstCue(const Cue& cue) {
    output().reset();
    output() = std::make_unique<sound::AudioOutput>(cueWait());
    sound::playCueFile(*output(), cue.path.string());
}

// Cues one right after the other (the computer's pairs in a row).
void BM_CueInARow(benchmark::State& state) {
    ScratchFolder folder;
    const Cue cue = makeCue(folder, "cue.wav", speech, Seconds(state.range(0) / 1000.0));
    firstCue(cue);
    timeCues(state, {cue});
}
BENCHMARK(BM_CueInARow)->Arg(300)->Arg(2000)->Apply(inRealTime);

// A cue after a pause (a player's click, as most cues are). The pause is not timed.
void BM_CueAfterIdle(benchmark::State& state) {
    ScratchFolder folder;
    const Cue cue = makeCue(folder, "cue.wav", speech, Seconds(state.range(0) / 1000.0));
    firstCue(cue);
    timeCues(state, {cue}, idlePause);
}
BENCHMARK(BM_CueAfterIdle)->Arg(300)->Arg(2000)->Apply(inRealTime);

// Wake-ups a second of the sound output's threads while the game waits for the player: from
// one second after a cue, over three seconds.
void BM_IdleWakeupsAfterCue(benchmark::State& state) {
    ScratchFolder folder;
    const Cue cue = makeCue(folder, "cue.wav", speech, Seconds(0.3));
    double perSecond = 0.0;
    for (auto _ : state) {
        sound::playCueFile(*output(), cue.path.string());
        std::this_thread::sleep_for(idlePause);
        const long before = otherThreadsSwitches();
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const long after = otherThreadsSwitches();
        const Seconds took = Clock::now() - start;
        state.SetIterationTime(took.count());
        perSecond = static_cast<double>(after - before) / took.count();
    }
    state.counters["wakeups_per_s"] = perSecond;
}
BENCHMARK(BM_IdleWakeupsAfterCue)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Cues in another format than the stream's: each is converted as it is read.
void BM_CueConvertedToTheStream(benchmark::State& state) {
    ScratchFolder folder;
    const Cue opener = makeCue(folder, "speech.wav", speech, Seconds(0.3));
    const Cue cue = makeCue(folder, "music.wav", music, Seconds(state.range(0) / 1000.0));
    firstCue(opener);
    timeCues(state, {cue});
}
BENCHMARK(BM_CueConvertedToTheStream)->Arg(300)->Arg(2000)->Apply(inRealTime);

// A missing file: the default sound plays in its place.
void BM_MissingCue(benchmark::State& state) {
    ScratchFolder folder;
    const Cue opener = makeCue(folder, "cue.wav", speech, Seconds(0.3));
    firstCue(opener);
    timeCues(state, {{folder.path() / "missing.wav", sound::defaultSoundLength()}});
}
BENCHMARK(BM_MissingCue)->Apply(inRealTime);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
