// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Rules of the game that the long and the random runs check a board against: how many
// cards lie face up, what holds between two clicks, which sounds end a game, and which of
// them a final score earns.

#include "game/cues.h"
#include "game/game_table.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dublo::test {

// Two covered places of different faces, the first from `from` on in place order, neither in
// `not_`; {0, 0} when there are none.
inline std::pair<int, int> twoThatDiffer(const GameTable& table, int from,
                                         std::initializer_list<int> not_) {
    std::vector<int> covered;
    for (int i = 0; i < 64; ++i) {
        const int n = (from - 1 + i) % 64 + 1;
        if (table.PicP[n].covered() && std::find(not_.begin(), not_.end(), n) == not_.end()) {
            covered.push_back(n);
        }
    }
    for (const int other : covered) {
        if (table.Dublo[other] != table.Dublo[covered.front()]) {
            return {covered.front(), other};
        }
    }
    return {0, 0};
}

// Whether the cue is the computer's, for a pair or a miss.
inline bool isComputerTurnCue(Cue cue) {
    return cue == Cue::ComputerMiss || cue == Cue::ComputerPair;
}

// The places face up while the cue sounds: the computer's two for its pair or miss, the
// player's two for a miss; none for any other cue.
inline std::vector<int> turnedForCue(const GameTable& table, Cue cue) {
    if (isComputerTurnCue(cue)) {
        return {table.computer().ComputerPick[1], table.computer().ComputerPick[2]};
    }
    if (cue == Cue::PlayerMiss) {
        return {table.PlayerPick[1], table.PlayerPick[2]};
    }
    return {};
}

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
