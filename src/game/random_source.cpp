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
    if (index_ == Size) {
        index_ = 0;
        if (filled_ == Size) {
            mixWholeRound();
            ready_ = Size;
            return output_[static_cast<std::size_t>(index_++)];
        }
    }
    // The first round after a seed, one word at a time. Word i takes the word after it and
    // the word Shift places on, both still from the previous round unless they lie before i,
    // exactly as when the whole round is mixed at once.
    const int i = index_++;
    if (filled_ < Size) {
        const int last = i + Shift < Size ? i + Shift : Size - 1;
        for (; filled_ <= last; ++filled_) {
            const std::uint32_t before = state_[static_cast<std::size_t>(filled_ - 1)];
            state_[static_cast<std::size_t>(filled_)] =
                1812433253u * (before ^ (before >> 30)) + static_cast<std::uint32_t>(filled_);
        }
    }
    const int after = i + 1 == Size ? 0 : i + 1;
    const int ahead = i + Shift < Size ? i + Shift : i + Shift - Size;
    auto& word = state_[static_cast<std::size_t>(i)];
    word =
        mix(word, state_[static_cast<std::size_t>(after)], state_[static_cast<std::size_t>(ahead)]);
    return temper(word);
}

void MersenneTwister::mixWholeRound() {
    std::uint32_t* x = state_.data();
    for (int i = 0; i < Size - Shift; ++i) {
        x[i] = mix(x[i], x[i + 1], x[i + Shift]);
    }
    for (int i = Size - Shift; i < Size - 1; ++i) {
        x[i] = mix(x[i], x[i + 1], x[i + Shift - Size]);
    }
    x[Size - 1] = mix(x[Size - 1], x[0], x[Shift - 1]);
    for (int i = 0; i < Size; ++i) {
        output_[static_cast<std::size_t>(i)] = temper(x[i]);
    }
}

} // namespace dublo
