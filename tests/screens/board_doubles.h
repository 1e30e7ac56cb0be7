#pragma once
// Doubles for driving the board and the window flow in tests: a cue player that
// records (and can look at the screen while a cue "plays"), a random source that
// deals a known board, and a display switch that does nothing.

#include "game/cue_player.h"
#include "game/random_source.h"
#include "platform/display_mode.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dublo::test {

class RecordingCuePlayer final : public CuePlayer {
public:
    void play(std::string_view cue) override {
        played.emplace_back(cue);
        if (whilePlaying) {
            whilePlaying(cue);
        }
    }

    std::vector<std::string> played;
    // Runs while the cue "plays", that is while the user-interface thread is blocked.
    std::function<void(std::string_view)> whilePlaying;
};

// Hands out the numbers it was given; once they run out it walks through the places
// 1, 2, 3 … so that a computer turn always finds two covered cards.
class ScriptedRandom final : public RandomSource {
public:
    double next() override {
        if (!script_.empty()) {
            const double value = script_.front();
            script_.pop_front();
            return value;
        }
        const int place = static_cast<int>(fallback_++ % 64) + 1;
        return valueFor(place);
    }
    void reseedFromClock() override {}

    // The number that draws place n (1..64).
    static double valueFor(int place) { return (place - 1) / 63.0; }

    void drawPlaces(std::initializer_list<int> places) {
        for (const int place : places) {
            script_.push_back(valueFor(place));
        }
    }
    // A deal that puts face k on places 2k - 1 and 2k: neighbours are pairs.
    void dealInOrder() {
        for (int place = 1; place <= 64; ++place) {
            script_.push_back(valueFor(place));
        }
    }

private:
    std::deque<double> script_;
    unsigned fallback_ = 0;
};

class NoDisplaySwitch final : public DisplayModeSwitch {
public:
    void switchTo1024x768() override { ++switches; }
    int switches = 0;
};

} // namespace dublo::test
