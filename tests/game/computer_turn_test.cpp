// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The computer's turn at the three levels: drawing and the acceptance test, runs of
// pairs, the miss, reseeding, the peek search and the rolls that call for it.

#include "table_rig.h"

#include "game/cues.h"
#include "game/difficulty.h"

#include <gtest/gtest.h>

namespace dublo::test {
namespace {

using Cues = std::vector<Cue>;

class ComputerTurnBase : public ::testing::Test {
protected:
    void start(std::string_view levelText) {
        Difficulty = std::string(levelText);
        rig.load(); // face k on places 2k - 1 and 2k
        rig.log.clear();
    }
    // The player turns a and b, two different faces; returns the draws made so far.
    int playerMisses(int a, int b) {
        const int before = rig.random.draws();
        table.PicP_Click(a);
        table.PicP_Click(b);
        return before;
    }
    const Snapshot& firstComputerCue() const {
        for (const auto& event : rig.log.events()) {
            if (event.kind == EventKind::Cue && event.cue != Cue::PlayerMiss) {
                return event.board;
            }
        }
        ADD_FAILURE() << "the computer played no cue";
        static const Snapshot none;
        return none;
    }
    // No card that has left the board is ever turned face up, every pair cue is heard
    // over one face shown twice and every miss cue over two different faces.
    void expectHonestTurns() const {
        std::array<Picture, placeCount + 1> shown{}; // all backs, as after a load
        for (const auto& event : rig.log.events()) {
            if (event.kind == EventKind::PlaceChanged) {
                const Place& place = event.board.at(event.place);
                const Picture before = shown[static_cast<std::size_t>(event.place)];
                if (before.isBack() && !place.picture.isBack()) {
                    EXPECT_TRUE(place.visible) << "removed place " << event.place << " turned";
                }
                shown[static_cast<std::size_t>(event.place)] = place.picture;
            }
            if (event.kind == EventKind::Cue &&
                (event.cue == Cue::ComputerPair || event.cue == Cue::ComputerMiss)) {
                const auto up = event.board.faceUpPlaces();
                ASSERT_EQ(up.size(), 2u) << event.cue;
                const bool same = event.board.at(up[0]).picture == event.board.at(up[1]).picture;
                EXPECT_EQ(same, event.cue == Cue::ComputerPair) << event.cue;
            }
        }
    }

    TableRig rig;
    GameTable& table = rig.table;
};

class EveryLevel : public ComputerTurnBase, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { start(GetParam()); }
    bool reseedsPerTurn() const { return Difficulty != level::Amater; }
};

TEST_P(EveryLevel, RunOfPairsEachHeardBeforeTheNextDrawThenAMissCoversEverything) {
    const std::string_view levelText = GetParam();
    scriptPlainAttempt(rig.random, levelText, 0, 5, 6); // face 3
    scriptPlainAttempt(rig.random, levelText, 1, 8, 7); // face 4
    scriptRolls(rig.random, levelText, 2, 0);
    // Rejected by the acceptance test and drawn again, both places, without a new roll.
    rig.random.pushPlaces({5, 9});  // the first has left the board
    rig.random.pushPlaces({9, 8});  // the second has left the board
    rig.random.pushPlaces({9, 9});  // the same place twice
    rig.random.pushPlaces({9, 11}); // faces 5 and 6: a miss
    const int turnStart = playerMisses(1, 3);

    EXPECT_EQ(rig.log.cues(),
              (Cues{Cue::PlayerMiss, Cue::ComputerPair, Cue::ComputerPair, Cue::ComputerMiss}));
    const auto pairs = rig.log.cueEvents(Cue::ComputerPair);
    ASSERT_EQ(pairs.size(), 2u);
    const int rolls = levelText == level::Amater ? 0 : 1;
    EXPECT_EQ(pairs[0]->board.faceUpPlaces(), (std::vector<int>{5, 6}));
    EXPECT_EQ(pairs[0]->board.poc, "0");
    EXPECT_EQ(pairs[0]->board.computerPairs, 1);
    EXPECT_EQ(pairs[0]->board.pairsFound, 1);
    EXPECT_EQ(pairs[0]->board.draws, turnStart + rolls + 2); // heard before the next draw
    EXPECT_EQ(pairs[1]->board.faceUpPlaces(), (std::vector<int>{7, 8}));
    EXPECT_EQ(pairs[1]->board.poc, "1");
    EXPECT_TRUE(pairs[1]->board.removed(5) && pairs[1]->board.removed(6));
    EXPECT_EQ(pairs[1]->board.computerPick, std::pair(8, 7));

    const auto misses = rig.log.cueEvents(Cue::ComputerMiss);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0]->board.faceUpPlaces(), (std::vector<int>{9, 11}));
    EXPECT_EQ(misses[0]->board.poc, "2");
    EXPECT_FALSE(misses[0]->board.playerOnTurn);
    for (const auto* cueEvent : {pairs[0], pairs[1], misses[0]}) {
        const auto index = static_cast<std::size_t>(cueEvent - rig.log.events().data());
        EXPECT_EQ(rig.log.events()[index - 1].kind, EventKind::Told);
    }

    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_EQ(table.ClickNo, 1);
    EXPECT_TRUE(snapshotOf(table, nullptr).allCovered());
    EXPECT_EQ(snapshotOf(table, nullptr).removedCount(), 4);
    EXPECT_EQ(table.ComputerPairs, 2);
    EXPECT_EQ(table.PairsFound, 2);
    EXPECT_EQ(table.Poc, "2");
    EXPECT_EQ(table.computer().ComputerPick[1], 9);
    EXPECT_EQ(table.computer().ComputerPick[2], 11);
    EXPECT_EQ(rig.random.scriptedLeft(), 0u);
    EXPECT_EQ(rig.random.fallbackDraws(), 0);
    expectHonestTurns();

    // Reseeded at the start of the turn, before its first roll, and only then.
    const std::vector<int> expected =
        reseedsPerTurn() ? std::vector<int>{0, turnStart} : std::vector<int>{0};
    EXPECT_EQ(rig.random.drawsAtReseed(), expected);

    // The next turn reseeds once more at the two upper levels.
    scriptPlainAttempt(rig.random, levelText, 2, 13, 15);
    const int secondTurn = playerMisses(17, 19);
    EXPECT_EQ(rig.log.cues().back(), Cue::ComputerMiss);
    EXPECT_EQ(table.computer().ComputerPick[1], 13);
    if (reseedsPerTurn()) {
        EXPECT_EQ(rig.random.drawsAtReseed(), (std::vector<int>{0, turnStart, secondTurn}));
    } else {
        EXPECT_EQ(rig.random.reseeds(), 1);
    }
}

TEST_P(EveryLevel, LongSearchAfterAPairFindsTheLastPairAndNeverARemovedPlace) {
    const std::string_view levelText = GetParam();
    const Layout layout = neighbourLayout();
    setTaken(table, layout, 15, 15); // faces 31 and 32 left, on 61..64
    scriptPlainAttempt(rig.random, levelText, 30, 62, 61);
    // Then the fallback draws on until it meets 63 and 64, however long it takes.
    playerMisses(61, 63);

    EXPECT_EQ(rig.log.cues(), (Cues{Cue::PlayerMiss, Cue::ComputerPair, Cue::ComputerWins}));
    const auto last = rig.log.cueEvents(Cue::ComputerWins);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]->board.faceUpPlaces(), (std::vector<int>{63, 64}));
    EXPECT_GT(rig.random.fallbackDraws(), 20); // one attempt in ~2000 meets both
    EXPECT_EQ(std::min(table.computer().ComputerPick[1], table.computer().ComputerPick[2]), 63);
    EXPECT_EQ(std::max(table.computer().ComputerPick[1], table.computer().ComputerPick[2]), 64);
    EXPECT_EQ(table.ComputerPairs, 17);
    expectHonestTurns();
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Values("Amater", "Pokrocily", "Profesional"));

// The peek search at the two levels that have one.
class Peeking : public ComputerTurnBase, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { start(GetParam()); }
};

TEST_P(Peeking, SearchesOnUntilTwoPlacesOnTheBoardHoldOneFaceAndNeverMisses) {
    const std::string_view levelText = GetParam();
    setTaken(table, neighbourLayout(), 1, 1); // faces 1 and 2 gone: places 1..4
    scriptRolls(rig.random, levelText, 2, 1); // peek
    rig.random.pushPlaces({1, 2});            // one face, but off the board
    rig.random.pushPlaces({3, 2});            // off the board, different faces
    rig.random.pushPlaces({9, 9});            // the same place twice
    rig.random.pushPlaces({5, 7});  // on the board, different faces: a plain draw takes it
    rig.random.pushPlaces({10, 9}); // face 5
    scriptPlainAttempt(rig.random, levelText, 3, 11, 13);
    const int turnStart = playerMisses(5, 7);

    EXPECT_EQ(rig.log.cues(), (Cues{Cue::PlayerMiss, Cue::ComputerPair, Cue::ComputerMiss}));
    const Snapshot& pair = firstComputerCue();
    EXPECT_EQ(pair.faceUpPlaces(), (std::vector<int>{9, 10}));
    EXPECT_EQ(pair.computerPick, std::pair(10, 9));
    EXPECT_EQ(pair.draws, turnStart + 1 + 10);
    EXPECT_EQ(table.computer().ComputerPick[1], 11);
    EXPECT_EQ(rig.random.scriptedLeft(), 0u);
    EXPECT_EQ(rig.random.fallbackDraws(), 0);
    expectHonestTurns();
}

// Whole turns drawn by the fallback generator, peeks and plain draws mixed, while the
// board empties.
TEST_P(Peeking, WholeTurnsNeverTurnARemovedPlace) {
    for (int turn = 0; turn < 40 && table.PlayerOnTurn; ++turn) {
        // The player misses on the first two covered places of different faces.
        int a = 0;
        int b = 0;
        for (int n = 1; n <= placeCount && b == 0; ++n) {
            if (!table.PicP[n].covered()) {
                continue;
            }
            if (a == 0) {
                a = n;
            } else if (table.Dublo[n] != table.Dublo[a]) {
                b = n;
            }
        }
        if (b == 0) {
            break;
        }
        playerMisses(a, b);
    }
    EXPECT_GT(table.ComputerPairs, 0);
    expectHonestTurns();
}

INSTANTIATE_TEST_SUITE_P(Levels, Peeking, ::testing::Values("Pokrocily", "Profesional"));

// The first attempt of a turn on a board with `taken` pairs gone (faces 1..taken), with
// the given rolls. Script: a plain attempt would turn 57 and 61 (faces 29 and 31, a
// miss); a peek passes them by and takes 61 and 62 (face 31), after which a plain
// attempt misses on 58 and 60. Returns whether the attempt peeked.
struct FirstAttempt {
    bool peeked;
    int randomNumbersUsed; // before the first computer cue
};

class Rolls : public ComputerTurnBase {
protected:
    FirstAttempt runFirstAttempt(const std::vector<double>& rolls, int takenAfterPeek) {
        for (const double r : rolls) {
            rig.random.push(r);
        }
        rig.random.pushPlaces({57, 61, 61, 62});
        scriptRolls(rig.random, Difficulty, takenAfterPeek, 0);
        rig.random.pushPlaces({58, 60});
        const int turnStart = playerMisses(57, 59);

        const Cues cues = rig.log.cues();
        const bool peeked = cues == Cues{Cue::PlayerMiss, Cue::ComputerPair, Cue::ComputerMiss};
        const bool plain = cues == Cues{Cue::PlayerMiss, Cue::ComputerMiss};
        EXPECT_TRUE(peeked || plain) << ::testing::PrintToString(cues);
        const Snapshot& first = firstComputerCue();
        EXPECT_EQ(first.faceUpPlaces(),
                  peeked ? (std::vector<int>{61, 62}) : (std::vector<int>{57, 61}));
        expectHonestTurns();
        return {peeked, first.draws - turnStart};
    }
};

struct PokrocilyRoll {
    double r;
    bool peeks;
};

class PokrocilyRolls : public Rolls, public ::testing::WithParamInterface<PokrocilyRoll> {
protected:
    void SetUp() override { start(level::Pokrocily); }
};

TEST_P(PokrocilyRolls, OnlyARollOfOnePeeks) {
    const FirstAttempt attempt = runFirstAttempt({GetParam().r}, 1);
    EXPECT_EQ(attempt.peeked, GetParam().peeks);
    EXPECT_EQ(attempt.randomNumbersUsed, GetParam().peeks ? 1 + 4 : 1 + 2);
}

INSTANTIATE_TEST_SUITE_P(Values, PokrocilyRolls,
                         ::testing::Values(PokrocilyRoll{rollR(0, 7), false},
                                           PokrocilyRoll{rollR(1, 7), true},
                                           PokrocilyRoll{rollR(2, 7), false},
                                           PokrocilyRoll{rollR(6, 7), false},
                                           PokrocilyRoll{rollR(7, 7), false},
                                           PokrocilyRoll{0.5, false},            // 3.5 rounds to 4
                                           PokrocilyRoll{0.5 / 7 + 1e-9, true},  // just above 0.5
                                           PokrocilyRoll{0.5 / 7 - 1e-9, false}, // just below 0.5
                                           PokrocilyRoll{1.5 / 7 - 1e-9, true},  // just below 1.5
                                           PokrocilyRoll{1.5 / 7 + 1e-9, false})); // just above 1.5

struct ProfesionalRoll {
    int taken; // pairs gone, split between the two labels
    std::vector<double> rolls;
    bool peeks;
};

void PrintTo(const ProfesionalRoll& c, std::ostream* os) {
    *os << c.taken << " taken, " << ::testing::PrintToString(c.rolls);
}

class ProfesionalRolls : public Rolls, public ::testing::WithParamInterface<ProfesionalRoll> {
protected:
    void SetUp() override { start(level::Profesional); }
};

TEST_P(ProfesionalRolls, PairsTakenDecideHowManyRollsAndOnlyTheLastCounts) {
    const ProfesionalRoll& c = GetParam();
    const int computer = c.taken / 2;
    const int player = c.taken - computer;
    setTaken(table, neighbourLayout(), player, computer);
    table.computer().ComputerScoreShown = 99;
    table.computer().PlayerScoreShown = 99;

    const FirstAttempt attempt = runFirstAttempt(c.rolls, c.taken + 1);

    EXPECT_EQ(attempt.peeked, c.peeks);
    EXPECT_EQ(attempt.randomNumbersUsed, static_cast<int>(c.rolls.size()) + (c.peeks ? 4 : 2));
    EXPECT_EQ(table.computer().ComputerScoreShown, computer + (c.peeks ? 1 : 0));
    EXPECT_EQ(table.computer().PlayerScoreShown, player);
}

constexpr double aboveHalf = 0.5 + 1.0 / 16777216.0;
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ProfesionalRolls,
    ::testing::Values(
        ProfesionalRoll{0, {rollR(1, 4)}, true}, ProfesionalRoll{0, {rollR(0, 4)}, false},
        ProfesionalRoll{10, {rollR(1, 4)}, true}, ProfesionalRoll{10, {rollR(2, 4)}, false},
        ProfesionalRoll{10, {rollR(4, 4)}, false}, ProfesionalRoll{10, {0.375}, false},
        ProfesionalRoll{11, {rollR(1, 4), rollR(0, 3)}, false},
        ProfesionalRoll{11, {rollR(0, 4), rollR(1, 3)}, true},
        ProfesionalRoll{11, {rollR(0, 4), 0.5}, false}, // 1.5 rounds to 2
        ProfesionalRoll{20, {rollR(3, 4), rollR(1, 3)}, true},
        ProfesionalRoll{20, {rollR(1, 4), rollR(3, 3)}, false},
        ProfesionalRoll{21, {rollR(0, 4), rollR(0, 3), rollR(1, 2)}, true},
        ProfesionalRoll{21, {rollR(1, 4), rollR(1, 3), rollR(0, 2)}, false},
        ProfesionalRoll{21, {rollR(1, 4), rollR(1, 3), rollR(2, 2)}, false},
        ProfesionalRoll{27, {rollR(0, 4), rollR(0, 3), rollR(1, 2)}, true},
        ProfesionalRoll{28, {rollR(0, 4), rollR(0, 3), rollR(0, 2), largestR}, true},
        ProfesionalRoll{28, {rollR(1, 4), rollR(1, 3), rollR(1, 2), 0.5}, false},
        ProfesionalRoll{28, {rollR(1, 4), rollR(1, 3), rollR(1, 2), aboveHalf}, true}));

class ProfesionalLabels : public Rolls {
protected:
    void SetUp() override { start(level::Profesional); }
};

// Labels that sum to 11 while the counters say otherwise, or that do not read: the
// attempt rolls r * 4 and then r * 3, and only the second roll (0) counts.
struct LabelCase {
    const char* name;
    const char* hrac;
    const char* poc;
    int computerShownBefore; // left from an earlier game
    int computerShown;
    int playerShown;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelReadings : public ProfesionalLabels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelReadings, TheSumComesFromWhatTheCaptionsRead) {
    const LabelCase& c = GetParam();
    table.Hrac = c.hrac; // the counters say no pair is taken
    table.Poc = c.poc;
    table.computer().ComputerScoreShown = static_cast<std::int16_t>(c.computerShownBefore);
    const FirstAttempt attempt = runFirstAttempt({rollR(1, 4), rollR(0, 3)}, 11);
    EXPECT_FALSE(attempt.peeked);
    EXPECT_EQ(attempt.randomNumbersUsed, 4);
    EXPECT_EQ(table.computer().ComputerScoreShown, c.computerShown);
    EXPECT_EQ(table.computer().PlayerScoreShown, c.playerShown);
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelReadings,
                         ::testing::Values(LabelCase{"CaptionsNotCounters", "6", "5", 0, 5, 6},
                                           LabelCase{"UnreadableKeepsItsVariable", "0", "x", 11, 11,
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfesionalLabels, APairThatBringsTheSumTo11MakesTheNextAttemptRollThreeWays) {
    setTaken(table, neighbourLayout(), 5, 5);
    rig.random.push(rollR(1, 4));                // 10 taken: one roll, a peek
    rig.random.pushPlaces({61, 62});             // face 31
    rig.random.push({rollR(1, 4), rollR(0, 3)}); // 11 taken: the second roll counts
    rig.random.pushPlaces({57, 63});             // plain: a miss
    playerMisses(57, 59);

    EXPECT_EQ(rig.log.cues(), (Cues{Cue::PlayerMiss, Cue::ComputerPair, Cue::ComputerMiss}));
    EXPECT_EQ(rig.log.cueEvents(Cue::ComputerMiss)[0]->board.faceUpPlaces(),
              (std::vector<int>{57, 63}));
    EXPECT_EQ(table.computer().ComputerScoreShown, 6);
    EXPECT_EQ(rig.random.scriptedLeft(), 0u);
    EXPECT_EQ(rig.random.fallbackDraws(), 0);
}

TEST_F(ProfesionalLabels, AreNotReadWhileThePlayerIsOnTurn) {
    table.computer().ComputerScoreShown = 77;
    table.computer().PlayerScoreShown = 88;
    table.PicP_Click(1);
    table.PicP_Click(2); // a pair: the player goes on
    table.PicP_Click(3);
    EXPECT_EQ(table.computer().ComputerScoreShown, 77);
    EXPECT_EQ(table.computer().PlayerScoreShown, 88);
    EXPECT_EQ(rig.random.draws(), 64);
}

TEST_F(ComputerTurnBase, PokrocilyReadsNoLabels) {
    start(level::Pokrocily);
    table.computer().ComputerScoreShown = 77;
    table.computer().PlayerScoreShown = 88;
    rig.random.push(rollR(0, 7));
    rig.random.pushPlaces({5, 7});
    playerMisses(1, 3);
    EXPECT_EQ(rig.log.cues(), (Cues{Cue::PlayerMiss, Cue::ComputerMiss}));
    EXPECT_EQ(table.computer().ComputerScoreShown, 77);
    EXPECT_EQ(table.computer().PlayerScoreShown, 88);
}

} // namespace
} // namespace dublo::test
