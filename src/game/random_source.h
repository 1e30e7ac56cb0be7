// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace dublo {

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
};

// The program's generator: the top 24 bits of std::mt19937's numbers, that is multiples of
// 2^-24, reseeded from the clock on request.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    double next() override;
    void reseedFromClock() override;
    void seed(std::uint32_t value) { engine_.seed(value); }

private:
    std::mt19937 engine_;
};

// Rounds to the nearest whole number, exact halves going to the even neighbour: the
// processor's default rounding, which the program never changes.
inline int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// A number of the source, brought into [0, 1) whatever the source returned: a number in it as
// it is, any other its fraction, and what is not a finite number 0. The rules index the board
// with what they draw, so a source that breaks its word must not reach outside it.
inline double drawn(RandomSource& random) {
    const double r = random.next();
    if (r >= 0.0 && r < 1.0) {
        return r;
    }
    if (!std::isfinite(r)) {
        return 0.0;
    }
    const double fraction = r - std::floor(r);
    return fraction < 1.0 ? fraction : 0.0; // -1e-20 - floor(-1e-20) rounds to 1
}

// A random place of a board with `places` places: r * (places - 1) + 1, rounded. On the
// 8 x 8 board places 2..63 come with probability 1/63 each, places 1 and 64 with 1/126 each.
inline std::int16_t drawPlace(RandomSource& random, int places = 64) {
    return static_cast<std::int16_t>(roundHalfEven(drawn(random) * (places - 1) + 1.0));
}

// A roll of r * scale, rounded: 0..scale, the two ends half as likely as the rest.
inline std::int16_t roll(RandomSource& random, int scale) {
    return static_cast<std::int16_t>(roundHalfEven(drawn(random) * scale));
}

} // namespace dublo
