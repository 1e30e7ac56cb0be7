// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The rounding of draws: it agrees with plain rounding of halves to even everywhere the
// game uses it.

#include "game/random_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace dublo::test {
namespace {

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

// A source that breaks its word (a number outside [0, 1), not a number at all) still gives a
// place on the board and a roll within its scale.
class Returns final : public RandomSource {
public:
    explicit Returns(double r) : r_(r) {}
    double next() override { return r_; }
    void reseedFromClock() override {}

private:
    double r_;
};

TEST(Draws, StayInRangeWhateverTheSourceReturns) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double r : {1.0, 1.5, 64.0, -1e-9, -0.25, -3.0, 1e300, -1e300, inf, -inf,
                           std::numeric_limits<double>::quiet_NaN()}) {
        Returns source(r);
        for (const int places : {16, 36, 64}) {
            const int place = drawPlace(source, places);
            EXPECT_GE(place, 1) << "r = " << r << ", " << places << " places";
            EXPECT_LE(place, places) << "r = " << r << ", " << places << " places";
        }
        for (const int scale : {7, 4, 3, 2, 1}) {
            const int rolled = roll(source, scale);
            EXPECT_GE(rolled, 0) << "r = " << r << ", scale " << scale;
            EXPECT_LE(rolled, scale) << "r = " << r << ", scale " << scale;
        }
    }
}

} // namespace
} // namespace dublo::test
