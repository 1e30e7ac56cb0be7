// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// The records of the games: whole games played on the table with a clock of the test's own
// are found with their figures; the counting of wins, streaks and bests; the line format
// and the dropping of old games into totals.

#include "table_rig.h"

#include "game/records.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dublo::test {
namespace {

// Plays scripted games on a real table with a recorder watching, and checks what that recorder
// hands to its sink; further tests build records by hand to check tallies, margins and text forms.
// In the played games a click moves the test clock and goes to the table, the table tells the
// recorder, and the finished record lands in the sink below. The sink appends rather than
// overwrites, so a game recorded twice shows up as a second entry. Table, recorder and clock are
// joined in one struct because the expected times depend on when the clock moves relative to each
// click.
class KeptGames final : public RecordSink {
public:
    void keep(const GameRecord& game) override { games.push_back(game); }
    std::vector<GameRecord> games;
};

// Sides count from 0 but names from 1, so side 0 becomes "Player 1". The results must match what
// person() and computer() build, or the side lists compared below differ.
std::string nameOf(const TableShown& table, int side) {
    return table.sides[static_cast<std::size_t>(side)] == SideKind::Computer
               ? "Computer"
               : "Player " + std::to_string(side + 1);
}

// A table with the recorder watching it; every click comes 1.5 s after the one before.
struct RecordedTable {
    // Difficulty lives outside this struct, so it is set afresh for each table. The sink and the
    // watcher are joined before the table is set up and loaded, so that a recorder is already
    // listening when play starts.
    explicit RecordedTable(TableSetup setup) {
        Difficulty = std::string(level::Amater);
        recorder.setSink(&kept);
        rig.table.setWatcher(&recorder);
        rig.table.setUp(setup);
        rig.load();
    }
    // The clock moves before the click, so the first card turns 1500 ms after the start, and n
    // clicks span (n - 1) * 1500 ms from first card to last.
    void click(int n) {
        clock.steady += 1500;
        rig.table.PicP_Click(n);
    }
    // Both ends are included. The rig's deal puts equal faces on neighbouring places (1 and 2, 3
    // and 4), so an ascending run from an odd place takes a pair with each two clicks.
    void clickAll(int from, int to) {
        for (int n = from; n <= to; ++n) {
            click(n);
        }
    }
    // The order of these members matters: the recorder is built from the clock, and the rig comes
    // last so that it is destroyed first, while the recorder and the sink its table reports to
    // still exist.
    TestClock clock;
    KeptGames kept;
    GameRecorder recorder{clock, nameOf};
    TableRig rig;
};

SideRecord person(int number, int pairs) {
    return {SideKind::Human, "Player " + std::to_string(number), pairs};
}
SideRecord computer(int pairs) {
    return {SideKind::Computer, "Computer", pairs};
}

struct WholeGame {
    const char* name;
    TableSetup setup;
    bool opening_miss; // the first side misses with places 1 and 3 first
    // Needs opening_miss as well, since the miss is what hands the computer its turn. Set alone,
    // it would leave the test without a single click and so without a record.
    bool computer_takes_all;
    Ending ending;
    // An index into sides, counted from 0.
    int winner;
    // A miss is a turn too: 32 pairs after one opening miss make 33.
    int turns;
    std::vector<SideRecord> sides;
};

class RecordedGames : public ::testing::TestWithParam<WholeGame> {};

TEST_P(RecordedGames, AreKeptOnceWithTheirFiguresAndTheClocksTime) {
    const WholeGame& g = GetParam();
    RecordedTable table(g.setup);
    int clicks = 0;
    if (g.opening_miss) {
        if (g.computer_takes_all) {
            // The attempts are scripted before the clicks because the computer plays its whole run
            // inside the click that completes the miss. For face 5, four pairs are already gone
            // and the places are 9 and 10.
            for (int face = 1; face <= pairCount; ++face) {
                scriptPlainAttempt(table.rig.random, level::Amater, face - 1, 2 * face - 1,
                                   2 * face);
            }
        }
        // Places 1 and 3 hold different faces, so the turn passes and both cards are covered
        // again, free to be taken by the next side.
        table.click(1);
        table.click(3);
        clicks += 2;
    }
    if (!g.computer_takes_all) {
        table.clickAll(1, 64);
        clicks += 64;
    }
    // An ASSERT, because front() on an empty vector would be undefined.
    ASSERT_EQ(table.kept.games.size(), 1u);
    const GameRecord& game = table.kept.games.front();
    EXPECT_EQ(game.ending, g.ending);
    EXPECT_EQ(game.winner, g.winner);
    EXPECT_EQ(game.turns, g.turns);
    EXPECT_EQ(game.sides, g.sides);
    EXPECT_EQ(game.board, board8x8);
    // Difficulty is "Amater" in the games without a computer too, yet their records must carry no
    // level.
    EXPECT_EQ(game.level, g.setup.computer ? "Amater" : "");
    // From the first card to the last one's click (the computer plays within that click).
    EXPECT_EQ(game.milliseconds, (clicks - 1) * 1500);
    // Counts one click more than the duration does, as the 1.5 s before the first card also move
    // the clock. The solo game's 64 clicks end it 96 s after the start but last 94,500 ms.
    EXPECT_EQ(game.endedAt, 1'800'000'000 + clicks * 1500 / 1000);
    // Leaving the board after the end adds nothing.
    table.rig.table.leaveUnfinished();
    EXPECT_EQ(table.kept.games.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RecordedGames,
    ::testing::Values(
        WholeGame{"Solo", {1, false, board8x8}, false, false, Ending::Solo, 0, 32, {person(1, 32)}},
        WholeGame{"PlayerTakesAll",
                  {1, true, board8x8},
                  false,
                  false,
                  Ending::HumanWins,
                  0,
                  32,
                  {person(1, 32), computer(0)}},
        WholeGame{"ComputerTakesAll",
                  {1, true, board8x8},
                  true,
                  true,
                  Ending::ComputerWins,
                  1,
                  33,
                  {person(1, 0), computer(32)}},
        WholeGame{"SecondOfTwoPeople",
                  {2, false, board8x8},
                  true,
                  false,
                  Ending::HumanWins,
                  1,
                  33,
                  {person(1, 0), person(2, 32)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordedLeftGames, AreKeptAsLeftWithThePairsSoFarAndAGameNeverBegunIsNot) {
    RecordedTable table({1, true, board8x8});
    table.rig.table.PicP_KeyDown(1, escapeKey, 0); // before any card
    EXPECT_TRUE(table.kept.games.empty());

    // A new load is needed here, as Escape has already left the first board.
    table.rig.load();
    table.clickAll(1, 4); // two pairs
    table.click(5);
    table.clock.steady += 2000;
    table.rig.table.PicP_KeyDown(5, escapeKey, 0);
    ASSERT_EQ(table.kept.games.size(), 1u);
    const GameRecord& game = table.kept.games.front();
    EXPECT_EQ(game.ending, Ending::Left);
    EXPECT_EQ(game.winner, -1);
    // The lone fifth card is not a completed attempt, so it adds no turn.
    EXPECT_EQ(game.turns, 2);
    EXPECT_EQ(game.sides, (std::vector<SideRecord>{person(1, 2), computer(0)}));
    // Five clicks have four gaps between them, and the wait before Escape counts as play: 6000 +
    // 2000 = 8000 ms.
    EXPECT_EQ(game.milliseconds, 4 * 1500 + 2000);
    // A second leave of the same game (the window closed after Escape) is not a second game.
    table.rig.table.leaveUnfinished();
    EXPECT_EQ(table.kept.games.size(), 1u);
}

TEST(RecordedLeftGames, TheRecorderKnowsTheTurnsAndTimeSoFar) {
    RecordedTable table({1, false, board8x8});
    EXPECT_FALSE(table.recorder.begun());
    EXPECT_EQ(table.recorder.milliseconds(), 0);
    table.clickAll(1, 3);
    table.click(5); // a miss
    EXPECT_TRUE(table.recorder.begun());
    // The pair on 1 and 2 is one turn, the miss on 3 and 5 the other.
    EXPECT_EQ(table.recorder.turns(), 2);
    table.clock.steady += 500;
    // The time runs on with the clock, without waiting for another click.
    EXPECT_EQ(table.recorder.milliseconds(), 3 * 1500 + 500);
}

// The person is side 0 and the computer side 1, which fixes the winner's index; a draw or a left
// game has -1. The ending is taken as given and not worked out from the pairs.
GameRecord against(Ending ending, int people, int computerPairs, std::string level = "Amater",
                   BoardSize board = board8x8) {
    GameRecord game;
    game.board = board;
    game.level = std::move(level);
    game.ending = ending;
    game.winner = ending == Ending::HumanWins ? 0 : ending == Ending::ComputerWins ? 1 : -1;
    game.sides = {person(1, people), computer(computerPairs)};
    game.turns = 40;
    return game;
}

TEST(RecordTallies, CountWinsDrawsLossesStreaksAndBestScorePerLevelAndBoard) {
    Tallies tallies;
    for (const GameRecord& game :
         {against(Ending::HumanWins, 20, 12), against(Ending::HumanWins, 17, 15),
          against(Ending::ComputerWins, 10, 22), against(Ending::HumanWins, 25, 7),
          against(Ending::HumanWins, 18, 14), against(Ending::HumanWins, 19, 13),
          against(Ending::Draw, 16, 16), against(Ending::Left, 30, 0),
          against(Ending::HumanWins, 21, 11),
          // Other levels and boards are counted apart.
          against(Ending::ComputerWins, 3, 5, "Profesional"),
          against(Ending::HumanWins, 5, 3, "Amater", board4x4)}) {
        tallies.add(game);
    }
    ASSERT_EQ(tallies.all().size(), 3u);
    Tally expected;
    expected.games = 9;
    expected.wins = 6;
    expected.draws = 1;
    expected.losses = 1;
    expected.left = 1;
    expected.bestScore = 25; // the left game's 30 is no score
    // The wins run 2, then a loss, then 3 (25, 18 and 19 pairs), then a draw. If the draw did not
    // end the run, the win with 21 would make it 4.
    expected.longestStreak = 3;
    expected.streak = 1; // the left game neither counts nor breaks
    EXPECT_EQ(tallies.all().at({Match::AgainstComputer, board8x8, "Amater"}), expected);
    EXPECT_EQ(tallies.all().at({Match::AgainstComputer, board8x8, "Profesional"}).losses, 1);
    EXPECT_EQ(tallies.all().at({Match::AgainstComputer, board4x4, "Amater"}).wins, 1);
}

TEST(RecordTallies, SoloKeepsFewestTurnsAndBestTimeAndPeopleEachNamesWins) {
    Tallies tallies;
    // The left game has the fewest turns and the shortest time, so it would take both bests if
    // unfinished games were allowed to set them.
    for (const auto& [turns, ms, ending] : {std::tuple{40, 90'000, Ending::Solo},
                                            {35, 120'000, Ending::Solo},
                                            {50, 60'000, Ending::Solo},
                                            {20, 1'000, Ending::Left}}) {
        GameRecord game;
        game.sides = {person(1, ending == Ending::Left ? 3 : 32)};
        game.turns = turns;
        game.milliseconds = ms;
        game.ending = ending;
        tallies.add(game);
    }
    // Player 3 holds the most pairs in each of these games but is never named winner, so the wins
    // must follow the winner's index and not the scores.
    for (const int winner : {1, 0, 1, -1, 1}) {
        GameRecord game;
        game.sides = {person(1, 10), person(2, 10), person(3, 12)};
        game.ending = winner < 0 ? Ending::Draw : Ending::HumanWins;
        game.winner = winner;
        tallies.add(game);
    }
    const Tally& solo = tallies.all().at({Match::Solo, board8x8, ""});
    EXPECT_EQ(solo.games, 4);
    EXPECT_EQ(solo.left, 1);
    EXPECT_EQ(solo.fewestTurns, 35);
    // The two bests come from different games: the one with 35 turns took 120,000 ms, the fastest
    // needed 50 turns.
    EXPECT_EQ(solo.bestMilliseconds, 60'000);
    const Tally& people = tallies.all().at({Match::People, board8x8, ""});
    EXPECT_EQ(people.wins, 4);
    EXPECT_EQ(people.draws, 1);
    // A player without a win has no entry at all, rather than one of 0.
    EXPECT_EQ(people.winsByName, (std::map<std::string, int>{{"Player 1", 1}, {"Player 2", 3}}));
}

TEST(RecordMargins, AreThePlayersLeadOfEachKindOfGame) {
    EXPECT_EQ(marginOf(against(Ending::HumanWins, 20, 12)), 8);
    EXPECT_EQ(marginOf(against(Ending::ComputerWins, 10, 22)), -12);
    GameRecord solo;
    solo.sides = {person(1, 32)};
    solo.turns = 40; // 8 misses
    // Alone, the margin is pairs less misses: 32 - (40 - 32) = 24.
    EXPECT_EQ(marginOf(solo), 24);
    GameRecord people;
    people.sides = {person(1, 10), person(2, 15), person(3, 7)};
    // Among people it is the best score less the second best, 15 - 10, whatever the order of the
    // sides.
    EXPECT_EQ(marginOf(people), 5);
}

std::vector<GameRecord> sampleGames() {
    GameRecord odd = against(Ending::Left, 3, 1, "Pokrocily", board6x6);
    // Tab and line break are the characters that would split a record's line, so this name tests
    // that they are replaced.
    odd.sides[0].name = "Tab\there\nand a break";
    odd.endedAt = 1'900'000'123;
    odd.milliseconds = 61'234;
    GameRecord people;
    people.sides = {person(1, 3), person(2, 3), person(3, 2)};
    people.board = board4x4;
    people.ending = Ending::Draw;
    return {against(Ending::HumanWins, 20, 12), odd, people};
}

TEST(RecordLines, ComeBackAsTheyWereAndAnyChangeOrTearIsCaught) {
    for (const GameRecord& game : sampleGames()) {
        const std::string line = encodeGame(game);
        RecordsContent content;
        ASSERT_TRUE(content.addLine(line)) << line;
        GameRecord expected = game;
        for (SideRecord& side : expected.sides) {
            std::replace(side.name.begin(), side.name.end(), '\t', ' ');
            std::replace(side.name.begin(), side.name.end(), '\n', ' ');
        }
        EXPECT_EQ(content.games().front(), expected);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        for (std::size_t cut = 0; cut < line.size(); ++cut) {
            // Starts with the empty line and ends one character short of the whole.
            EXPECT_FALSE(content.addLine(line.substr(0, cut))) << cut;
            std::string changed = line;
            // Flipping one bit can leave a believable character, '4' becoming '0' for instance, so
            // checking the form of the fields alone would not catch it.
            changed[cut] = static_cast<char>(changed[cut] ^ 0x04);
            EXPECT_FALSE(content.addLine(changed)) << cut;
        }
        EXPECT_EQ(content.games().size(), 1u);
    }
}

TEST(RecordLines, DroppingTheOldestGamesKeepsEveryCountAndTheNewestGames) {
    RecordsContent content;
    std::vector<GameRecord> games;
    for (int i = 0; i < 500; ++i) {
        // The test for 7 comes first, so game 77 is a loss and not a left game.
        const Ending ending = i % 7 == 0    ? Ending::ComputerWins
                              : i % 11 == 0 ? Ending::Left
                                            : Ending::HumanWins;
        GameRecord game =
            against(ending, 16 + i % 10, 16 - i % 10, i % 3 == 0 ? "Amater" : "Profesional");
        game.endedAt = 1'800'000'000 + i;
        content.addGame(game);
        games.push_back(game);
    }
    const Tallies before = content.tallies();
    content.dropOldest(8000);
    const std::string text = content.text();
    EXPECT_LE(text.size(), 8000u);
    ASSERT_FALSE(content.games().empty());
    EXPECT_EQ(content.games().back(), games.back());
    // Read back from the text, the totals and the games left give the same counts.
    RecordsContent again;
    // Skips the first line of the text, which is not passed to addLine. The loop relies on each
    // line ending in a line break: npos + 1 would wrap to 0 and start again from the top.
    std::size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        ASSERT_TRUE(again.addLine(std::string_view(text).substr(start, end - start)));
        start = end + 1;
    }
    EXPECT_EQ(again.tallies(), before);
    EXPECT_EQ(again.games(), content.games());
    // And go on counting from there.
    again.addGame(against(Ending::HumanWins, 30, 2));
    // A streak depends on the games before it, so this also checks that the totals carry the
    // running streak on.
    Tallies after = before;
    after.add(against(Ending::HumanWins, 30, 2));
    EXPECT_EQ(again.tallies(), after);
}

TEST(RecordLines, TheTableHasAHeaderAndAGameALine) {
    const std::string table = recordsTable(sampleGames());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < table.size()) {
        const std::size_t end = table.find('\n', start);
        lines.push_back(table.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        // Games with two and three sides have as many tabs as the header, so the columns of absent
        // sides stay empty instead of being left out.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 16) << line;
    }
    // The second sample, after the header: endedAt 1,900,000,123 as UTC, and 61,234 ms as seconds.
    EXPECT_EQ(lines[2].substr(0, 34), "2030-03-17T17:48:43Z\t61.234\t6x6\tPo");
    EXPECT_NE(lines[1].find("\twon\tPlayer 1\t40\tPlayer 1\t20\tComputer\t12\t"), std::string::npos)
        << lines[1];
}

} // namespace
} // namespace dublo::test
