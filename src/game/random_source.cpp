// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/random_source.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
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

PlacePair RandomSource::drawPlacePairs(std::uint64_t firstPlaces, PairTest test) {
    for (;;) {
        const PlacePair pair{drawPlace(*this), drawPlace(*this)};
        if (((firstPlaces >> (pair.first - 1)) & 1u) != 0 && test(pair)) {
            return pair;
        }
    }
}

namespace {

#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define DUBLO_WIDE_VARIANTS __attribute__((target_clones("avx2", "default")))
#else
#define DUBLO_WIDE_VARIANTS
#endif

// Marks, one byte a pair, the pairs starting at numbers[0], [2], … whose first place lies in
// `places`. No branch and no early end, so that the compiler does many pairs at a time.
DUBLO_WIDE_VARIANTS
void markFirstPlaces(const std::uint32_t* numbers, std::size_t pairs, std::uint64_t places,
                     std::uint8_t* marks) {
    const auto low = static_cast<std::uint32_t>(places);
    const auto high = static_cast<std::uint32_t>(places >> 32);
    for (std::size_t k = 0; k < pairs; ++k) {
        const auto index = static_cast<std::uint32_t>(placeOfNumber(numbers[2 * k]) - 1);
        const std::uint32_t half = index < 32 ? low : high;
        marks[k] = static_cast<std::uint8_t>((half >> (index & 31u)) & 1u);
    }
}

} // namespace

// The same draws, read straight from the generator's made numbers: the first places of many
// pairs are marked at once, and only a marked pair is looked at. A pair that spans two rounds
// is drawn number by number.
PlacePair ClockRandom::drawPlacePairs(std::uint64_t firstPlaces, PairTest test) {
    // First a few pairs are marked, then twice as many each time up to a round's, so that a
    // search that ends at once marks few and a long one goes through whole rounds.
    std::array<std::uint8_t, 320> marks; // a round's pairs, and room to read 8 at a time
    std::size_t chunk = 8;
    for (;;) {
        const std::span<const std::uint32_t> numbers = engine_.upcoming();
        if (numbers.size() < 2) {
            const int first = placeOfNumber(engine_());
            const PlacePair pair{first, placeOfNumber(engine_())};
            if (((firstPlaces >> (first - 1)) & 1u) != 0 && test(pair)) {
                return pair;
            }
            continue;
        }
        const std::size_t pairs = std::min(numbers.size() / 2, chunk);
        chunk = std::min(2 * chunk, marks.size() - 8);
        markFirstPlaces(numbers.data(), pairs, firstPlaces, marks.data());
        // The last block of eight is read whole: what lies past the marked pairs is none.
        std::fill_n(marks.begin() + static_cast<std::ptrdiff_t>(pairs), 7, 0);
        for (std::size_t block = 0; block < pairs; block += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, marks.data() + block, sizeof eight);
            // Each mark is 0 or 1: the lowest bit set is the next marked pair.
            for (; eight != 0; eight &= eight - 1) {
                const std::size_t k = block + static_cast<std::size_t>(std::countr_zero(eight)) / 8;
                const PlacePair pair{placeOfNumber(numbers[2 * k]),
                                     placeOfNumber(numbers[2 * k + 1])};
                if (test(pair)) {
                    engine_.skip(2 * k + 2);
                    return pair;
                }
            }
        }
        engine_.skip(2 * pairs);
    }
}

// The words of the state after a seed, up to word `last`.
void MersenneTwister::fillStateTo(int last) {
    for (; filled_ <= last; ++filled_) {
        const std::uint32_t before = state_[static_cast<std::size_t>(filled_ - 1)];
        state_[static_cast<std::size_t>(filled_)] =
            1812433253u * (before ^ (before >> 30)) + static_cast<std::uint32_t>(filled_);
    }
}

// Mixes and tempers the words of a round from word `from` on. Word i takes the word after it
// and the word shiftDistance places on: the one ahead is still from the previous round while
// it lies after i, and already from this round once it wraps round to the start.
DUBLO_WIDE_VARIANTS
void MersenneTwister::mixRound(int from) {
    std::uint32_t* x = state_.data();
    for (int i = from; i < stateSize - shiftDistance; ++i) {
        x[i] = mix(x[i], x[i + 1], x[i + shiftDistance]);
    }
    for (int i = std::max(from, stateSize - shiftDistance); i < stateSize - 1; ++i) {
        x[i] = mix(x[i], x[i + 1], x[i + shiftDistance - stateSize]);
    }
    x[stateSize - 1] = mix(x[stateSize - 1], x[0], x[shiftDistance - 1]);
    for (int i = from; i < stateSize; ++i) {
        output_[static_cast<std::size_t>(i)] = temper(x[i]);
    }
}

std::uint32_t MersenneTwister::stepByStep() {
    if (index_ == stateSize) {
        index_ = 0;
        if (filled_ == stateSize) {
            mixRound(0);
            ready_ = stateSize;
            return output_[static_cast<std::size_t>(index_++)];
        }
    }
    // The first round after a seed, one word at a time. Word i takes the word after it and
    // the word shiftDistance places on, both still from the previous round unless they lie before
    // i, exactly as when the whole round is mixed at once.
    const int i = index_++;
    if (filled_ < stateSize) {
        fillStateTo(i + shiftDistance < stateSize ? i + shiftDistance : stateSize - 1);
    }
    const int after = i + 1 == stateSize ? 0 : i + 1;
    const int ahead =
        i + shiftDistance < stateSize ? i + shiftDistance : i + shiftDistance - stateSize;
    auto& word = state_[static_cast<std::size_t>(i)];
    word =
        mix(word, state_[static_cast<std::size_t>(after)], state_[static_cast<std::size_t>(ahead)]);
    return temper(word);
}

std::span<const std::uint32_t> MersenneTwister::upcoming() {
    if (index_ == stateSize) {
        index_ = 0;
        if (filled_ == stateSize) {
            mixRound(0);
            ready_ = stateSize;
        }
    }
    if (index_ >= ready_) {
        mixRestOfFirstRound();
    }
    return {output_.data() + index_, static_cast<std::size_t>(ready_ - index_)};
}

// Right after a seed, the round from the next word on in one go: the state filled to the
// end, then each word mixed in turn, as stepByStep would one at a time.
void MersenneTwister::mixRestOfFirstRound() {
    fillStateTo(stateSize - 1);
    mixRound(index_);
    ready_ = stateSize;
}

} // namespace dublo
