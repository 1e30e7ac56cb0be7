#pragma once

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

// The program's generator: multiples of 2^-24, reseeded from the clock on request.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    double next() override;
    void reseedFromClock() override;
    void seed(std::uint32_t value) { engine_.seed(value); }

private:
    std::mt19937 engine_;
};

// Rounds to the nearest whole number, exact halves going to the even neighbour.
int roundHalfEven(double value);

// A random board place: r * 63 + 1, rounded. Places 2..63 come with probability
// 1/63 each, places 1 and 64 with 1/126 each.
std::int16_t drawPlace(RandomSource& random);

// A roll of r * scale, rounded: 0..scale, the two ends half as likely as the rest.
std::int16_t roll(RandomSource& random, int scale);

} // namespace dublo
