// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/random_source.h"

#include <chrono>
#include <random>

namespace dublo {

namespace {
std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::uint32_t seed = 0;
    seq.generate(&seed, &seed + 1);
    return seed;
}

} // namespace

ClockRandom::ClockRandom() : engine_(clockSeed()) {}

double ClockRandom::next() {
    constexpr double scale = 1.0 / 16777216.0; // 2^-24
    return static_cast<double>(engine_() >> 8) * scale;
}

void ClockRandom::reseedFromClock() {
    engine_.seed(clockSeed());
}

std::uint32_t MersenneTwister::stepByStep() {
    if (index_ == stateSize) {
        index_ = 0;
        if (filled_ == stateSize) {
            mixWholeRound();
            ready_ = stateSize;
            return output_[static_cast<std::size_t>(index_++)];
        }
    }
    // The first round after a seed, one word at a time. Word i takes the word after it and
    // the word shiftDistance places on, both still from the previous round unless they lie before
    // i, exactly as when the whole round is mixed at once.
    const int i = index_++;
    if (filled_ < stateSize) {
        const int last = i + shiftDistance < stateSize ? i + shiftDistance : stateSize - 1;
        for (; filled_ <= last; ++filled_) {
            const std::uint32_t before = state_[static_cast<std::size_t>(filled_ - 1)];
            state_[static_cast<std::size_t>(filled_)] =
                1812433253u * (before ^ (before >> 30)) + static_cast<std::uint32_t>(filled_);
        }
    }
    const int after = i + 1 == stateSize ? 0 : i + 1;
    const int ahead =
        i + shiftDistance < stateSize ? i + shiftDistance : i + shiftDistance - stateSize;
    auto& word = state_[static_cast<std::size_t>(i)];
    word =
        mix(word, state_[static_cast<std::size_t>(after)], state_[static_cast<std::size_t>(ahead)]);
    return temper(word);
}

void MersenneTwister::mixWholeRound() {
    std::uint32_t* x = state_.data();
    for (int i = 0; i < stateSize - shiftDistance; ++i) {
        x[i] = mix(x[i], x[i + 1], x[i + shiftDistance]);
    }
    for (int i = stateSize - shiftDistance; i < stateSize - 1; ++i) {
        x[i] = mix(x[i], x[i + 1], x[i + shiftDistance - stateSize]);
    }
    x[stateSize - 1] = mix(x[stateSize - 1], x[0], x[shiftDistance - 1]);
    for (int i = 0; i < stateSize; ++i) {
        output_[static_cast<std::size_t>(i)] = temper(x[i]);
    }
}

} // namespace dublo
