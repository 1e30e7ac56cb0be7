#include "game/random_source.h"

#include <chrono>
#include <cmath>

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

int roundHalfEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return static_cast<int>(whole);
}

std::int16_t drawPlace(RandomSource& random) {
    return static_cast<std::int16_t>(roundHalfEven(random.next() * 63.0 + 1.0));
}

std::int16_t roll(RandomSource& random, int scale) {
    return static_cast<std::int16_t>(roundHalfEven(random.next() * scale));
}

} // namespace dublo
