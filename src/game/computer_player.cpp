// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/computer_player.h"

#include "game/difficulty.h"
#include "game/game_table.h"

namespace dublo {

std::optional<ComputerPlayer::Level> ComputerPlayer::levelOf(std::string_view difficulty) {
    if (difficulty == level::Amater) {
        return Level::Amater;
    }
    if (difficulty == level::Pokrocily) {
        return Level::Pokrocily;
    }
    if (difficulty == level::Profesional) {
        return Level::Profesional;
    }
    return std::nullopt;
}

void ComputerPlayer::startTurn(Level level) {
    if (level != Level::Amater) {
        random_.reseedFromClock();
    }
}

void ComputerPlayer::choosePick(Level level, const GameTable& table) {
    if (rollsPeek(level, table)) {
        peekSearch(table);
    } else {
        drawComputerPick(table);
    }
    // Draws again until both places are covered and differ.
    while (!computerPickAcceptable(table)) {
        drawComputerPick(table);
    }
}

bool ComputerPlayer::rollsPeek(Level level, const GameTable& table) {
    switch (level) {
    case Level::Pokrocily: {
        const std::int16_t PeekRoll = roll(random_, 7);
        return PeekRoll == 1;
    }
    case Level::Profesional: {
        // The computer looks more often as the board empties; it counts the pairs
        // taken from what the score labels show.
        std::int16_t PeekRollPro = roll(random_, 4);
        int shown = 0;
        if (readCaption(table.Poc, shown)) {
            ComputerScoreShown = static_cast<std::int16_t>(shown);
        }
        if (readCaption(table.Hrac, shown)) {
            PlayerScoreShown = static_cast<std::int16_t>(shown);
        }
        int taken = ComputerScoreShown + PlayerScoreShown;
        for (int side = 1; side < table.setup().humans; ++side) {
            auto& other = otherScoresShown_[static_cast<std::size_t>(side - 1)];
            if (readCaption(table.captionOf(side), shown)) {
                other = static_cast<std::int16_t>(shown);
            }
            taken += other;
        }
        // On 8 x 8 it looks at every attempt in three once more than 10 of the 32 pairs are
        // taken, every other one past 20 and always past 27. A smaller board has the same
        // steps at the same share of its pairs taken: past 10/32, 20/32 and 27/32 of them.
        const auto past = [&](int thirtySeconds) {
            return taken * pairCount > thirtySeconds * table.pairs();
        };
        if (past(10)) {
            PeekRollPro = roll(random_, 3);
        }
        if (past(20)) {
            PeekRollPro = roll(random_, 2);
        }
        if (past(27)) {
            PeekRollPro = roll(random_, 1);
        }
        return PeekRollPro == 1;
    }
    case Level::Amater:
        break;
    }
    return false;
}

void ComputerPlayer::drawComputerPick(const GameTable& table) {
    ComputerPick[1] = drawPlace(random_, table.places());
    ComputerPick[2] = drawPlace(random_, table.places());
}

void ComputerPlayer::peekSearch(const GameTable& table) {
    // Looks under the cards: draws until it hits two places on the board that hold one face.
    for (;;) {
        drawComputerPick(table);
        const int first = ComputerPick[1];
        const int second = ComputerPick[2];
        if (first != second && table.Dublo[first] == table.Dublo[second] &&
            table.PicP[first].visible && table.PicP[second].visible) {
            return;
        }
    }
}

bool ComputerPlayer::computerPickAcceptable(const GameTable& table) const {
    const int first = ComputerPick[1];
    const int second = ComputerPick[2];
    return first != second && table.PicP[first].covered() && table.PicP[second].covered();
}

} // namespace dublo
