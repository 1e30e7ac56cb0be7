// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dublo::sound {
namespace {

// One bell-like strike: a fast attack and an exponential fade, with a quiet octave on top.
double strike(double t, double start, double hz) {
    if (t < start) {
        return 0.0;
    }
    const double u = t - start;
    const double attack = std::min(1.0, u / 0.004);
    const double phase = 2.0 * std::numbers::pi * hz * u;
    return attack * std::exp(-u * 11.0) * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
}

// One frame of the file as a mono sample: 8-bit samples are unsigned around 128, two channels
// are averaged.
int monoSample(const WaveSamples& wave, std::size_t frame) {
    const std::size_t at = frame * static_cast<std::size_t>(wave.frameBytes());
    int sum = 0;
    for (int c = 0; c < wave.channels; ++c) {
        if (wave.bits == 8) {
            sum += (wave.data[at + c] - 128) * 256;
        } else {
            const std::size_t i = at + 2 * static_cast<std::size_t>(c);
            sum += static_cast<std::int16_t>(wave.data[i] | wave.data[i + 1] << 8);
        }
    }
    return sum / wave.channels;
}

} // namespace

std::chrono::nanoseconds clipLength(const Clip& clip) {
    return std::chrono::nanoseconds(static_cast<long long>(clip.samples.size()) * 1'000'000'000LL /
                                    outputRate);
}

Clip toOutputFormat(const WaveSamples& wave) {
    const std::size_t frames = wave.frames();
    Clip clip;
    if (frames == 0 || wave.rate <= 0) {
        return clip;
    }
    // What a file cut short lacks is heard as silence after what it holds: the cue keeps its
    // length, and the step of the game it paces its pause.
    const auto rate = static_cast<std::uint64_t>(wave.rate);
    const auto silence = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(wave.missingFrames) * outputRate + rate - 1) / rate);
    if (wave.rate == outputRate) {
        clip.samples.resize(frames + silence);
        for (std::size_t i = 0; i < frames; ++i) {
            clip.samples[i] = static_cast<std::int16_t>(monoSample(wave, i));
        }
        return clip;
    }
    // Another rate: each output sample is read between the two input samples around its time.
    // Going down, the input samples of its span are averaged first, so high tones don't fold
    // back as noise.
    const double step = static_cast<double>(wave.rate) / outputRate;
    // Rounded up: a converted clip is never shorter than the file's samples.
    const auto count = static_cast<std::size_t>((static_cast<std::uint64_t>(frames) * outputRate +
                                                 static_cast<std::uint64_t>(wave.rate) - 1) /
                                                static_cast<std::uint64_t>(wave.rate));
    clip.samples.resize(count + silence);
    for (std::size_t j = 0; j < count; ++j) {
        const double at = static_cast<double>(j) * step;
        const auto first = std::min(frames - 1, static_cast<std::size_t>(at));
        double value;
        if (step > 1.0) {
            const auto last =
                std::min(frames, std::max(first + 1, static_cast<std::size_t>(at + step)));
            long long sum = 0;
            for (std::size_t i = first; i < last; ++i) {
                sum += monoSample(wave, i);
            }
            value = static_cast<double>(sum) / static_cast<double>(last - first);
        } else {
            const std::size_t next = std::min(frames - 1, first + 1);
            const double weight = at - static_cast<double>(first);
            value = (1.0 - weight) * monoSample(wave, first) + weight * monoSample(wave, next);
        }
        clip.samples[j] =
            static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return clip;
}

std::optional<Clip> decodeWave(std::span<const std::uint8_t> file) {
    const std::optional<WaveSamples> wave = parseWave(file);
    if (!wave) {
        return std::nullopt;
    }
    return toOutputFormat(*wave);
}

std::optional<Clip> loadCueFile(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = readWaveFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeWave(*bytes);
}

Clip makeChime() {
    const auto count = static_cast<std::size_t>(
        std::lround(outputRate * std::chrono::duration<double>(chimeLength).count()));
    const double fadeStart = static_cast<double>(count) - outputRate * 0.03;
    Clip clip;
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / outputRate;
        const double tail = std::clamp(
            (static_cast<double>(count) - static_cast<double>(i)) / (count - fadeStart), 0.0, 1.0);
        const double value = 0.22 * tail * (strike(t, 0.0, 880.0) + strike(t, 0.11, 659.25));
        clip.samples[i] = static_cast<std::int16_t>(std::lround(32767.0 * value));
    }
    return clip;
}

} // namespace dublo::sound
