// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cues.h"
#include "game/picture.h"

#include <string_view>

namespace dublo {

// What the board shows. The board window implements it while it is loaded; the
// game table tells it what changed, with the new values, and when everything must be
// on the screen. The view never reads the table back.
class TableView {
public:
    virtual ~TableView() = default;
    // Card place 1..64 now shows this picture, or is removed.
    virtual void placeChanged(int place, Place state) = 0;
    // The texts the score labels `Hrac` and `Poc` now show.
    virtual void captionsChanged(std::string_view hrac, std::string_view poc) = 0;
    // The cue that is about to be played, which tells what just happened (a pair, a miss,
    // the outcome); showChanges() follows.
    virtual void cueComing(Cue /*cue*/) {}
    // Every change so far must be on the screen now: a sound is about to block.
    virtual void showChanges() = 0;
};

// The window the board hands over to when it closes.
enum class NextWindow { MainMenu, LevelWindow };

// How the board leaves the screen: unload the board window, then show and enable
// the next one. Called from inside the handling of a click or a key on the board;
// the game table itself stays valid and finishes that handling afterwards.
class ScreenFlow {
public:
    virtual ~ScreenFlow() = default;
    virtual void leaveBoard(NextWindow next) = 0;
};

} // namespace dublo
