// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/audio_output.h"

#include "media/sound/pulse_library.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace dublo::sound {
namespace {

using Clock = std::chrono::steady_clock;

// The device's share of a stream's latency. The server takes the whole clip at once, so that
// nothing on the game's side has to keep up while it plays, busy as the cores may be (refilled
// 100 ms ahead as it played, a quarter of the cues lost pieces on two cores that a dozen
// compilers kept busy); asked for a latency of the whole clip, it keeps all but this in the
// stream's own queue.
constexpr std::chrono::milliseconds deviceLatency{20};
// Silence ahead of each clip: a new stream on a sink that is already playing may lose its
// first few milliseconds while the server fits it in, and so they are silence.
constexpr std::chrono::milliseconds leadIn{10};

std::uint32_t bytesFor(std::chrono::milliseconds time) {
    return static_cast<std::uint32_t>(outputRate * time.count() / 1000 * sizeof(std::int16_t));
}

// A stream to the server; closed when it goes.
struct Stream {
    const PulseApi& pulse;
    pa_simple* stream;
    ~Stream() {
        if (stream != nullptr)
            pulse.simpleFree(stream);
    }
};

} // namespace

AudioOutput::~AudioOutput() {
    shutDown();
}

AudioOutput::Outcome AudioOutput::play(const Clip& clip) {
    const auto started = Clock::now();
    const std::lock_guard lock(mutex_);
    const char* unloadable = nullptr;
    const PulseApi* pulse = pulseApi(&unloadable);
    if (pulse == nullptr) {
        report(unloadable);
        return Outcome::NoDevice;
    }
    int error = 0;
    const pa_sample_spec format{PA_SAMPLE_S16NE, outputRate, 1};
    // The server puts half of what the target length leaves beyond two requests into the
    // device (simple streams adjust the latency), and starts playing once it holds the whole
    // clip.
    const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * sizeof(std::int16_t));
    const std::uint32_t target = std::max(bytesFor(leadIn) + bytes, 4 * bytesFor(deviceLatency));
    const std::uint32_t request = (target - 2 * bytesFor(deviceLatency)) / 2 / 2 * 2;
    const pa_buffer_attr buffer{std::uint32_t(-1), target, target, request, std::uint32_t(-1)};
    const Stream stream{*pulse, pulse->simpleNew(nullptr, "Dublo", PA_STREAM_PLAYBACK, nullptr,
                                                 "cue", &format, nullptr, &buffer, &error)};
    if (stream.stream == nullptr) {
        report(pulse->strerror(error));
        return Outcome::NoDevice;
    }
    // The writes return once the server holds the clip's last piece, the drain once it has
    // played it; the device then still holds its own part, which is heard last, and which
    // closing the stream would cut.
    const std::vector<std::int16_t> silence(bytesFor(leadIn) / sizeof(std::int16_t));
    pa_usec_t latency = 0;
    if (pulse->simpleWrite(stream.stream, silence.data(), bytesFor(leadIn), &error) < 0 ||
        pulse->simpleWrite(stream.stream, clip.samples.data(), bytes, &error) < 0 ||
        pulse->simpleDrain(stream.stream, &error) < 0 ||
        (latency = pulse->simpleGetLatency(stream.stream, &error)) == pa_usec_t(-1)) {
        // The server went away: the rest of the clip passes in silence.
        report(pulse->strerror(error));
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(latency));
        reported_ = false;
    }
    // Whatever the server's pace, a clip never ends before its own length.
    std::this_thread::sleep_until(started + clipLength(clip));
    return Outcome::Played;
}

void AudioOutput::prepare() {
    const std::lock_guard lock(mutex_);
    if (!loader_.joinable())
        loader_ = std::thread([] { pulseApi(); });
}

void AudioOutput::report(const std::string& why) {
    if (!reported_) {
        std::string reason = why.empty() ? "unknown reason" : why;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        std::fprintf(stderr, "dublo: no sound output (%s); the cues pass in silence\n",
                     reason.c_str());
    }
    reported_ = true;
}

void AudioOutput::shutDown() {
    const std::lock_guard lock(mutex_);
    if (loader_.joinable())
        loader_.join();
    reported_ = false;
}

} // namespace dublo::sound
