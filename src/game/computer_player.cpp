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
        drawComputerPick();
    }
    // Draws again until both places are covered and differ.
    while (!computerPickAcceptable(table)) {
        drawComputerPick();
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
        // taken from what the two score labels show.
        std::int16_t PeekRollPro = roll(random_, 4);
        int shown = 0;
        if (readCaption(table.Poc, shown)) {
            ComputerScoreShown = static_cast<std::int16_t>(shown);
        }
        if (readCaption(table.Hrac, shown)) {
            PlayerScoreShown = static_cast<std::int16_t>(shown);
        }
        const int taken = ComputerScoreShown + PlayerScoreShown;
        if (taken > 10) {
            PeekRollPro = roll(random_, 3);
        }
        if (taken > 20) {
            PeekRollPro = roll(random_, 2);
        }
        if (taken > 27) {
            PeekRollPro = roll(random_, 1);
        }
        return PeekRollPro == 1;
    }
    case Level::Amater:
        break;
    }
    return false;
}

void ComputerPlayer::drawComputerPick() {
    ComputerPick[1] = drawPlace(random_);
    ComputerPick[2] = drawPlace(random_);
}

void ComputerPlayer::peekSearch(const GameTable& table) {
    // Looks under the cards: draws until it hits two places on the board that hold one face.
    for (;;) {
        drawComputerPick();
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
