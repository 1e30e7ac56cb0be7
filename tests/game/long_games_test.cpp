// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Long games: whole games from the deal to the menu at each level, played through the
// board's own click handling by two scripted players, one that remembers every face it has
// seen (its own and the computer's) and one that remembers nothing. The board is checked
// after every click and at every sound, and the outcomes make the strength table of the
// README.
//
// DUBLO_LONG_GAMES sets the number of games per level and player (default 100, the
// README's table is made with 1000; the `long` ctest label runs that many). DUBLO_LONG_BOARD
// plays them on another board: 4x4 or 6x6 (default 8x8, the design's).

#include "table_rig.h"

#include "game/cues.h"
#include "game/difficulty.h"
#include "support/game_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace dublo::test {
namespace {

int gamesPerLevel() {
    if (const char* text = std::getenv("DUBLO_LONG_GAMES")) {
        const int games = std::atoi(text);
        if (games > 0) {
            return games;
        }
    }
    return 100;
}

BoardSize boardPlayed() {
    if (const char* text = std::getenv("DUBLO_LONG_BOARD")) {
        for (const BoardSize board : boardSizes) {
            if (std::to_string(board.columns) + "x" + std::to_string(board.rows) == text) {
                return board;
            }
        }
    }
    return board8x8;
}

enum class Memory { Everything, Nothing };

const char* nameOf(Memory memory) {
    return memory == Memory::Everything ? "remembers every face" : "remembers nothing";
}

// A player in front of the board: it clicks places and sees what the board shows, its own
// cards after each click and the computer's while their sound plays.
class Player {
public:
    Player(Memory memory, std::uint32_t seed) : memory_(memory), choice_(seed) {}

    // Whatever is face up now is remembered (by a player that remembers).
    void look(const GameTable& table) {
        if (memory_ == Memory::Nothing) {
            return;
        }
        for (int n = 1; n <= table.places(); ++n) {
            const Place& place = table.PicP[n];
            if (place.visible && !place.picture.isBack()) {
                seen_[static_cast<std::size_t>(n - 1)] = place.picture;
            }
        }
    }

    int choose(const GameTable& table) {
        std::vector<int> covered;
        std::vector<int> unknown;
        for (int n = 1; n <= table.places(); ++n) {
            if (table.PicP[n].covered()) {
                covered.push_back(n);
                if (!known(n)) {
                    unknown.push_back(n);
                }
            }
        }
        if (memory_ == Memory::Everything) {
            if (table.ClickNo == 2) {
                // The first card is up: its twin, if it was seen, else a card never seen.
                const Picture first = table.PicP[table.PlayerPick[1]].picture;
                for (const int n : covered) {
                    if (known(n) && *seen_[static_cast<std::size_t>(n - 1)] == first) {
                        return n;
                    }
                }
            } else {
                // A pair seen before, still on the board, first of all.
                for (const int a : covered) {
                    for (const int b : covered) {
                        if (a < b && known(a) && known(b) &&
                            *seen_[static_cast<std::size_t>(a - 1)] ==
                                *seen_[static_cast<std::size_t>(b - 1)]) {
                            return a;
                        }
                    }
                }
            }
            if (!unknown.empty()) {
                return pick(unknown);
            }
        }
        return pick(covered);
    }

private:
    bool known(int n) const { return seen_[static_cast<std::size_t>(n - 1)].has_value(); }
    int pick(const std::vector<int>& places) {
        return places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(choice_)];
    }

    Memory memory_;
    std::mt19937 choice_;
    std::array<std::optional<Picture>, placeCount> seen_{};
};

struct Tally {
    int games = 0;
    int playerWins = 0;
    int draws = 0;
    int computerWins = 0;
    long long playerPairs = 0;
    long long computerPairs = 0;
    int longestComputerStreak = 0;
    long long clicks = 0;

    double meanPlayer() const { return static_cast<double>(playerPairs) / games; }
    double meanComputer() const { return static_cast<double>(computerPairs) / games; }
    double share(int count) const { return 100.0 * count / games; }
};

// One game from the deal to the menu; adds it to the tally. Fails the test (and returns)
// at the first broken rule.
void playOneGame(Memory memory, std::uint32_t seed, Tally& tally) {
    TableRig rig(seed);
    rig.log.keepPlaceChanges(false);
    GameTable& table = rig.table;
    Player player(memory, seed ^ 0x9e3779b9u);
    int mostUpDuringSound = 0;
    rig.cues.whilePlaying = [&](Cue) {
        mostUpDuringSound = std::max(mostUpDuringSound, facesUp(table));
        player.look(table);
    };
    table.setUp({1, true, boardPlayed()});
    table.load();

    int clicks = 0;
    while (rig.log.leaves().empty()) {
        ASSERT_LT(++clicks, 100'000) << "the game does not end";
        const int computerBefore = table.ComputerPairs;
        table.PicP_Click(player.choose(table));
        ++tally.clicks;
        player.look(table);
        const int taken = table.ComputerPairs - computerBefore;
        tally.longestComputerStreak = std::max(tally.longestComputerStreak, taken);
        ASSERT_LE(mostUpDuringSound, 2);
        if (!rig.log.leaves().empty()) {
            break; // the game is over; FinishGame has set PairsFound back to 0
        }
        ASSERT_EQ(betweenClicksFault(table), "");
    }

    ASSERT_EQ(rig.log.leaves(), std::vector<NextWindow>{NextWindow::MainMenu});
    ASSERT_EQ(table.PlayerPairs + table.ComputerPairs, table.pairs());
    const auto cues = rig.log.cues();
    ASSERT_EQ(std::count_if(cues.begin(), cues.end(), isOutcome), 1);
    ASSERT_TRUE(isOutcome(cues.back()));
    const Cue expected = winner(table.PlayerPairs, table.ComputerPairs);
    ASSERT_EQ(cues.back(), expected);

    ++tally.games;
    tally.playerPairs += table.PlayerPairs;
    tally.computerPairs += table.ComputerPairs;
    if (expected == Cue::PlayerWins) {
        ++tally.playerWins;
    } else if (expected == Cue::Draw) {
        ++tally.draws;
    } else {
        ++tally.computerWins;
    }
}

struct LevelRow {
    const char* text;
    const char* shown; // as the level window writes it
};
constexpr std::array<LevelRow, 3> levels{{
    {"Amater", "Amatér"},
    {"Pokrocily", "Pokročilý"},
    {"Profesional", "Profesionál"},
}};

TEST(LongGames, EveryClickKeepsTheRulesAndEveryGameEndsWithOneOutcome) {
    const int games = gamesPerLevel();
    std::map<std::pair<int, Memory>, Tally> tallies;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        Difficulty = levels[static_cast<std::size_t>(level)].text;
        for (const Memory memory : {Memory::Everything, Memory::Nothing}) {
            Tally& tally = tallies[{level, memory}];
            for (int game = 1; game <= games; ++game) {
                // One seed per game, so that a failing game can be played again alone.
                const auto seed = static_cast<std::uint32_t>(level * 1'000'003 + game * 7919 +
                                                             (memory == Memory::Nothing ? 1 : 0));
                SCOPED_TRACE(::testing::Message() << Difficulty << ", player " << nameOf(memory)
                                                  << ", game seed " << seed);
                playOneGame(memory, seed, tally);
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }

    // The table of the README.
    const BoardSize board = boardPlayed();
    if (board != board8x8) {
        std::printf("\nOn %d x %d (%d pairs):", board.columns, board.rows, board.pairs());
    }
    std::printf(
        "\n| Level | Player | Games | Player wins | Draws | Computer wins | Mean score "
        "(player : computer) | Longest computer streak |\n|---|---|---|---|---|---|---|---|\n");
    for (const auto& [key, t] : tallies) {
        std::printf("| %s | %s | %d | %.1f %% | %.1f %% | %.1f %% | %.1f : %.1f | %d |\n",
                    levels[static_cast<std::size_t>(key.first)].shown, nameOf(key.second), t.games,
                    t.share(t.playerWins), t.share(t.draws), t.share(t.computerWins),
                    t.meanPlayer(), t.meanComputer(), t.longestComputerStreak);
    }
    std::fflush(stdout);

    // Wide bounds, true of any fair run of 100 games and more: a memory is worth more
    // than luck at every level, and the computer scores more the higher its level.
    for (int level = 0; level < 3; ++level) {
        const Tally& remembers = tallies[{level, Memory::Everything}];
        const Tally& forgets = tallies[{level, Memory::Nothing}];
        EXPECT_GT(remembers.meanPlayer(), forgets.meanPlayer() + 2.0 * board.pairs() / pairCount)
            << levels[level].text;
    }
    for (const Memory memory : {Memory::Everything, Memory::Nothing}) {
        const double amater = tallies[{0, memory}].meanComputer();
        const double pokrocily = tallies[{1, memory}].meanComputer();
        const double profesional = tallies[{2, memory}].meanComputer();
        EXPECT_LT(amater, pokrocily) << nameOf(memory);
        EXPECT_LT(pokrocily, profesional) << nameOf(memory);
    }
}

} // namespace
} // namespace dublo::test
