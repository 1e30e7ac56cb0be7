// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The game table wired to the recording doubles, and helpers that script the computer's
// rolls and set a board as if a game had got so far.

#include "game/difficulty.h"
#include "game/game_table.h"
#include "support/event_log.h"
#include "support/scripted_random.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dublo::test {

// A game table wired to the recording doubles, with the view attached and the log watching it.
struct TableRig {
    explicit TableRig(std::uint32_t seed = 20240613u) : random(seed) {
        table.attachView(&view);
        log.watch(table, &random);
    }
    TableRig(const TableRig&) = delete;
    TableRig& operator=(const TableRig&) = delete;

    // Loads the board with every face scripted onto the places the layout gives.
    void load(const Layout& layout = neighbourLayout()) {
        scriptDeal(random, layout);
        table.load();
    }

    ScriptedRandom random;
    EventLog log;
    RecordingCuePlayer cues{log};
    RecordingView view{log};
    RecordingFlow flow{log};
    GameTable table{random, cues, flow};
};

// Pushes the rolls that open one computer attempt at `level` with `taken` pairs shown
// on the two score labels: none at Amater, one (r * 7) at Pokrocily, and at
// Profesional r * 4, then r * 3, r * 2, r * 1 as the sum passes 10, 20 and 27. Every
// roll but the last gives 0; the last gives `last`, so 1 makes the attempt a peek.
inline void scriptRolls(ScriptedRandom& random, std::string_view levelText, int taken, int last) {
    if (levelText == level::Pokrocily) {
        random.push(rollR(last, 7));
    } else if (levelText == level::Profesional) {
        std::vector<int> scales{4};
        for (const auto& [above, scale] : {std::pair{10, 3}, {20, 2}, {27, 1}}) {
            if (taken > above) {
                scales.push_back(scale);
            }
        }
        for (std::size_t i = 0; i < scales.size(); ++i) {
            random.push(rollR(i + 1 == scales.size() ? last : 0, scales[i]));
        }
    }
}

// One plain computer attempt that turns places a and b.
inline void scriptPlainAttempt(ScriptedRandom& random, std::string_view levelText, int taken, int a,
                               int b) {
    scriptRolls(random, levelText, taken, 0);
    random.pushPlaces({a, b});
}

// Takes faces 1..(player + computer) off a board dealt with `layout`, as if the game
// had got that far: places hidden and covered, counters and captions in step.
inline void setTaken(GameTable& table, const Layout& layout, int player, int computer) {
    for (int face = 1; face <= player + computer; ++face) {
        const auto& [a, b] = layout[static_cast<std::size_t>(face - 1)];
        table.PicP[a].visible = false;
        table.PicP[b].visible = false;
    }
    table.PlayerPairs = static_cast<std::int16_t>(player);
    table.ComputerPairs = static_cast<std::int16_t>(computer);
    table.PairsFound = static_cast<std::int16_t>(player + computer);
    table.Hrac = std::to_string(player);
    table.Poc = std::to_string(computer);
}

} // namespace dublo::test
