// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace dublo {

// Two board places, in the order they were drawn.
struct PlacePair {
    int first = 0;
    int second = 0;
};

// Whether a pair of places will do: a plain function and what it needs to know, so that a
// source can ask it without knowing the caller's type.
class PairTest {
public:
    template <typename Test>
    explicit PairTest(const Test& test)
        : context_(&test), call_([](const void* context, PlacePair pair) {
              return (*static_cast<const Test*>(context))(pair);
          }) {}
    bool operator()(PlacePair pair) const { return call_(context_, pair); }

private:
    const void* context_;
    bool (*call_)(const void*, PlacePair);
};

// Where every random decision of the game comes from: uniform numbers in [0, 1).
// The program owns one clock-seeded source for the whole run; tests hand in a
// scripted one so that every draw is known.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform number in [0, 1).
    virtual double next() = 0;
    // Starts a new sequence from the time of day.
    virtual void reseedFromClock() = 0;

    // Draws places two at a time, as drawPlace does, until `test` takes a pair, and returns
    // it. A pair whose first place is not in `firstPlaces` (bit p - 1 for place p) is passed over
    // without asking. The numbers drawn are those of as many drawPlace calls; a source that
    // can look at many numbers at once does it faster.
    virtual PlacePair drawPlacePairs(std::uint64_t firstPlaces, PairTest test);
};

// The 32-bit Mersenne Twister: for every seed exactly the numbers std::mt19937 gives. Right
// after a seed each word of the state is mixed only when its number is asked for, and only
// as much of the state is filled as the next number needs, so a reseed followed by a handful
// of draws, as in a computer turn, costs a few hundred steps instead of twice 624. Later
// rounds are mixed and tempered all at once, so that a draw is mostly a load.
class MersenneTwister {
public:
    explicit MersenneTwister(std::uint32_t value = 5489u) { seed(value); }

    void seed(std::uint32_t value) {
        state_[0] = value;
        filled_ = 1;
        index_ = 0;
        ready_ = 0;
    }

    std::uint32_t operator()() {
        if (index_ < ready_) {
            return output_[static_cast<std::size_t>(index_++)];
        }
        return stepByStep();
    }

    // The numbers to come that are already made, at least one: the rest of the round. A
    // caller that uses some of them passes over them with skip().
    std::span<const std::uint32_t> upcoming();
    void skip(std::size_t count) { index_ += static_cast<int>(count); }

private:
    static constexpr int stateSize = 624;
    static constexpr int shiftDistance = 397;

    static std::uint32_t mix(std::uint32_t word, std::uint32_t next, std::uint32_t ahead) {
        const std::uint32_t joined = (word & 0x80000000u) | (next & 0x7fffffffu);
        return ahead ^ (joined >> 1) ^ ((0u - (joined & 1u)) & 0x9908b0dfu);
    }
    static std::uint32_t temper(std::uint32_t word) {
        word ^= word >> 11;
        word ^= (word << 7) & 0x9d2c5680u;
        word ^= (word << 15) & 0xefc60000u;
        return word ^ (word >> 18);
    }

    void fillStateTo(int last);
    std::uint32_t stepByStep();
    void mixRound(int from);
    void mixRestOfFirstRound();

    std::array<std::uint32_t, stateSize> state_{};
    std::array<std::uint32_t, stateSize> output_{}; // the tempered numbers of a whole round
    int filled_ = 0;                                // words of the state set since the last seed
    int index_ = 0;                                 // the word the next number comes from
    int ready_ = 0;                                 // output_ holds the numbers up to here
};

// The program's generator: multiples of 2^-24, reseeded from the clock on request.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    double next() override;
    void reseedFromClock() override;
    PlacePair drawPlacePairs(std::uint64_t firstPlaces, PairTest test) override;
    void seed(std::uint32_t value) { engine_.seed(value); }

private:
    MersenneTwister engine_;
};

// Rounds to the nearest whole number, exact halves going to the even neighbour.
inline int roundHalfEven(double value) {
    // Below 2^52 a double has bits below the units; adding 2^52 pushes them out, and the
    // processor rounds what it drops to the nearest, halves to even (its default mode, which
    // the program never changes). Taking 2^52 away again is exact. Beyond 2^51 every double
    // is whole or out of an int's range anyway.
    constexpr double twoToThe52 = 4503599627370496.0;
    constexpr double twoToThe51 = 2251799813685248.0;
    if (value >= 0.0 && value < twoToThe51) {
        return static_cast<int>((value + twoToThe52) - twoToThe52);
    }
    if (value < 0.0 && value > -twoToThe51) {
        return static_cast<int>((value - twoToThe52) + twoToThe52);
    }
    return static_cast<int>(value);
}

// A random board place: r * 63 + 1, rounded. Places 2..63 come with probability
// 1/63 each, places 1 and 64 with 1/126 each.
inline std::int16_t drawPlace(RandomSource& random) {
    return static_cast<std::int16_t>(roundHalfEven(random.next() * 63.0 + 1.0));
}

// drawPlace from the generator's 32-bit number, whose top 24 bits make r: r * 63 + 1 lies
// half way between two whole numbers only at r = 1/2, where 32.5 goes to the even 32; every
// other value rounds to its nearest, so rounding the halves down is rounding them to even.
constexpr int placeOfNumber(std::uint32_t number) {
    // (2^24 - 1) * 63 + 2^23 still fits in 32 bits.
    return static_cast<int>((((number >> 8) * 63u) + (1u << 23) - 1u) >> 24) + 1;
}

// A roll of r * scale, rounded: 0..scale, the two ends half as likely as the rest.
inline std::int16_t roll(RandomSource& random, int scale) {
    return static_cast<std::int16_t>(roundHalfEven(random.next() * scale));
}

} // namespace dublo
