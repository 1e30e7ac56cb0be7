// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Records of every kind of game, as a player who has played a while has them.

#include "game/records.h"

#include <string>

namespace dublo::test {

// Sixty games of every kind, a little of everything a player meets.
inline void keepSampleGames(RecordSink& file) {
    const std::string people[] = {"Hráč 1", "Hráč 2"};
    for (int n = 0; n < 60; ++n) {
        GameRecord game;
        game.endedAt = 1'798'000'000 + n * 5400;
        game.milliseconds = 120'000 + n * 3'700;
        game.turns = 30 + n % 17;
        if (n % 9 == 4) {
            game.board = board6x6;
            game.sides = {{SideKind::Human, "Hráč", 18}};
            game.ending = Ending::Solo;
        } else if (n % 11 == 6) {
            game.board = board4x4;
            game.sides = {{SideKind::Human, people[0], 3 + n % 3},
                          {SideKind::Human, people[1], 5 - n % 3}};
            game.winner = game.sides[0].pairs > game.sides[1].pairs ? 0 : 1;
            game.ending =
                game.sides[0].pairs == game.sides[1].pairs ? Ending::Draw : Ending::HumanWins;
        } else {
            const char* levels[] = {"Amater", "Pokrocily", "Profesional"};
            game.level = levels[n % 3];
            const int mine = 8 + (n * 7) % 17;
            game.sides = {{SideKind::Human, "Hráč", mine},
                          {SideKind::Computer, "Počítač", 32 - mine}};
            game.ending = n % 13 == 0 ? Ending::Left
                          : mine > 16 ? Ending::HumanWins
                          : mine < 16 ? Ending::ComputerWins
                                      : Ending::Draw;
            game.winner = mine > 16 ? 0 : mine < 16 ? 1 : -1;
        }
        file.keep(game);
    }
}

} // namespace dublo::test
