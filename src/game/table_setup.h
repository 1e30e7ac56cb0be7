// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"

#include <array>
#include <string>

namespace dublo {

inline constexpr int mostHumans = 4;
// The longest name a player may give, in characters: it fits the board's panel.
inline constexpr int longestName = 16;

// Who plays and on which board. The design's game, the default, is one human against the
// computer on 8 x 8; the computer plays at the level `Difficulty` names.
struct TableSetup {
    int humans = 1;       // 1..mostHumans
    bool computer = true; // after the humans
    BoardSize board = board8x8;
    // Each human's name as the players gave it; an empty one is the language's own ("Hráč 1").
    std::array<std::string, mostHumans> names{};
    // How many faces the card set has to deal from (the first ones of 1..faceCount); at least
    // the board's pairs.
    int faces = faceCount;
    friend bool operator==(const TableSetup&, const TableSetup&) = default;
};

} // namespace dublo
