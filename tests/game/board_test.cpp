// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The board: the load and its reset, the deal, the random place, same face by
// identity, covering every card, and a second game in the same table.

#include "table_rig.h"

#include "game/cues.h"
#include "game/difficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace dublo::test {
namespace {

// A layout that is nothing like reading order: the places 1..64 shuffled with a fixed
// seed, faces taking them two at a time.
Layout shuffledLayout(std::uint32_t seed) {
    std::array<int, placeCount> places{};
    std::iota(places.begin(), places.end(), 1);
    std::shuffle(places.begin(), places.end(), std::mt19937(seed));
    Layout layout{};
    for (std::size_t face = 0; face < layout.size(); ++face) {
        layout[face] = {places[2 * face], places[2 * face + 1]};
    }
    return layout;
}

void expectDealtAs(const GameTable& table, const Layout& layout) {
    for (int face = 1; face <= pairCount; ++face) {
        const auto& [a, b] = layout[static_cast<std::size_t>(face - 1)];
        EXPECT_EQ(table.Dublo[a], Picture::storeEntry(face)) << "face " << face << " at " << a;
        EXPECT_EQ(table.Dublo[b], Picture::storeEntry(face)) << "face " << face << " at " << b;
    }
}

void expectFreshBoard(const GameTable& table) {
    for (int n = 1; n <= placeCount; ++n) {
        EXPECT_TRUE(table.PicP[n].visible) << n;
        EXPECT_TRUE(table.PicP[n].picture.isBack()) << n;
        EXPECT_TRUE(table.Dealt[n]) << n;
        EXPECT_GE(table.Dublo[n].id(), 1) << n;
        EXPECT_LE(table.Dublo[n].id(), pairCount) << n;
    }
    EXPECT_EQ(table.PDublo, Picture::back());
    EXPECT_EQ(table.Hrac, "0");
    EXPECT_EQ(table.Poc, "0");
    EXPECT_EQ(table.PairsFound, 0);
    EXPECT_EQ(table.PlayerPairs, 0);
    EXPECT_EQ(table.ComputerPairs, 0);
    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_EQ(table.ClickNo, 1);
}

// What the load leaves alone: the picks and the labels' readings of the last game.
void expectLeftovers(const GameTable& table, std::pair<int, int> playerPick,
                     std::pair<int, int> computerPick, int computerShown, int playerShown) {
    EXPECT_EQ(std::pair(int{table.PlayerPick[1]}, int{table.PlayerPick[2]}), playerPick);
    EXPECT_EQ(
        std::pair(int{table.computer().ComputerPick[1]}, int{table.computer().ComputerPick[2]}),
        computerPick);
    EXPECT_EQ(table.computer().ComputerScoreShown, computerShown);
    EXPECT_EQ(table.computer().PlayerScoreShown, playerShown);
}

class Board : public ::testing::Test {
protected:
    void SetUp() override { Difficulty = std::string(level::Amater); }
    TableRig rig;
};

TEST_F(Board, LoadResetsTheBoardAndDealsEveryFaceOntoTwoPlacesAsOnePicture) {
    GameTable& table = rig.table;
    // Leave the table as a finished or abandoned game might.
    for (int n = 1; n <= placeCount; ++n) {
        table.PicP[n] = Place{n % 3 != 0, Picture::storeEntry(n)};
        table.Dealt[n] = n % 2 == 0;
    }
    table.Hrac = "17";
    table.Poc = "x";
    table.PairsFound = 32;
    table.PlayerPairs = 17;
    table.ComputerPairs = 15;
    table.PlayerOnTurn = false;
    table.ClickNo = 2;
    table.PlayerPick[1] = 7;
    table.PlayerPick[2] = 9;
    table.computer().ComputerPick[1] = 11;
    table.computer().ComputerPick[2] = 13;
    table.computer().ComputerScoreShown = 12;
    table.computer().PlayerScoreShown = 14;

    const Layout layout = shuffledLayout(7);
    rig.load(layout);

    expectFreshBoard(table);
    expectDealtAs(table, layout);
    EXPECT_EQ(table.DealA, layout.back().first);
    EXPECT_EQ(table.DealB, layout.back().second);
    expectLeftovers(table, {7, 9}, {11, 13}, 12, 14);
    // Reseeded once, before the first place was drawn; exactly the 64 scripted draws.
    EXPECT_EQ(rig.random.drawsAtReseed(), std::vector<int>{0});
    EXPECT_EQ(rig.random.draws(), 64);
    EXPECT_EQ(rig.random.fallbackDraws(), 0);
    // Nothing is heard or handed over by a load.
    EXPECT_TRUE(rig.log.cues().empty());
    EXPECT_TRUE(rig.log.leaves().empty());
}

// The attempt for face 2 that has to be thrown away whole, after face 1 went to 1 and 2.
struct RejectedAttempt {
    const char* name;
    int dealA;
    int dealB;
};

void PrintTo(const RejectedAttempt& a, std::ostream* os) {
    *os << a.name << " (" << a.dealA << ", " << a.dealB << ")";
}

class DealRejection : public Board, public ::testing::WithParamInterface<RejectedAttempt> {};

TEST_P(DealRejection, ThrowsBothPlacesAwayAndDrawsANewPair) {
    const RejectedAttempt& attempt = GetParam();
    rig.random.pushPlaces({1, 2, attempt.dealA, attempt.dealB, 3, 4});
    Layout rest = neighbourLayout(); // faces 3..32 on places 5..64
    for (int face = 3; face <= pairCount; ++face) {
        rig.random.pushPlaces({rest[static_cast<std::size_t>(face - 1)].first,
                               rest[static_cast<std::size_t>(face - 1)].second});
    }
    rig.table.load();

    // Had the usable half of the rejected attempt been kept, face 2 would not be on
    // places 3 and 4 and the script would have run out of step.
    expectDealtAs(rig.table, neighbourLayout());
    EXPECT_EQ(rig.random.draws(), 66);
    EXPECT_EQ(rig.random.fallbackDraws(), 0);
    EXPECT_EQ(rig.table.DealA, 63);
    EXPECT_EQ(rig.table.DealB, 64);
}

INSTANTIATE_TEST_SUITE_P(OnlyOneHalfUnusable, DealRejection,
                         ::testing::Values(RejectedAttempt{"DealBAlreadyDealt", 5, 1},
                                           RejectedAttempt{"DealAAlreadyDealt", 2, 5},
                                           RejectedAttempt{"SamePlaceTwice", 5, 5},
                                           RejectedAttempt{"BothAlreadyDealt", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// r = 0.5 gives 32.5, which goes to the even place 32, in the deal as in every draw.
TEST_F(Board, DealRoundsTheHalfwayDrawToTheEvenPlace) {
    rig.random.push(0.5);
    rig.random.pushPlaces({33});
    std::vector<int> rest; // faces 2..32 on the other places, two at a time
    for (int n = 1; n <= placeCount; ++n) {
        if (n != 32 && n != 33) {
            rest.push_back(n);
        }
    }
    for (std::size_t i = 0; i < rest.size(); i += 2) {
        rig.random.pushPlaces({rest[i], rest[i + 1]});
    }
    rig.table.load();

    EXPECT_EQ(rig.table.Dublo[32], Picture::storeEntry(1));
    EXPECT_EQ(rig.table.Dublo[33], Picture::storeEntry(1));
    EXPECT_EQ(rig.random.fallbackDraws(), 0);
}

struct RoundingCase {
    int scale; // 63 stands for a board place, r * 63 + 1
    double r;
    int expected;
};

void PrintTo(const RoundingCase& c, std::ostream* os) {
    *os << "r = " << c.r << " at scale " << c.scale;
}

class Rounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Rounding, ExactHalvesGoToTheEvenNeighbour) {
    const RoundingCase& c = GetParam();
    ScriptedRandom random;
    random.push(c.r);
    const int drawn = c.scale == 63 ? drawPlace(random) : roll(random, c.scale);
    EXPECT_EQ(drawn, c.expected) << "r = " << c.r << " at scale " << c.scale;
}

// The only exact halves a 24-bit generator can reach at each scale, and their
// neighbours one step of 2^-24 away.
constexpr double gridStep = 1.0 / 16777216.0;
INSTANTIATE_TEST_SUITE_P(
    PlacesAndRolls, Rounding,
    ::testing::Values(RoundingCase{63, 0.0, 1}, RoundingCase{63, 0.5, 32},
                      RoundingCase{63, 0.5 + gridStep, 33}, RoundingCase{63, 0.5 - gridStep, 32},
                      RoundingCase{63, largestR, 64}, RoundingCase{7, 0.5, 4},
                      RoundingCase{7, largestR, 7}, RoundingCase{4, 0.125, 0},
                      RoundingCase{4, 0.375, 2}, RoundingCase{4, 0.625, 2},
                      RoundingCase{4, 0.875, 4}, RoundingCase{3, 0.5, 2}, RoundingCase{2, 0.25, 0},
                      RoundingCase{2, 0.75, 2}, RoundingCase{1, 0.5, 0},
                      RoundingCase{1, 0.5 + gridStep, 1}, RoundingCase{1, largestR, 1}));

// Entries k and k + 32 of the face store hold the same artwork as two pictures; only
// the very same picture is the same face, for the player and for the peeking computer.
TEST_F(Board, CopiesOfOneArtworkFromTwoStoreEntriesAreNotTheSameFace) {
    Difficulty = std::string(level::Pokrocily);
    rig.load();
    ASSERT_EQ(Picture::storeEntry(1).artwork(), Picture::storeEntry(33).artwork());
    rig.table.Dublo[3] = Picture::storeEntry(33); // place 3 now shows face 1's artwork

    rig.random.push(rollR(1, 7));  // the computer peeks
    rig.random.pushPlaces({2, 3}); // same artwork, not the same face: searched on
    rig.random.pushPlaces({5, 6}); // a true pair
    rig.random.push(rollR(0, 7));  // plain draw
    rig.random.pushPlaces({7, 9}); // miss
    rig.table.PicP_Click(1);
    rig.table.PicP_Click(3);

    EXPECT_EQ(rig.log.cues(),
              (std::vector<Cue>{Cue::PlayerMiss, Cue::ComputerPair, Cue::ComputerMiss}));
    const auto pairs = rig.log.cueEvents(Cue::ComputerPair);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->board.faceUpPlaces(), (std::vector<int>{5, 6}));
    EXPECT_EQ(rig.random.scriptedLeft(), 0u);
}

// The view is told the values it shows and never reads the table back: on attaching,
// every place and both labels; afterwards each change, with its new value.
TEST_F(Board, TheViewIsToldWhatEveryPlaceAndLabelNowShows) {
    Difficulty = std::string(level::Amater);
    rig.load();
    GameTable& table = rig.table;
    setTaken(table, neighbourLayout(), 2, 1); // places 1..6 removed, "2" and "1"
    rig.log.clear();
    RecordingView fresh(rig.log);
    table.attachView(&fresh);
    ASSERT_EQ(rig.log.events().size(), std::size_t{placeCount + 1});
    for (int n = 1; n <= placeCount; ++n) {
        const Event& event = rig.log.events()[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(event.place, n);
        EXPECT_EQ(event.told.visible, n > 6) << n;
        EXPECT_TRUE(event.told.picture.isBack()) << n;
    }
    EXPECT_EQ(rig.log.events().back().toldCaptions, std::pair(std::string("2"), std::string("1")));

    rig.log.clear();
    rig.random.pushPlaces({9, 10, 11, 13}); // the computer's pair, then its miss
    table.PicP_Click(7);
    table.PicP_Click(8);  // the player's pair
    table.PicP_Click(15); // face 8, then face 9: a miss
    table.PicP_Click(17);
    int places = 0;
    int captions = 0;
    for (const Event& event : rig.log.events()) {
        if (event.kind == EventKind::PlaceChanged) {
            ++places;
            EXPECT_EQ(event.told.visible, event.board.at(event.place).visible) << event.place;
            EXPECT_EQ(event.told.picture, event.board.at(event.place).picture) << event.place;
        }
        if (event.kind == EventKind::CaptionsChanged) {
            ++captions;
            EXPECT_EQ(event.toldCaptions, std::pair(event.board.hrac, event.board.poc));
        }
    }
    EXPECT_GT(places, 2 * placeCount); // two covers at least
    EXPECT_EQ(captions, 2);
    EXPECT_EQ(table.Hrac, "3");
    EXPECT_EQ(table.Poc, "2");
}

TEST_F(Board, CoverAllPutsTheBackEverywhereAndTouchesNothingElse) {
    rig.load();
    GameTable& table = rig.table;
    setTaken(table, neighbourLayout(), 1, 1); // places 1..4 removed
    table.PicP[1].picture = table.Dublo[1];   // removed while face up
    table.PicP[2].picture = table.Dublo[2];
    table.PicP[9].picture = table.Dublo[9]; // one card face up
    const auto store = table.Dublo;
    rig.log.clear();

    table.CoverAll();

    for (int n = 1; n <= placeCount; ++n) {
        EXPECT_TRUE(table.PicP[n].picture.isBack()) << n;
        EXPECT_EQ(table.PicP[n].visible, n > 4) << n;
        EXPECT_EQ(table.Dublo[n], store[n]) << n;
    }
    EXPECT_EQ(table.PairsFound, 2);
    EXPECT_EQ(table.Hrac, "1");
    EXPECT_EQ(table.Poc, "1");
    EXPECT_TRUE(table.PlayerOnTurn);
    EXPECT_EQ(table.ClickNo, 1);
    // The view hears about every place, and nothing else happens.
    std::vector<int> told;
    for (const auto& event : rig.log.events()) {
        ASSERT_EQ(event.kind, EventKind::PlaceChanged);
        told.push_back(event.place);
    }
    std::sort(told.begin(), told.end());
    std::vector<int> all(placeCount);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(told, all);
}

TEST_F(Board, SecondGameStartsFromTheSameResetStateAndKeepsTheLeftoverVariables) {
    Difficulty = std::string(level::Profesional);
    rig.load();
    GameTable& table = rig.table;
    table.PicP_Click(1);
    table.PicP_Click(2); // player pair
    rig.random.push(rollR(0, 4));
    rig.random.pushPlaces({7, 9});
    table.PicP_Click(3);
    table.PicP_Click(5); // miss; the computer misses on 7 and 9
    table.PicP_Click(11);
    table.PicP_KeyDown(11, escapeKey, 0); // abandoned with the first card up
    ASSERT_EQ(rig.log.leaves(), std::vector<NextWindow>{NextWindow::LevelWindow});
    ASSERT_EQ(table.computer().PlayerScoreShown, 1);

    const Layout layout = shuffledLayout(99);
    rig.load(layout);

    expectFreshBoard(table);
    expectDealtAs(table, layout);
    expectLeftovers(table, {11, 5}, {7, 9}, 0, 1);
    EXPECT_EQ(rig.random.reseeds(), 3); // two loads and one computer turn
    EXPECT_EQ(rig.random.fallbackDraws(), 0);

    // And it plays: the new deal's pair is a pair.
    rig.log.clear();
    table.PicP_Click(layout[0].first);
    table.PicP_Click(layout[0].second);
    EXPECT_EQ(rig.log.cues(), std::vector<Cue>{Cue::PlayerPair});
    EXPECT_EQ(table.Hrac, "1");
}

} // namespace
} // namespace dublo::test
