// How long a cue takes beyond the length of its wave file, on SDL's dummy driver (which plays in
// real time into nothing) unless SDL_AUDIODRIVER names another. Each iteration takes real time, so
// only a few run. The counters give the overhead in milliseconds: the mean and the worst over the
// iterations.
#include "media/sound/cue_file_player.h"
#include "sound_test_support.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace dublo;
using namespace dublo::soundtest;
using Clock = std::chrono::steady_clock;

constexpr WaveFormat speech{.rate = 22050, .channels = 1, .bits = 16};
constexpr WaveFormat music{.rate = 44100, .channels = 2, .bits = 16};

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

// Plays the cues in turn, one per iteration, and reports the time beyond each cue's length.
// With closeAfter, SDL's audio is shut down after each cue and its closing is timed with it.
void timeCues(benchmark::State& state, const std::vector<Cue>& cues, bool closeAfter = false) {
    double overheadSum = 0.0;
    double overheadMax = 0.0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Cue& cue = cues[next++ % cues.size()];
        const auto start = Clock::now();
        sound::playCueFile(cue.path.string());
        if (closeAfter)
            sound::shutDownAudio();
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

// Starts SDL's audio afresh and opens the device with a first cue, as the first cue of a run does.
void openDeviceWith(const Cue& cue) {
    sound::shutDownAudio();
    sound::playCueFile(cue.path.string());
}

// The device is open already (as after the first cue of a run) and every cue has its format.
void BM_CueOnOpenDevice(benchmark::State& state) {
    ScratchFolder folder;
    const Cue cue = makeCue(folder, "cue.wav", speech, Seconds(state.range(0) / 1000.0));
    openDeviceWith(cue);
    timeCues(state, {cue});
}
BENCHMARK(BM_CueOnOpenDevice)->Arg(300)->Arg(2000)->Apply(inRealTime);

// What closing the device after every cue would cost: SDL's audio starts, opens and closes anew
// with each cue.
void BM_CueClosingDeviceAfterEach(benchmark::State& state) {
    ScratchFolder folder;
    const Cue cue = makeCue(folder, "cue.wav", speech, Seconds(0.3));
    sound::shutDownAudio();
    timeCues(state, {cue}, true);
}
BENCHMARK(BM_CueClosingDeviceAfterEach)->Apply(inRealTime);

// Cues in another format than the open device's: each is converted before it is queued.
void BM_CueConvertedToTheDevice(benchmark::State& state) {
    ScratchFolder folder;
    const Cue opener = makeCue(folder, "speech.wav", speech, Seconds(0.3));
    const Cue cue = makeCue(folder, "music.wav", music, Seconds(state.range(0) / 1000.0));
    openDeviceWith(opener); // 22050 Hz mono
    timeCues(state, {cue});
}
BENCHMARK(BM_CueConvertedToTheDevice)->Arg(300)->Arg(2000)->Apply(inRealTime);

// A missing file: the default sound, made in the open device's format, plays in its place.
void BM_MissingCue(benchmark::State& state) {
    ScratchFolder folder;
    const Cue opener = makeCue(folder, "cue.wav", speech, Seconds(0.3));
    openDeviceWith(opener);
    timeCues(state, {{folder.path() / "missing.wav", sound::defaultSoundLength()}});
}
BENCHMARK(BM_MissingCue)->Apply(inRealTime);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // another driver may be named to compare

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
