// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// Fixed seeds of the program's generator and what they give: the faces of the deal, the
// places the computer turns over whole games at each level, and its search for a last pair
// on places 1 and 64. The rows were taken from the program; a change to how numbers are
// drawn or used that changes a single game shows here.

#include "game/computer_player.h"
#include "game/difficulty.h"
#include "game/game_table.h"
#include "game/random_source.h"
#include "support/event_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace dublo::test {
namespace {

using Level = ComputerPlayer::Level;

// The program's generator, with fixed seeds where the program takes them from the clock:
// the first reseed seeds `seed`, the next seed + 1, and so on.
class SeededClock final : public RandomSource {
public:
    explicit SeededClock(std::uint32_t seed) : seed_(seed) {}
    double next() override { return generator.next(); }
    void reseedFromClock() override { generator.seed(seed_++); }

    ClockRandom generator;

private:
    std::uint32_t seed_;
};

// The next number of the generator as a whole multiple of 2^-24: where the sequence stands.
long long nextNumber(ClockRandom& generator) {
    return static_cast<long long>(generator.next() * 16777216.0);
}

// The faces of places 1..64, as face-store entries 1..32.
std::string faces(const GameTable& table) {
    std::string text;
    for (int n = 1; n <= placeCount; ++n) {
        text += (n == 1 ? "" : " ") + std::to_string(table.Dublo[n].id());
    }
    return text;
}

// A board dealt from a fixed seed, and a computer that draws from the very generator of
// the deal. The computer is its own, not the table's: the table's would reseed from the
// clock at each turn of the two higher levels, where this one takes the next fixed seed.
struct SeededGame {
    explicit SeededGame(std::uint32_t seed) : random(seed) {
        table.attachView(&view);
        table.load();
    }

    SeededClock random;
    EventLog log;
    RecordingCuePlayer cues{log};
    RecordingView view{log};
    RecordingFlow flow{log};
    GameTable table{random, cues, flow};
    ComputerPlayer computer{random.generator};
};

struct DealRow {
    std::uint32_t seed;
    const char* faces;
};

TEST(GoldenRows, DealOfAFixedSeed) {
    const DealRow rows[] = {
        {1u,
         "3 27 15 21 16 19 5 19 3 4 23 16 6 10 11 4 28 15 17 28 29 30 7 24 6 5 1 12 10 27 30 20 22 "
         "9 8 12 21 20 26 18 32 23 7 9 17 2 31 18 26 25 22 13 14 8 29 11 14 25 24 2 31 13 32 1"},
        {20240613u,
         "11 5 15 4 2 28 26 4 22 16 3 9 25 17 15 18 13 21 10 28 13 20 1 8 17 2 14 29 19 14 18 27 "
         "30 7 12 10 9 20 22 24 21 3 6 31 32 25 19 1 23 26 27 6 24 23 29 7 30 31 5 11 12 8 16 32"},
        {4294967295u,
         "27 4 13 25 23 22 1 1 29 28 25 32 13 11 17 32 12 17 4 29 9 18 23 15 10 19 8 15 20 30 9 14 "
         "5 3 21 2 16 6 14 11 21 12 28 16 6 20 26 18 24 8 3 26 7 19 31 27 24 2 22 10 30 5 7 31"},
    };
    for (const DealRow& row : rows) {
        SeededGame game(row.seed);
        EXPECT_EQ(faces(game.table), row.faces) << "seed " << row.seed;
    }
}

// The lowest covered place and the place of its twin.
std::pair<int, int> lowestPair(const GameTable& table) {
    for (int a = 1; a <= placeCount; ++a) {
        for (int b = a + 1; table.PicP[a].covered() && b <= placeCount; ++b) {
            if (table.PicP[b].covered() && table.Dublo[a] == table.Dublo[b]) {
                return {a, b};
            }
        }
    }
    return {0, 0};
}

// The lowest covered place and the next covered place with another face; {0, 0} when
// only one pair is left.
std::pair<int, int> lowestMiss(const GameTable& table) {
    const int a = lowestPair(table).first;
    for (int b = a + 1; b <= placeCount; ++b) {
        if (table.PicP[b].covered() && table.Dublo[a] != table.Dublo[b]) {
            return {a, b};
        }
    }
    return {0, 0};
}

// The computer's turn as the board plays it, with the fixed reseed: attempts until a miss
// or the 32nd pair. Writes each attempt's two places, a pair marked with "+".
void computerTurn(SeededGame& game, Level level, std::string& picks) {
    GameTable& table = game.table;
    if (level != Level::Amater) {
        game.random.reseedFromClock();
    }
    for (;;) {
        game.computer.choosePick(level, table);
        const int a = game.computer.ComputerPick[1];
        const int b = game.computer.ComputerPick[2];
        const bool pair = table.Dublo[a] == table.Dublo[b];
        picks += std::to_string(a) + "-" + std::to_string(b) + (pair ? "+ " : " ");
        if (!pair) {
            table.PlayerOnTurn = true;
            table.CoverAll();
            return;
        }
        ++table.PairsFound;
        ++table.ComputerPairs;
        if (table.PairsFound == pairCount) {
            return;
        }
        table.Poc = std::to_string(table.ComputerPairs);
        table.PicP[a].visible = false;
        table.PicP[b].visible = false;
    }
}

// A whole game: the player takes the lowest pair every other round and otherwise misses
// on the lowest places; the computer answers every miss. Returns the computer's picks,
// one turn a line, and where the generator stands at the end.
std::string computerPicksOverAGame(std::uint32_t seed, Level level) {
    Difficulty.clear(); // the table plays the player's part only; the computer is the test's
    SeededGame game(seed);
    GameTable& table = game.table;
    std::string picks;
    for (int round = 1; game.log.leaves().empty() && table.PairsFound < pairCount; ++round) {
        if (round % 2 == 1 || lowestMiss(table).first == 0) {
            const auto [a, b] = lowestPair(table);
            table.PicP_Click(a);
            table.PicP_Click(b);
            continue;
        }
        const auto [a, b] = lowestMiss(table);
        table.PicP_Click(a);
        table.PicP_Click(b);
        computerTurn(game, level, picks);
        picks += "/ ";
    }
    return picks + "next " + std::to_string(nextNumber(game.random.generator));
}

struct GameRow {
    std::uint32_t seed;
    Level level;
    const char* picks;
};

TEST(GoldenRows, ComputerPicksOverAGameAtEachLevel) {
    const GameRow rows[] = {
        {7u, Level::Amater,
         "51-44 / 33-3 / 37-10+ 53-6 / 20-33 / 21-32 / 7-59 / 52-51 / 42-59 / 54-50 / 27-30 / "
         "29-52 / 27-31 / 33-42 / 33-32 / 34-46 / 54-38+ 25-28 / 40-49 / 55-40 / 49-63 / 32-60 / "
         "53-51 / 34-51 / 58-51 / 55-44 / 49-45 / 45-49 / 60-53 / 64-55 / next 15829923"},
        {8u, Level::Pokrocily,
         "24-33 / 29-48 / 13-21+ 63-44+ 28-51 / 10-36+ 49-61 / 39-16 / 59-50 / 8-24+ 18-59 / 45-15 "
         "/ 52-51 / 58-55 / 28-49+ 17-46 / 57-58 / 37-46 / 51-47+ 39-41 / 64-57 / 33-48 / 39-34 / "
         "46-34 / 40-48 / 55-53 / 60-55 / 60-53 / 42-53 / 53-46+ 64-55+ / next 16641564"},
        {9u, Level::Profesional,
         "20-2 / 31-36+ 40-4 / 30-49+ 10-60 / 39-16 / 59-50 / 52-12 / 9-21+ 48-14 / 56-15+ 11-35+ "
         "57-52 / 33-28 / 48-44+ 28-38 / 57-61 / 20-54 / 55-50 / 40-54 / 55-59+ 45-32 / 39-28+ "
         "32-33+ 40-46+ 54-61 / 60-45+ 54-52+ 41-29 / 61-47+ 57-29+ / next 16750936"},
        {10u, Level::Profesional,
         "43-30+ 40-34+ 48-53+ 16-44+ 28-4 / 39-26+ 64-59 / 57-62 / 59-50 / 52-12 / 11-56+ 37-12 / "
         "13-46+ 33-57+ 41-29+ 51-62+ 52-61+ 25-17 / 12-58 / 47-19+ 54-20 / 18-55 / 35-59+ 45-38 / "
         "27-45+ 21-60 / 54-60+ 25-58 / 64-55+ 25-38+ 37-58+ / next 9414803"},
    };
    for (const GameRow& row : rows) {
        EXPECT_EQ(computerPicksOverAGame(row.seed, row.level), row.picks) << "seed " << row.seed;
    }
}

struct LastPairRow {
    std::uint32_t seed;
    Level level;
    int first;
    int second;
    long long nextNumber; // where the generator stands after the search
};

// The longest search there is: only the pair on places 1 and 64 is left, 31 pairs are taken
// (so Profesional rolls four times), and the computer looks for it from a fresh seed.
TEST(GoldenRows, SearchForTheLastPairOnPlaces1And64) {
    const LastPairRow rows[] = {
        {101u, Level::Amater, 1, 64, 2039803},       {102u, Level::Amater, 64, 1, 16346375},
        {103u, Level::Pokrocily, 1, 64, 10653868},   {104u, Level::Pokrocily, 1, 64, 8007036},
        {105u, Level::Profesional, 64, 1, 7879486},  {106u, Level::Profesional, 64, 1, 7936775},
        {107u, Level::Profesional, 1, 64, 15643912}, {108u, Level::Profesional, 64, 1, 5692469},
    };
    for (const LastPairRow& row : rows) {
        SeededGame game(1u);
        GameTable& table = game.table;
        // Places 1 and 64 take one face: the twin of place 1 swaps faces with place 64.
        for (int n = 2; n <= placeCount; ++n) {
            if (table.Dublo[n] == table.Dublo[1]) {
                std::swap(table.Dublo[n], table.Dublo[64]);
                break;
            }
        }
        for (int n = 2; n < placeCount; ++n) {
            table.PicP[n].visible = false;
        }
        table.Hrac = "16";
        table.Poc = "15";
        game.random.generator.seed(row.seed);
        game.computer.choosePick(row.level, table);
        EXPECT_EQ(game.computer.ComputerPick[1], row.first) << "seed " << row.seed;
        EXPECT_EQ(game.computer.ComputerPick[2], row.second) << "seed " << row.seed;
        EXPECT_EQ(nextNumber(game.random.generator), row.nextNumber) << "seed " << row.seed;
    }
}

} // namespace
} // namespace dublo::test
