// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// How long the game core takes for what a player waits on: a deal, one whole computer
// turn, a whole game. Cues return at once, so only the core's own work is measured.

#include "game/cue_player.h"
#include "game/difficulty.h"
#include "game/game_table.h"
#include "game/random_source.h"
#include "game/table_view.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dublo {
namespace {

constexpr std::array<std::string_view, 3> levels = {level::Amater, level::Pokrocily,
                                                    level::Profesional};

class SilentCues final : public CuePlayer {
public:
    void play(Cue /*cue*/) override {}
};

class Flow final : public ScreenFlow {
public:
    void leaveBoard(NextWindow /*next*/) override { left = true; }
    bool left = false;
};

// The program's own generator, a table and nothing on the screen.
struct Rig {
    ClockRandom random;
    SilentCues cues;
    Flow flow;
    GameTable table{random, cues, flow};
};

void setLevel(const benchmark::State& state) {
    Difficulty = std::string(levels[static_cast<std::size_t>(state.range(0))]);
}

// The place that holds the same face as `place`.
int partnerOf(const GameTable& table, int place) {
    for (int n = 1; n <= placeCount; ++n) {
        if (n != place && table.Dublo[n] == table.Dublo[place]) {
            return n;
        }
    }
    return place;
}

// The load: reset, reseed from the clock and the whole deal.
void BM_Deal(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.table.load();
        benchmark::DoNotOptimize(rig.table.Dublo);
    }
}
BENCHMARK(BM_Deal);

// One whole computer turn on a full board, right after the player's miss: every card
// covered, the computer on turn. Each iteration copies that board (a few hundred
// bytes) and lets the computer play until it misses.
void BM_ComputerTurnFullBoard(benchmark::State& state) {
    setLevel(state);
    Rig rig;
    rig.table.load();
    rig.table.PlayerOnTurn = false;
    for (auto _ : state) {
        GameTable turn(rig.table);
        turn.PicP_Click(1); // the guard turns the click away; the computer plays
        benchmark::DoNotOptimize(turn.ComputerPairs);
    }
    state.SetLabel(Difficulty);
}
BENCHMARK(BM_ComputerTurnFullBoard)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One whole computer turn with only the last pair on the board: the search for those
// two places, then the end of the game. range(1): 0 for a pair among places 2..63
// (about 1,985 attempts), 1 for the pair on places 1 and 64 (about 7,938).
void BM_ComputerTurnLastPair(benchmark::State& state) {
    setLevel(state);
    Rig rig;
    rig.table.load();
    GameTable& board = rig.table;
    int a = 20;
    int b = partnerOf(board, a);
    if (state.range(1) == 1) {
        // Give places 1 and 64 one face by swapping two faces between places.
        const int partnerOf1 = partnerOf(board, 1);
        if (partnerOf1 != 64) {
            std::swap(board.Dublo[partnerOf1], board.Dublo[64]);
        }
        a = 1;
        b = 64;
    } else if (b == 1 || b == 64) {
        a = 21;
        b = partnerOf(board, a);
    }
    for (int n = 1; n <= placeCount; ++n) {
        board.PicP[n].visible = n == a || n == b;
    }
    board.PairsFound = 31;
    board.PlayerPairs = 16;
    board.ComputerPairs = 15;
    board.Hrac = "16";
    board.Poc = "15";
    board.PlayerOnTurn = false;
    for (auto _ : state) {
        GameTable turn(board);
        turn.PicP_Click(a);
        benchmark::DoNotOptimize(turn.computer().ComputerPick);
    }
    state.SetLabel(Difficulty + (state.range(1) == 1 ? ", places 1 and 64" : ", places 2..63"));
}
BENCHMARK(BM_ComputerTurnLastPair)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A whole game from the load to the menu: a player without memory clicks covered
// places at random (its own generator, seeded once) against the chosen level.
void BM_WholeGame(benchmark::State& state) {
    setLevel(state);
    Rig rig;
    std::mt19937 player(12345u);
    std::vector<int> covered;
    covered.reserve(placeCount);
    std::int64_t clicks = 0;
    for (auto _ : state) {
        rig.flow.left = false;
        rig.table.load();
        while (!rig.flow.left) {
            covered.clear();
            for (int n = 1; n <= placeCount; ++n) {
                if (rig.table.PicP[n].covered()) {
                    covered.push_back(n);
                }
            }
            rig.table.PicP_Click(covered[player() % covered.size()]);
            ++clicks;
        }
    }
    state.counters["clicks/game"] =
        benchmark::Counter(static_cast<double>(clicks), benchmark::Counter::kAvgIterations);
    state.SetLabel(Difficulty);
}
BENCHMARK(BM_WholeGame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dublo
