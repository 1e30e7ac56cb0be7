// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The player's part of a click, the score captions, Escape, and a level text that no
// computer section answers to.

#include "table_rig.h"

#include "game/cues.h"
#include "game/difficulty.h"

#include <gtest/gtest.h>

namespace dublo::test {
namespace {

using Cues = std::vector<Cue>;

// Each test starts at level Amater on a freshly loaded board where twins lie side by side, with an
// empty log and the generator's draw count noted. What the log and the counter show later
// therefore comes from the test's own clicks, and an unchanged count means that the computer
// picked nothing.
class PlayerTurn : public ::testing::Test {
protected:
    void SetUp() override {
        Difficulty = std::string(level::Amater);
        rig.load(); // face k on places 2k - 1 and 2k
        rig.log.clear();
        // Taken after the deal, so that numbers drawn while loading are not mistaken for a
        // computer's turn.
        drawsAfterLoad = rig.random.draws();
    }
    bool computerDrewNothing() const { return rig.random.draws() == drawsAfterLoad; }

    TableRig rig;
    // Refers into rig, so rig has to stay declared above it: members are initialised in the order
    // of declaration.
    GameTable& table = rig.table;
    int drawsAfterLoad = 0;
};

TEST_F(PlayerTurn, FirstCardTurnsFaceUpWithoutASound) {
    table.PicP_Click(9);

    EXPECT_EQ(table.PicP[9].picture, table.Dublo[9]);
    EXPECT_EQ(table.ClickNo, 2);
    EXPECT_EQ(table.PlayerPick[1], 9);
    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_TRUE(rig.log.cues().empty());
    // One event in all: the reveal tells of place 9 alone, with no caption change and no other
    // place touched.
    ASSERT_EQ(rig.log.events().size(), 1u);
    EXPECT_EQ(rig.log.events()[0].kind, EventKind::PlaceChanged);
    EXPECT_EQ(rig.log.events()[0].place, 9);
    EXPECT_TRUE(computerDrewNothing());
}

// The click on firstCard sets the scene and is allowed to work; click is the one that must have no
// effect.
struct IgnoredClick {
    const char* name;
    int firstCard; // 0: none
    int click;
};

void PrintTo(const IgnoredClick& c, std::ostream* os) {
    *os << c.name;
}

class IgnoredClicks : public PlayerTurn, public ::testing::WithParamInterface<IgnoredClick> {};

TEST_P(IgnoredClicks, ChangeNothingAndWakeNoComputer) {
    setTaken(table, neighbourLayout(), 1, 0); // places 1 and 2 removed
    if (GetParam().firstCard != 0) {
        table.PicP_Click(GetParam().firstCard);
    }
    // The snapshot follows the first card's click, so that card's reveal is part of the state to
    // be kept.
    const Snapshot before = snapshotOf(table, &rig.random);
    rig.log.clear();

    table.PicP_Click(GetParam().click);

    const Snapshot after = snapshotOf(table, &rig.random);
    EXPECT_TRUE(rig.log.events().empty());
    // Place by place, so a failure names the place that changed.
    for (int n = 1; n <= placeCount; ++n) {
        EXPECT_EQ(after.at(n).visible, before.at(n).visible) << n;
        EXPECT_EQ(after.at(n).picture, before.at(n).picture) << n;
    }
    EXPECT_EQ(after.clickNo, before.clickNo);
    EXPECT_EQ(after.hrac, before.hrac);
    EXPECT_TRUE(after.playerOnTurn);
    EXPECT_TRUE(computerDrewNothing());
}

// With 1 and 2 removed and, where asked for, 5 face up, the cases cover a card already up, an
// empty place as first and as second card, and the numbers just outside 1..64.
INSTANTIATE_TEST_SUITE_P(Clicks, IgnoredClicks,
                         ::testing::Values(IgnoredClick{"FaceUpFirstCardAgain", 5, 5},
                                           IgnoredClick{"RemovedPlace", 0, 1},
                                           IgnoredClick{"RemovedPlaceAsSecondCard", 5, 2},
                                           IgnoredClick{"PlaceZero", 5, 0},
                                           IgnoredClick{"Place65", 0, 65}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each event carries a snapshot of the board at its moment, so the order of the steps is checked
// through indexes counted from the cue.
TEST_F(PlayerTurn, PairIsHeardWithBothCardsUpThenScoredAndRemovedAndThePlayerGoesOn) {
    table.PicP_Click(7);
    table.PicP_Click(8);

    const auto& events = rig.log.events();
    const auto yes = rig.log.find([](const Event& e) { return e.kind == EventKind::Cue; });
    // The index must be above 0 because the event before the cue is read below.
    ASSERT_TRUE(yes && *yes > 0);
    const Event& cueEvent = events[*yes];
    EXPECT_EQ(cueEvent.cue, Cue::PlayerPair);
    EXPECT_EQ(events[*yes - 1].kind, EventKind::Told);
    EXPECT_EQ(cueEvent.board.faceUpPlaces(), (std::vector<int>{7, 8}));
    // While the sound plays the counters already hold the pair, but the caption still shows the
    // old score; it rises only afterwards.
    EXPECT_EQ(cueEvent.board.hrac, "0");
    EXPECT_EQ(cueEvent.board.pairsFound, 1);
    EXPECT_EQ(cueEvent.board.playerPairs, 1);
    // After the cue the pair is taken, told as one fact: the caption risen, both cards gone.
    ASSERT_EQ(events.size(), *yes + 4);
    EXPECT_EQ(events[*yes + 1].kind, EventKind::CaptionsChanged);
    EXPECT_EQ(events[*yes + 1].board.hrac, "1");
    EXPECT_EQ(events[*yes + 2].place, 7);
    EXPECT_TRUE(events[*yes + 2].board.removed(7));
    // Already true at the event for place 7: both cards are gone before either change is told.
    EXPECT_TRUE(events[*yes + 2].board.removed(8));
    EXPECT_EQ(events[*yes + 3].place, 8);

    EXPECT_EQ(rig.log.cues(), Cues{Cue::PlayerPair});
    EXPECT_EQ(table.Hrac, "1");
    EXPECT_EQ(table.ClickNo, 1);
    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_EQ(table.ComputerPairs, 0);
    EXPECT_TRUE(computerDrewNothing());
}

TEST_F(PlayerTurn, RunOfPairsAddsOneAndRemovesTwoEachTime) {
    for (int face = 1; face <= 5; ++face) {
        // The higher place goes first, so PlayerPick is seen to keep the order of the clicks and
        // not of the places. Face 3, for example, is clicked as 6 then 5, and six places are gone
        // after it.
        table.PicP_Click(2 * face);
        table.PicP_Click(2 * face - 1);
        EXPECT_EQ(table.PairsFound, face);
        EXPECT_EQ(table.PlayerPairs, face);
        EXPECT_EQ(table.Hrac, std::to_string(face));
        EXPECT_EQ(snapshotOf(table, nullptr).removedCount(), 2 * face);
        EXPECT_EQ(table.PlayerPick[1], 2 * face);
        EXPECT_EQ(table.PlayerPick[2], 2 * face - 1);
    }
    EXPECT_EQ(rig.log.cues(), Cues(5, Cue::PlayerPair));
    EXPECT_TRUE(computerDrewNothing());
}

TEST_F(PlayerTurn, MissIsHeardWithBothCardsUpThenEveryCardIsCoveredBeforeTheComputerTurns) {
    // Place 11 carries face 6 and place 13 face 7, so the computer's turn ends after one attempt
    // and comes back to the player.
    rig.random.pushPlaces({11, 13}); // the computer misses too
    table.PicP_Click(1);
    table.PicP_Click(3);

    EXPECT_EQ(rig.log.cues(), (Cues{Cue::PlayerMiss, Cue::ComputerMiss}));
    const auto& events = rig.log.events();
    const auto no = rig.log.find(
        [](const Event& e) { return e.kind == EventKind::Cue && e.cue == Cue::PlayerMiss; });
    ASSERT_TRUE(no && *no > 0);
    EXPECT_EQ(events[*no - 1].kind, EventKind::Told);
    EXPECT_EQ(events[*no].board.faceUpPlaces(), (std::vector<int>{1, 3}));
    // The click count and the turn are still the player's during the sound; both change only after
    // it.
    EXPECT_EQ(events[*no].board.clickNo, 2);
    EXPECT_TRUE(events[*no].board.playerOnTurn);

    // The computer's first card comes up on a board where it is the only one.
    const auto firstReveal = rig.log.find(
        [](const Event& e) {
            // Covering a place is also a PlaceChanged event, but its picture is then the back, so
            // this finds the first real reveal after the miss.
            return e.kind == EventKind::PlaceChanged && !e.board.at(e.place).picture.isBack();
        },
        *no + 1);
    ASSERT_TRUE(firstReveal);
    const Snapshot& board = events[*firstReveal].board;
    EXPECT_EQ(board.faceUpPlaces(), std::vector<int>{11});
    EXPECT_FALSE(board.playerOnTurn);
    EXPECT_EQ(board.clickNo, 1);
    // Counts the events strictly between the two: with the cue at index 3, the reveal would be at
    // 68, and 68 - 3 - 1 = 64.
    EXPECT_EQ(*firstReveal - *no - 1, 64u); // every place was covered in between

    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_EQ(table.ClickNo, 1);
    // The computer's attempt on 11 and 13 leaves the player's last picks as they were.
    EXPECT_EQ(table.PlayerPick[1], 1);
    EXPECT_EQ(table.PlayerPick[2], 3);
    EXPECT_TRUE(snapshotOf(table, nullptr).allCovered());
    EXPECT_EQ(table.PairsFound, 0);
}

struct CaptionCase {
    const char* before;
    const char* after;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" -> \"" << c.after << '"';
}

// A pair of either side raises that side's label; the player's pair is turned by the
// player, the computer's right after the player's miss on 1 and 3.
struct Side {
    const char* name;
    // Pointers to members let one test body read and write either side's label and counter.
    std::string GameTable::*label;
    std::int16_t GameTable::*pairs;
    std::pair<int, int> pair;
    Cue lastCue;
};

void PrintTo(const Side& side, std::ostream* os) {
    *os << side.name;
}

const Side playerSide{"player", &GameTable::Hrac, &GameTable::PlayerPairs, {3, 4}, Cue::PlayerPair};
// The last cue is a miss because a pair keeps the computer on turn: it goes on until its second
// attempt fails.
const Side computerSide{
    "computer", &GameTable::Poc, &GameTable::ComputerPairs, {5, 6}, Cue::ComputerMiss};

class ScoreCaptions : public PlayerTurn,
                      public ::testing::WithParamInterface<std::tuple<Side, CaptionCase>> {};

TEST_P(ScoreCaptions, APairRaisesItsSidesLabelByArithmeticOrLeavesItsTextAndGoesOn) {
    const auto& [side, caption] = GetParam();
    // Only the text is planted; the pair counter still starts at 0. From "99" the label goes to
    // "100" while the counter reads 1, so the label is raised from its own text.
    table.*side.label = caption.before;
    if (side.label == &GameTable::Hrac) {
        table.PicP_Click(side.pair.first);
        table.PicP_Click(side.pair.second);
    } else {
        // Places 5 and 6 share face 3, while 7 and 9 carry faces 4 and 5.
        rig.random.pushPlaces({side.pair.first, side.pair.second, 7, 9}); // a pair, then a miss
        table.PicP_Click(1);
        table.PicP_Click(3);
    }

    EXPECT_EQ(table.*side.label, caption.after);
    EXPECT_FALSE(table.PicP[side.pair.first].visible);
    EXPECT_FALSE(table.PicP[side.pair.second].visible);
    EXPECT_EQ(rig.log.cues().back(), side.lastCue);
    EXPECT_EQ(table.ClickNo, 1);
    EXPECT_EQ(table.*side.pairs, 1);
}

// Seven texts for each of two sides. Text that is not wholly a number stays as it is, and
// 2147483647 rises past the 32-bit limit without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScoreCaptions,
    ::testing::Combine(::testing::Values(playerSide, computerSide),
                       ::testing::Values(CaptionCase{"0", "1"}, CaptionCase{"9", "10"},
                                         CaptionCase{"99", "100"}, CaptionCase{"x", "x"},
                                         CaptionCase{"", ""}, CaptionCase{"1x", "1x"},
                                         CaptionCase{"2147483647", "2147483648"})));

struct KeyCase {
    int keyCode;
    int shift;
    bool leaves;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key " << c.keyCode << " shift " << c.shift;
}

class Keys : public PlayerTurn, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, OnlyEscapeLeavesForTheLevelWindowSilentlyAndChangesNothing) {
    // Uneven scores, so that a mix-up of the two sides would show in the checks at the end.
    setTaken(table, neighbourLayout(), 2, 1);
    table.PicP_Click(9); // the first card is face up
    rig.log.clear();

    table.PicP_KeyDown(9, GetParam().keyCode, GetParam().shift);

    if (GetParam().leaves) {
        // The request to leave is the only event, so no sound, caption or card goes with it.
        ASSERT_EQ(rig.log.events().size(), 1u);
        EXPECT_EQ(rig.log.leaves(), std::vector<NextWindow>{NextWindow::LevelWindow});
    } else {
        EXPECT_TRUE(rig.log.events().empty());
    }
    EXPECT_EQ(table.ClickNo, 2);
    EXPECT_EQ(table.PicP[9].picture, table.Dublo[9]);
    EXPECT_EQ(table.PairsFound, 3);
    EXPECT_EQ(table.PlayerPairs, 2);
    EXPECT_EQ(table.ComputerPairs, 1);
    EXPECT_EQ(table.Hrac, "2");
    EXPECT_EQ(table.Poc, "1");
    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_TRUE(computerDrewNothing());
}

// Escape leaves with either shift value. 26 and 28 are its neighbours, and 155 is 27 + 128, which
// would pass if only the low seven bits were compared.
INSTANTIATE_TEST_SUITE_P(KeyCodes, Keys,
                         ::testing::Values(KeyCase{27, 0, true}, KeyCase{27, 1, true},
                                           KeyCase{13, 0, false}, KeyCase{32, 0, false},
                                           KeyCase{26, 0, false}, KeyCase{28, 0, false},
                                           KeyCase{0, 0, false}, KeyCase{155, 0, false}));

class UnknownLevel : public PlayerTurn, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PlayerTurn::SetUp();
        // Set after the base set-up, so the board is loaded under a known level and only the
        // answer to the miss meets the unknown text.
        Difficulty = GetParam();
    }
};

TEST_P(UnknownLevel, NoComputerAnswersTheMissAndNoLabelIsRead) {
    // Marker values: a computer's turn that read the labels would overwrite them.
    table.computer().ComputerScoreShown = 77;
    table.computer().PlayerScoreShown = 88;
    table.PicP_Click(1);
    table.PicP_Click(3);

    EXPECT_EQ(rig.log.cues(), Cues{Cue::PlayerMiss});
    EXPECT_FALSE(table.PlayerOnTurn);
    EXPECT_EQ(table.ClickNo, 1);
    EXPECT_TRUE(snapshotOf(table, nullptr).allCovered());
    EXPECT_TRUE(computerDrewNothing());
    // A turn at either of the two higher levels would have added a second reseed.
    EXPECT_EQ(rig.random.reseeds(), 1);
    EXPECT_EQ(table.computer().ComputerScoreShown, 77);
    EXPECT_EQ(table.computer().PlayerScoreShown, 88);

    // With the turn passed and nobody to take it, clicks find the guard closed.
    rig.log.clear();
    // Place 5 is covered and would turn up in a normal game; here PlayerOnTurn is still false, so
    // the click is dropped.
    table.PicP_Click(5);
    EXPECT_TRUE(rig.log.events().empty());
    EXPECT_TRUE(computerDrewNothing());
}

// Near misses of the real names, by case, a trailing space, an accent or a line break: the level
// text has to match exactly.
INSTANTIATE_TEST_SUITE_P(Texts, UnknownLevel,
                         ::testing::Values("amater", "", "AMATER", "Pokrocily ", "pokrocily",
                                           "Profesionál", "Profesional\n"));

} // namespace
} // namespace dublo::test
