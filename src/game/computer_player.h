// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/random_source.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dublo {

class GameTable;

// The computer's choice of two places at its three levels. "Amater" turns random
// cards; "Pokrocily" looks under the cards one attempt in seven; "Profesional" looks
// more often the more pairs the score labels show as taken. Every place comes from the
// random source handed in, in the order the attempt draws it.
//
// On a smaller board each level keeps its character: "Amater" still turns random cards of
// that board and "Pokrocily" still looks one attempt in seven; "Profesional" takes its steps
// (one attempt in three, in two, every attempt) at the same share of the board's pairs taken
// as on 8 x 8, past 10/32, 20/32 and 27/32 of them: on 6 x 6 from 6, 12 and 16 pairs taken,
// on 4 x 4 from 3, 6 and 7. Wherever the computer sits among the sides, it counts every
// side's score label.
//
// The game table carries the turn itself (turning, scoring, the cues); the computer
// only chooses, and reads the board it is shown.
class ComputerPlayer {
public:
    enum class Level { Amater, Pokrocily, Profesional };

    explicit ComputerPlayer(RandomSource& random) : random_(random) {}

    // The level whose section answers the player's miss: the one whose text
    // `Difficulty` holds, compared exactly; none for any other text.
    static std::optional<Level> levelOf(std::string_view difficulty);

    // Once at the start of a turn, however many pairs it holds: the two higher levels
    // start a new random sequence from the clock.
    void startTurn(Level level);
    // One attempt: leaves two different covered places of `table` in ComputerPick.
    void choosePick(Level level, const GameTable& table);

    // Variables of the board that belong to the computer's choice.
    OneBased<std::int16_t, 2> ComputerPick{};
    std::int16_t ComputerScoreShown = 0;
    std::int16_t PlayerScoreShown = 0;

private:
    bool rollsPeek(Level level, const GameTable& table);
    void drawComputerPick(const GameTable& table);
    void peekSearch(const GameTable& table);
    bool computerPickAcceptable(const GameTable& table) const;

    RandomSource& random_;
    // What the labels of the humans after the first showed, as ComputerScoreShown does.
    std::array<std::int16_t, 3> otherScoresShown_{};
};

} // namespace dublo
