// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The one random source of the tests: it hands out the numbers a test scripts, and a
// known board deal to script with it.

#include "game/game_table.h"
#include "game/random_source.h"

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dublo::test {

// The largest number the program's generator yields: 1 - 2^-24.
inline constexpr double largestR = 1.0 - 1.0 / 16777216.0;

// The r that draws board place 1..64 (r * 63 + 1 rounds to it).
inline constexpr double placeR(int place) {
    return place >= placeCount ? largestR : (place - 1) / 63.0;
}

// The r that rolls value 0..scale at r * scale.
inline constexpr double rollR(int value, int scale) {
    return value >= scale ? largestR : static_cast<double>(value) / scale;
}

// Returns the scripted numbers first, in order; once they run out it goes on with a
// seeded std::mt19937 (multiples of 2^-24, like the program's generator), so loops
// without a bound still end. Reseeding never touches the script; it re-seeds the
// fallback from a fixed seed and the reseed count, so runs stay repeatable.
//
// Or, once the script is used up, it walks through the places 1, 2, 3 … 64, 1 …: on a
// neighbour deal the computer then takes pair after pair in place order.
class ScriptedRandom final : public RandomSource {
public:
    enum class Fallback { Seeded, WalkPlaces };

    explicit ScriptedRandom(std::uint32_t seed = 20240613u, Fallback fallback = Fallback::Seeded)
        : seed_(seed), walk_(fallback == Fallback::WalkPlaces), fallback_(seed) {}

    void push(double r) {
        if (!(r >= 0.0 && r < 1.0)) {
            throw std::out_of_range("scripted r out of [0, 1): " + std::to_string(r));
        }
        script_.push_back(r);
    }
    void push(std::initializer_list<double> rs) {
        for (const double r : rs) {
            push(r);
        }
    }
    void pushPlaces(std::initializer_list<int> places) {
        for (const int place : places) {
            push(placeR(place));
        }
    }

    double next() override {
        ++draws_;
        if (!script_.empty()) {
            const double r = script_.front();
            script_.pop_front();
            return r;
        }
        ++fallbackDraws_;
        if (walk_) {
            return placeR((fallbackDraws_ - 1) % placeCount + 1);
        }
        return static_cast<double>(fallback_() >> 8) * (1.0 / 16777216.0);
    }

    void reseedFromClock() override {
        drawsAtReseed_.push_back(draws_);
        fallback_.seed(seed_ + static_cast<std::uint32_t>(drawsAtReseed_.size()));
    }

    int draws() const { return draws_; }
    int fallbackDraws() const { return fallbackDraws_; }
    int reseeds() const { return static_cast<int>(drawsAtReseed_.size()); }
    // The value of draws() at each reseed, in order.
    const std::vector<int>& drawsAtReseed() const { return drawsAtReseed_; }
    std::size_t scriptedLeft() const { return script_.size(); }

private:
    std::uint32_t seed_;
    bool walk_;
    std::mt19937 fallback_;
    std::deque<double> script_;
    int draws_ = 0;
    int fallbackDraws_ = 0;
    std::vector<int> drawsAtReseed_;
};

// Where each face 1..32 lies: layout[face - 1] = its two places.
using Layout = std::array<std::pair<int, int>, pairCount>;

// Face k on places 2k - 1 and 2k: neighbours in each row hold one pair.
inline Layout neighbourLayout() {
    Layout layout{};
    for (int face = 1; face <= pairCount; ++face) {
        layout[static_cast<std::size_t>(face - 1)] = {2 * face - 1, 2 * face};
    }
    return layout;
}

// Scripts the draws of a deal that puts every face straight onto its two places.
inline void scriptDeal(ScriptedRandom& random, const Layout& layout = neighbourLayout()) {
    for (const auto& [a, b] : layout) {
        random.pushPlaces({a, b});
    }
}

} // namespace dublo::test
