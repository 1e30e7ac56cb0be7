// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Rules of the game that the long and the random runs check a board against: how many
// cards lie face up, what holds between two clicks, which sounds end a game, and which of
// them a final score earns.

#include "game/cues.h"
#include "game/game_table.h"

#include <string>

namespace dublo::test {

// Places still on the board that show their picture.
inline int facesUp(const GameTable& table) {
    int up = 0;
    for (const Place& place : table.PicP) {
        up += place.visible && !place.picture.isBack() ? 1 : 0;
    }
    return up;
}

// What holds between two clicks while a game runs: the pairs add up, the score labels show
// them, two places are gone for every pair, a human is on turn (in the design's game, the
// player), and every place on the board shows the back but the human's first card halfway
// through a turn. Empty when it holds, else the board's state.
inline std::string betweenClicksFault(const GameTable& table) {
    int removed = 0;
    for (const Place& place : table.PicP) {
        removed += place.visible ? 0 : 1;
    }
    const int up = facesUp(table);
    int pairs = 0;
    bool captions = true;
    std::string scores;
    for (int side = 0; side < table.sides(); ++side) {
        pairs += table.pairsOf(side);
        captions = captions && table.captionOf(side) == std::to_string(table.pairsOf(side));
        scores += (side ? " : " : "") + table.captionOf(side);
    }
    const bool humanOnTurn = table.kindOf(table.onTurn()) == SideKind::Human &&
                             (table.sides() != 2 || !table.setup().computer || table.PlayerOnTurn);
    if (table.PairsFound == pairs && captions && removed == 2 * table.PairsFound && humanOnTurn &&
        up == (table.ClickNo == 2 ? 1 : 0)) {
        return {};
    }
    return "PairsFound " + std::to_string(table.PairsFound) + " = " + std::to_string(pairs) +
           ", scores " + scores + ", " + std::to_string(removed) + " removed, " +
           std::to_string(up) + " face up at ClickNo " + std::to_string(table.ClickNo) +
           (humanOnTurn ? "" : ", the computer on turn");
}

// The sounds that end a game.
inline bool isOutcome(Cue cue) {
    return cue == Cue::PlayerWins || cue == Cue::ComputerWins || cue == Cue::Draw;
}

// The sound a game ends with, for the pairs each side holds at its end.
inline Cue winner(int playerPairs, int computerPairs) {
    return playerPairs > computerPairs   ? Cue::PlayerWins
           : playerPairs < computerPairs ? Cue::ComputerWins
                                         : Cue::Draw;
}

} // namespace dublo::test
