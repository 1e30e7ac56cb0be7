// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The end of a game: the 32nd pair by either side, the three outcomes, and whole games
// played to the end at each level.

#include "table_rig.h"

#include "game/cues.h"
#include "game/difficulty.h"
#include "support/game_rules.h"

#include <gtest/gtest.h>

#include <random>

namespace dublo::test {
namespace {

using Cues = std::vector<Cue>;

enum class Taker { Player, Computer };

struct Ending {
    const char* name;
    const char* level;
    Taker taker;
    int playerBefore; // pairs each side holds before the last exchange
    int computerBefore;
    Cue outcome;
};

void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.name << " at " << e.level;
}

class Endings : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        Difficulty = GetParam().level;
        rig.load(); // face k on places 2k - 1 and 2k
        setTaken(rig.table, neighbourLayout(), GetParam().playerBefore, GetParam().computerBefore);
        rig.log.clear();
    }
    TableRig rig;
};

// The player takes the last pair itself (one pair left), or misses with two pairs
// left and the computer takes both, the first heard as a pair, the second as the end.
TEST_P(Endings, LastPairPlaysOnlyTheOutcomeWithItsCardsUpAndLeavesForTheMenu) {
    const Ending& e = GetParam();
    GameTable& table = rig.table;
    const int taken = e.playerBefore + e.computerBefore;
    Cues expected;
    if (e.taker == Taker::Player) {
        ASSERT_EQ(taken, 31);
        table.PicP_Click(64);
        table.PicP_Click(63);
    } else {
        ASSERT_EQ(taken, 30);
        scriptPlainAttempt(rig.random, e.level, 30, 61, 62);
        scriptPlainAttempt(rig.random, e.level, 31, 64, 63);
        table.PicP_Click(61);
        table.PicP_Click(63);
        expected = {Cue::PlayerMiss, Cue::ComputerPair};
    }
    expected.emplace_back(e.outcome);
    EXPECT_EQ(rig.log.cues(), expected);

    const int finalPlayer = e.playerBefore + (e.taker == Taker::Player ? 1 : 0);
    const int finalComputer = e.computerBefore + (e.taker == Taker::Computer ? 2 : 0);
    EXPECT_EQ(table.PlayerPairs, finalPlayer);
    EXPECT_EQ(table.ComputerPairs, finalComputer);
    EXPECT_EQ(table.PairsFound, 0);

    // The outcome is heard over the board as the last pair left it: both cards up, the
    // caption one short of its counter; then the board goes, and nothing follows.
    const auto& events = rig.log.events();
    ASSERT_GE(events.size(), 3u);
    const Event& outcome = events[events.size() - 2];
    ASSERT_EQ(outcome.kind, EventKind::Cue);
    EXPECT_EQ(events[events.size() - 3].kind, EventKind::Told);
    EXPECT_EQ(outcome.board.faceUpPlaces(), (std::vector<int>{63, 64}));
    EXPECT_EQ(outcome.board.removedCount(), 62);
    EXPECT_EQ(outcome.board.pairsFound, 32);
    EXPECT_EQ(outcome.board.hrac, std::to_string(finalPlayer - (e.taker == Taker::Player)));
    EXPECT_EQ(outcome.board.poc, std::to_string(finalComputer - (e.taker == Taker::Computer)));
    EXPECT_EQ(events.back().kind, EventKind::LeaveBoard);
    EXPECT_EQ(events.back().next, NextWindow::MainMenu);
    EXPECT_EQ(rig.log.leaves().size(), 1u);
    EXPECT_EQ(table.PicP[63].visible && table.PicP[64].visible, true);
    EXPECT_EQ(table.PlayerOnTurn, e.taker == Taker::Player);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Endings,
    ::testing::Values(
        Ending{"Player17To15", "Amater", Taker::Player, 16, 15, Cue::PlayerWins},
        Ending{"Player16To16", "Profesional", Taker::Player, 15, 16, Cue::Draw},
        Ending{"Player15To17", "Pokrocily", Taker::Player, 14, 17, Cue::ComputerWins},
        Ending{"Computer15To17", "Amater", Taker::Computer, 15, 15, Cue::ComputerWins},
        Ending{"Computer16To16", "Pokrocily", Taker::Computer, 16, 14, Cue::Draw},
        Ending{"Computer17To15", "Profesional", Taker::Computer, 17, 13, Cue::PlayerWins},
        Ending{"Computer32To0", "Profesional", Taker::Computer, 0, 30, Cue::ComputerWins}),
    [](const auto& info) { return std::string(info.param.name); });

// A player without memory clicking covered places at random, against each level, from
// the deal to the menu, with the board checked after every click and at every sound.
class WholeGames : public ::testing::TestWithParam<const char*> {};

TEST_P(WholeGames, PlayToTheEndWithTheBoardInStepAtEverySound) {
    Difficulty = GetParam();
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TableRig rig(seed);
        rig.log.keepPlaceChanges(false);
        GameTable& table = rig.table;
        table.load();
        std::mt19937 player(seed * 7919u);

        int clicks = 0;
        while (rig.log.leaves().empty() && clicks < 100000) {
            std::vector<int> covered;
            for (int n = 1; n <= placeCount; ++n) {
                if (table.PicP[n].covered()) {
                    covered.push_back(n);
                }
            }
            ASSERT_FALSE(covered.empty());
            table.PicP_Click(covered[player() % covered.size()]);
            ++clicks;
            if (rig.log.leaves().empty()) {
                ASSERT_EQ(betweenClicksFault(table), "") << "click " << clicks;
            }
        }
        ASSERT_EQ(rig.log.leaves(), std::vector<NextWindow>{NextWindow::MainMenu});
        ASSERT_EQ(rig.log.events().back().kind, EventKind::LeaveBoard);

        int computerTurns = 0;
        const auto& events = rig.log.events();
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Event& event = events[i];
            if (event.kind != EventKind::Cue) {
                continue;
            }
            const Snapshot& board = event.board;
            ASSERT_GT(i, 0u);
            EXPECT_EQ(events[i - 1].kind, EventKind::Told) << event.cue;
            EXPECT_EQ(board.pairsFound, board.playerPairs + board.computerPairs);
            const auto up = board.faceUpPlaces();
            ASSERT_EQ(up.size(), 2u) << event.cue;
            const bool same = board.at(up[0]).picture == board.at(up[1]).picture;
            const bool pairCue = event.cue == Cue::PlayerPair || event.cue == Cue::ComputerPair;
            const bool missCue = event.cue == Cue::PlayerMiss || event.cue == Cue::ComputerMiss;
            if (pairCue || missCue) {
                EXPECT_EQ(same, pairCue) << event.cue;
                // The captions show the pairs before this one; this one's places are on.
                EXPECT_EQ(board.hrac, std::to_string(board.playerPairs -
                                                     (event.cue == Cue::PlayerPair ? 1 : 0)));
                EXPECT_EQ(board.poc, std::to_string(board.computerPairs -
                                                    (event.cue == Cue::ComputerPair ? 1 : 0)));
                EXPECT_EQ(board.removedCount(), 2 * (board.pairsFound - (pairCue ? 1 : 0)));
            } else {
                EXPECT_TRUE(same);
                EXPECT_EQ(board.pairsFound, pairCount);
                EXPECT_EQ(board.removedCount(), 62);
                const Cue expected = winner(board.playerPairs, board.computerPairs);
                EXPECT_EQ(event.cue, expected);
                EXPECT_EQ(i + 2, events.size()) << "the outcome is the last sound";
            }
            if (event.cue == Cue::ComputerMiss) {
                ++computerTurns;
            }
            if (event.cue == Cue::PlayerMiss) {
                EXPECT_TRUE(board.playerOnTurn);
            }
        }
        // A computer that ends the game ends its last turn without a miss.
        if (!table.PlayerOnTurn) {
            ++computerTurns;
        }
        EXPECT_EQ(table.PlayerPairs + table.ComputerPairs, pairCount);
        EXPECT_EQ(table.PairsFound, 0);
        const int expectedReseeds = Difficulty == level::Amater ? 1 : 1 + computerTurns;
        EXPECT_EQ(rig.random.reseeds(), expectedReseeds);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeGames,
                         ::testing::Values("Amater", "Pokrocily", "Profesional"));

} // namespace
} // namespace dublo::test
