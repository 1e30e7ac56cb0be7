// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The program's generator and the rounding of draws: the numbers stay exactly those of
// std::mt19937 whatever the reseeds, and the fast rounding agrees with plain rounding of
// halves to even everywhere the game uses it.

#include "game/random_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace dublo::test {
namespace {

// Draws from both generators in turns of the given lengths, reseeding both before each
// turn: a reseed in the middle of a round, at its edges and after whole rounds.
TEST(MersenneTwister, GivesTheNumbersOfStdMt19937AcrossReseeds) {
    const int turnLengths[] = {0, 1, 2, 226, 227, 228, 396, 397, 398, 623, 624, 625, 1248, 3000};
    std::uint32_t seed = 1;
    MersenneTwister ours;
    std::mt19937 reference;
    for (const int length : turnLengths) {
        for (const int drawsBeforeReseed : {0, 5, 700}) {
            for (int i = 0; i < drawsBeforeReseed; ++i) {
                ASSERT_EQ(ours(), reference());
            }
            seed = seed * 2654435761u + 12345u;
            ours.seed(seed);
            reference.seed(seed);
            for (int i = 0; i < length; ++i) {
                ASSERT_EQ(ours(), reference()) << "seed " << seed << ", number " << i;
            }
        }
    }
}

TEST(MersenneTwister, DefaultSeedIsStdMt19937s) {
    MersenneTwister ours;
    std::mt19937 reference;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(ours(), reference());
    }
}

TEST(RoundHalfEven, RoundsToNearestAndHalvesToEven) {
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {
        {0.0, 0},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {32.5, 32},
        {63.5, 64},
        {0.49999999999999994, 0},
        {2.5000000000000004, 3},
        {1.4999999999999998, 1},
        {63.99999994039536, 64},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-2.6, -3},
        {1e9 + 0.5, 1000000000},
        {2147483647.0, 2147483647},
        {-2147483648.0, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    }
}

// Hands out every multiple of 2^-24 in [0, 1) in order.
class EveryGridValue final : public RandomSource {
public:
    double next() override { return static_cast<double>(k_++) / 16777216.0; }
    void reseedFromClock() override {}
    bool more() const { return k_ < (1u << 24); }

private:
    std::uint32_t k_ = 0;
};

// Rounding as written down: the nearest whole number, a tie to the even one.
int plainRound(double value) {
    const double whole = std::floor(value);
    const double fraction = value - whole;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0);
    return static_cast<int>(up ? whole + 1.0 : whole);
}

TEST(Draws, AgreeWithPlainRoundingOnEveryValueTheGeneratorGives) {
    for (const int scale : {63, 7, 4, 3, 2, 1}) {
        EveryGridValue values;
        EveryGridValue same;
        while (values.more()) {
            const double r = same.next();
            const int got = scale == 63 ? drawPlace(values) : roll(values, scale);
            const int expected = scale == 63 ? plainRound(r * 63.0 + 1.0) : plainRound(r * scale);
            ASSERT_EQ(got, expected) << "r = " << r << ", scale " << scale;
        }
    }
}

TEST(Draws, PlaceFromTheGeneratorsNumberAgreesWithDrawPlaceOnEveryValue) {
    EveryGridValue values;
    for (std::uint32_t top = 0; top < (1u << 24); ++top) {
        // The low eight bits of the generator's number never count.
        const std::uint32_t number = (top << 8) | (top & 0xffu);
        ASSERT_EQ(placeOfNumber(number), drawPlace(values)) << "r = " << top << " / 2^24";
    }
}

// The same generator, but every draw of a pair search goes through next() one at a time.
class OneAtATime final : public RandomSource {
public:
    explicit OneAtATime(std::uint32_t seed) { source_.seed(seed); }
    double next() override { return source_.next(); }
    void reseedFromClock() override {}

private:
    ClockRandom source_;
};

// The fast search over the generator's made numbers finds the pair the plain search finds,
// and leaves the generator where the plain one does: started right after a seed, at odd and
// even places of a round and at its edges, for sets of places that make it search long.
TEST(Draws, PairSearchOverMadeNumbersGivesThePlainSearchsPairAndDraws) {
    struct Wanted {
        const char* name;
        std::uint64_t firstPlaces;
        int second;    // 0: any other place in firstPlaces
        int taken = 1; // the how-manieth pair that fits is taken
    };
    const auto bit = [](int place) { return std::uint64_t{1} << (place - 1); };
    const Wanted wanted[] = {
        {"places 1 and 64", bit(1) | bit(64), 0},
        {"place 64 then 1", bit(64), 1},
        {"place 33 then 32", bit(33), 32},
        {"any two of 2..63", ~(bit(1) | bit(64)), 0},
        {"any two", ~std::uint64_t{0}, 0},
        // About 63,000 pairs, a hundred rounds and more.
        {"the fourth pair on places 1 and 64", bit(1), 64, 4},
    };
    const int drawsBefore[] = {0, 1, 2, 225, 226, 227, 622, 623, 624, 625, 1247, 1248};
    std::uint32_t seed = 7;
    for (const Wanted& w : wanted) {
        for (const int before : drawsBefore) {
            seed = seed * 2654435761u + 1u;
            ClockRandom fast;
            fast.seed(seed);
            OneAtATime plain(seed);
            for (int i = 0; i < before; ++i) {
                ASSERT_EQ(fast.next(), plain.next());
            }
            int fits = 0; // pairs that fit so far in this search
            const auto test = [&](PlacePair pair) {
                const bool secondWanted = w.second == 0
                                              ? ((w.firstPlaces >> (pair.second - 1)) & 1u) != 0
                                              : pair.second == w.second;
                return pair.first != pair.second && secondWanted && ++fits == w.taken;
            };
            const PlacePair got = fast.drawPlacePairs(w.firstPlaces, PairTest(test));
            fits = 0;
            const PlacePair expected = plain.drawPlacePairs(w.firstPlaces, PairTest(test));
            ASSERT_EQ(got.first, expected.first) << w.name << ", " << before << " draws before";
            ASSERT_EQ(got.second, expected.second) << w.name << ", " << before << " draws before";
            for (int i = 0; i < 1300; ++i) {
                ASSERT_EQ(fast.next(), plain.next())
                    << w.name << ", " << before << " draws before, number " << i << " after";
            }
        }
    }
}

} // namespace
} // namespace dublo::test
