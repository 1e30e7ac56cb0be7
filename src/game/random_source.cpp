// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/random_source.h"

#include <chrono>

namespace dublo {

namespace {
std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // Both halves go in, as the low 32 bits of a nanosecond count repeat about every 4.3 seconds.
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::uint32_t seed = 0;
    seq.generate(&seed, &seed + 1);
    return seed;
}

} // namespace

ClockRandom::ClockRandom() : engine_(clockSeed()) {}

double ClockRandom::next() {
    constexpr double scale = 1.0 / 16777216.0; // 2^-24
    // The largest draw, 4294967295, shifts to 16777215 and gives 1 - 2^-24, so 1.0 is never
    // returned.
    return static_cast<double>(engine_() >> 8) * scale;
}

void ClockRandom::reseedFromClock() {
    // Replaces the engine's whole state, ending any sequence begun with seed().
    engine_.seed(clockSeed());
}

} // namespace dublo
