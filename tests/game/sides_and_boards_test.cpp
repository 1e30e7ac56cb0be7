// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The general table: one to four humans, with the computer at each level or without it, on
// every board. Whole games played through the table's click handling, with the rules'
// invariants after every click and the facts the table tells checked against what happened.

#include "game/difficulty.h"
#include "game/game_table.h"
#include "support/scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace dublo::test {
namespace {

// What the table told, as a player at the table would follow it: who turned which cards,
// whose pairs, whose misses, who plays after each covering.
class FollowingView final : public TableView {
public:
    void tableShown(const TableShown& table) override {
        sides = table.sides;
        onTurn = table.onTurn;
    }
    void cardTurned(int side, int place, Picture picture) override {
        EXPECT_EQ(side, onTurn) << "a card turned by a side not on turn";
        turned.push_back({side, place});
        pictures[place] = picture;
    }
    void pairFound(int side, int first, int second, Picture picture) override {
        ASSERT_GE(turned.size(), 2u);
        // The side's last two cards, one picture.
        EXPECT_EQ(turned[turned.size() - 2], (std::pair{side, first}));
        EXPECT_EQ(turned.back(), (std::pair{side, second}));
        EXPECT_EQ(pictures[first], picture);
        EXPECT_EQ(pictures[second], picture);
        ++pairs[side];
    }
    void pairTaken(int side, int /*first*/, int /*second*/, Picture /*picture*/,
                   const std::vector<int>& scores) override {
        ASSERT_EQ(scores.size(), sides.size());
        EXPECT_EQ(scores[static_cast<std::size_t>(side)], pairs[side]);
    }
    void missed(int side) override {
        ASSERT_GE(turned.size(), 2u);
        EXPECT_EQ(turned[turned.size() - 2].first, side);
        EXPECT_EQ(turned.back().first, side);
        EXPECT_NE(pictures[turned[turned.size() - 2].second], pictures[turned.back().second]);
        missedBy = side;
        ++misses;
    }
    void cardsCovered(int next) override {
        // Only a miss covers the cards, and the next side in order plays.
        ASSERT_TRUE(missedBy.has_value());
        EXPECT_EQ(next, (*missedBy + 1) % static_cast<int>(sides.size()));
        missedBy.reset();
        onTurn = next;
    }
    void gameOver(const GameOver& over) override { overs.push_back(over); }

    std::vector<SideKind> sides;
    int onTurn = 0;
    std::vector<std::pair<int, int>> turned; // side, place
    std::map<int, Picture> pictures;
    std::map<int, int> pairs; // side -> pairs found
    std::optional<int> missedBy;
    int misses = 0;
    std::vector<GameOver> overs;
};

class CountingCues final : public CuePlayer {
public:
    void play(Cue cue) override { played.push_back(cue); }
    std::vector<Cue> played;
};

class CountingFlow final : public ScreenFlow {
public:
    void leaveBoard(NextWindow next) override { leaves.push_back(next); }
    std::vector<NextWindow> leaves;
};

struct TableCase {
    BoardSize board;
    int humans;
    std::string_view level; // empty: no computer
};

std::string nameOf(const TableCase& c) {
    return std::to_string(c.board.columns) + "x" + std::to_string(c.board.rows) + "_" +
           std::to_string(c.humans) + "Humans_" +
           (c.level.empty() ? std::string("NoComputer") : std::string(c.level));
}

std::vector<TableCase> everyTable() {
    std::vector<TableCase> cases;
    for (const BoardSize board : boardSizes) {
        for (int humans = 1; humans <= mostHumans; ++humans) {
            for (const std::string_view level :
                 {std::string_view(), level::Amater, level::Pokrocily, level::Profesional}) {
                cases.push_back({board, humans, level});
            }
        }
    }
    return cases;
}

// The rules' invariants between clicks of a game still on the table.
void expectInvariants(const GameTable& table, const std::string& where) {
    SCOPED_TRACE(where);
    int pairs = 0;
    for (int side = 0; side < table.sides(); ++side) {
        pairs += table.pairsOf(side);
        EXPECT_EQ(table.captionOf(side), std::to_string(table.pairsOf(side))) << side;
    }
    EXPECT_EQ(table.PairsFound, pairs);
    int removed = 0;
    int faceUp = 0;
    for (int n = 1; n <= table.places(); ++n) {
        removed += table.PicP[n].visible ? 0 : 1;
        faceUp += table.PicP[n].visible && !table.PicP[n].picture.isBack() ? 1 : 0;
    }
    EXPECT_EQ(removed, 2 * table.PairsFound);
    // A human on turn with no card or one card up; the computer's turn is over by now.
    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_EQ(table.kindOf(table.onTurn()), SideKind::Human);
    EXPECT_EQ(faceUp, table.ClickNo - 1);
}

class EveryTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(EveryTable, WholeGamesEndOnceWithEachSideScoringThePairsItTook) {
    const TableCase& c = GetParam();
    Difficulty = c.level.empty() ? std::string(level::Amater) : std::string(c.level);
    for (const std::uint32_t seed : {7u, 1234u}) {
        SCOPED_TRACE(seed);
        ScriptedRandom random(seed);
        CountingCues cues;
        CountingFlow flow;
        GameTable table(random, cues, flow);
        table.setUp({c.humans, !c.level.empty(), c.board});
        table.load();
        FollowingView view;
        table.attachView(&view);
        ASSERT_EQ(table.places(), c.board.places());
        ASSERT_EQ(view.sides.size(), static_cast<std::size_t>(table.sides()));

        // The humans click anywhere, a covered place most of the time.
        std::mt19937 hand(seed);
        int clicks = 0;
        while (flow.leaves.empty() && clicks < 100000) {
            std::vector<int> covered;
            for (int n = 1; n <= table.places(); ++n) {
                if (table.PicP[n].covered()) {
                    covered.push_back(n);
                }
            }
            ASSERT_FALSE(covered.empty());
            const int n = hand() % 5 == 0 ? static_cast<int>(hand() % (table.places() + 2))
                                          : covered[hand() % covered.size()];
            table.PicP_Click(n);
            ++clicks;
            if (flow.leaves.empty()) {
                expectInvariants(table, "after click " + std::to_string(clicks));
            }
        }

        // One outcome, the one the pairs make.
        ASSERT_EQ(flow.leaves, std::vector<NextWindow>{NextWindow::MainMenu});
        ASSERT_EQ(view.overs.size(), 1u);
        const GameOver& over = view.overs.front();
        int total = 0;
        for (int side = 0; side < table.sides(); ++side) {
            EXPECT_EQ(over.scores[static_cast<std::size_t>(side)], view.pairs[side]) << side;
            EXPECT_EQ(table.pairsOf(side), view.pairs[side]) << side;
            total += view.pairs[side];
            if (c.level.empty() || side < c.humans) {
                continue;
            }
        }
        EXPECT_EQ(total, c.board.pairs());
        EXPECT_EQ(over.turns, total + view.misses);
        const int most = *std::max_element(over.scores.begin(), over.scores.end());
        const auto atTop = std::count(over.scores.begin(), over.scores.end(), most);
        std::optional<Cue> expected;
        if (table.sides() == 1) {
            EXPECT_EQ(over.outcome, Outcome::Solo);
            EXPECT_EQ(over.winner, 0);
            expected = Cue::PlayerWins;
        } else if (atTop > 1) {
            EXPECT_EQ(over.outcome, Outcome::Draw);
            EXPECT_EQ(over.winner, -1);
            expected = Cue::Draw;
        } else {
            ASSERT_GE(over.winner, 0);
            EXPECT_EQ(over.scores[static_cast<std::size_t>(over.winner)], most);
            const bool human = table.kindOf(over.winner) == SideKind::Human;
            EXPECT_EQ(over.outcome, human ? Outcome::HumanWins : Outcome::ComputerWins);
            expected = human ? Cue::PlayerWins : Cue::ComputerWins;
        }
        const auto outcomes = std::count_if(cues.played.begin(), cues.played.end(), [](Cue cue) {
            return cue == Cue::PlayerWins || cue == Cue::ComputerWins || cue == Cue::Draw;
        });
        EXPECT_EQ(outcomes, 1);
        EXPECT_EQ(cues.played.back(), *expected);
        // A human's pair and miss have the player's cues, the computer's its own.
        const auto count = [&](Cue cue) {
            return std::count(cues.played.begin(), cues.played.end(), cue);
        };
        const int computerPairs = c.level.empty() ? 0 : view.pairs[c.humans];
        EXPECT_EQ(count(Cue::ComputerPair) + count(Cue::PlayerPair), c.board.pairs() - 1);
        EXPECT_GE(count(Cue::ComputerPair), computerPairs - 1);
        if (c.level.empty()) {
            EXPECT_EQ(count(Cue::ComputerPair) + count(Cue::ComputerMiss), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryTable, ::testing::ValuesIn(everyTable()),
                         [](const auto& info) { return nameOf(info.param); });

// A smaller board deals a choice of the 32 faces, a different one from game to game; each face
// it deals lies on exactly two places.
TEST(SmallerBoards, DealAChoiceOfTheFacesEachOnTwoPlaces) {
    for (const BoardSize board : {board4x4, board6x6}) {
        std::set<std::set<int>> choices;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            ScriptedRandom random(seed);
            CountingCues cues;
            CountingFlow flow;
            GameTable table(random, cues, flow);
            table.setUp({1, true, board});
            table.load();
            std::map<int, int> places; // picture id -> places
            for (int n = 1; n <= table.places(); ++n) {
                EXPECT_TRUE(table.PicP[n].covered());
                ASSERT_FALSE(table.Dublo[n].isBack());
                ++places[table.Dublo[n].id()];
            }
            std::set<int> faces;
            for (const auto& [id, count] : places) {
                EXPECT_EQ(count, 2) << id;
                EXPECT_GE(id, 1);
                EXPECT_LE(id, faceCount);
                faces.insert(Picture::storeEntry(id).artwork());
            }
            EXPECT_EQ(faces.size(), static_cast<std::size_t>(board.pairs()));
            choices.insert(faces);
        }
        EXPECT_GT(choices.size(), 4u) << board.columns;
    }
}

// A source that breaks its word: every third number outside [0, 1) or not a number, the rest
// from a seeded generator, so that a deal and the computer's draws can end.
class WordBreakingRandom final : public RandomSource {
public:
    explicit WordBreakingRandom(double bad) : bad_(bad) {}
    double next() override {
        draws_ = (draws_ + 1) % 3;
        return draws_ == 1 ? bad_ : static_cast<double>(engine_() >> 8) * (1.0 / 16777216.0);
    }
    void reseedFromClock() override {}

private:
    double bad_;
    int draws_ = 0;
    std::mt19937 engine_{7u};
};

// The rules never reach outside the board, whatever the random source returns: every board
// is dealt two of each face, and a game against the peeking computer plays to its end.
TEST(AnyRandomSource, KeepsTheDealAndTheComputerOnTheBoard) {
    for (const double bad : {1.0, 1.75, -0.5, 1e300, std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::infinity()}) {
        for (const BoardSize board : boardSizes) {
            SCOPED_TRACE(std::to_string(board.columns) + " columns, r = " + std::to_string(bad));
            WordBreakingRandom random(bad);
            CountingCues cues;
            CountingFlow flow;
            GameTable table(random, cues, flow);
            table.setUp({1, true, board});
            Difficulty = std::string(level::Profesional);
            table.load();
            std::map<int, int> places; // picture id -> places
            for (int n = 1; n <= table.places(); ++n) {
                ++places[table.Dublo[n].id()];
            }
            ASSERT_EQ(places.size(), static_cast<std::size_t>(board.pairs()));
            for (const auto& [id, count] : places) {
                EXPECT_EQ(count, 2) << id;
            }
            // The player misses and takes a pair by turns; after each miss the computer plays.
            const auto partner = [&table](int first, bool same) {
                for (int n = 1; n <= table.places(); ++n) {
                    if (n != first && table.PicP[n].covered() &&
                        (table.Dublo[n] == table.Dublo[first]) == same) {
                        return n;
                    }
                }
                return 0;
            };
            for (int turn = 0; turn < 4 * table.places() && flow.leaves.empty(); ++turn) {
                int first = 1;
                while (first < table.places() && !table.PicP[first].covered()) {
                    ++first;
                }
                ASSERT_TRUE(table.PicP[first].covered()) << "no card to turn";
                int second = turn % 2 == 0 ? partner(first, false) : 0;
                second = second != 0 ? second : partner(first, true);
                table.PicP_Click(first);
                table.PicP_Click(second);
            }
            EXPECT_EQ(flow.leaves, std::vector<NextWindow>{NextWindow::MainMenu});
            EXPECT_EQ(table.PlayerPairs + table.ComputerPairs, board.pairs());
        }
    }
}

// "Profesional" looks more often as the board empties: on 8 x 8 past 10, 20 and 27 pairs taken,
// on a smaller board at the same shares of its pairs. Each step adds one roll to an attempt.
struct Threshold {
    BoardSize board;
    int taken;
    int rolls;
};

class ProfesionalSteps : public ::testing::TestWithParam<Threshold> {};

TEST_P(ProfesionalSteps, ComeAtTheSameShareOfThePairsTaken) {
    const Threshold& t = GetParam();
    Difficulty = std::string(level::Profesional);
    ScriptedRandom random(3);
    CountingCues cues;
    CountingFlow flow;
    GameTable table(random, cues, flow);
    table.setUp({1, true, t.board});
    table.load();
    table.Hrac = std::to_string(t.taken);
    // Two covered places of different faces for the computer's miss.
    int a = 1;
    int b = 2;
    while (table.Dublo[b] == table.Dublo[a]) {
        ++b;
    }
    for (int i = 0; i < t.rolls; ++i) {
        random.push(0.0); // never a peek
    }
    const auto r = [&](int place) {
        return (place - 1) / static_cast<double>(t.board.places() - 1);
    };
    random.push(r(a));
    random.push(r(b));
    table.PlayerOnTurn = false;
    const int before = random.draws();
    table.PicP_Click(1);
    EXPECT_EQ(cues.played, std::vector<Cue>{Cue::ComputerMiss});
    EXPECT_EQ(random.draws() - before, t.rolls + 2);
    EXPECT_EQ(random.scriptedLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shares, ProfesionalSteps,
                         ::testing::Values(Threshold{board8x8, 10, 1}, Threshold{board8x8, 11, 2},
                                           Threshold{board8x8, 20, 2}, Threshold{board8x8, 21, 3},
                                           Threshold{board8x8, 27, 3}, Threshold{board8x8, 28, 4},
                                           Threshold{board6x6, 5, 1}, Threshold{board6x6, 6, 2},
                                           Threshold{board6x6, 11, 2}, Threshold{board6x6, 12, 3},
                                           Threshold{board6x6, 15, 3}, Threshold{board6x6, 16, 4},
                                           Threshold{board4x4, 2, 1}, Threshold{board4x4, 3, 2},
                                           Threshold{board4x4, 5, 2}, Threshold{board4x4, 6, 3},
                                           Threshold{board4x4, 7, 4}),
                         [](const auto& info) {
                             return std::to_string(info.param.board.columns) + "x" +
                                    std::to_string(info.param.board.rows) + "_" +
                                    std::to_string(info.param.taken) + "Taken";
                         });

} // namespace
} // namespace dublo::test
