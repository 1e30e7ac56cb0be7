// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Rules of the game that the long and the random runs check a board against: how many
// cards lie face up, which sounds end a game, and which of them a final score earns.

#include "game/cues.h"
#include "game/game_table.h"

namespace dublo::test {

// Places still on the board that show their picture.
inline int facesUp(const GameTable& table) {
    int up = 0;
    for (const Place& place : table.PicP) {
        up += place.visible && !place.picture.isBack() ? 1 : 0;
    }
    return up;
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
