// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/computer_player.h"
#include "game/cue_player.h"
#include "game/picture.h"
#include "game/random_source.h"
#include "game/table_view.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dublo {

inline constexpr int escapeKey = 27;

// The game board `FrmHra` as the rules see it: the 64 card places, the face store,
// the score labels and the board's variables. One object lives for the whole run;
// every game starts with load(), and a click on a place runs PicP_Click(), which
// carries the player's part, the computer's whole turn and the end of the game. The
// computer's choice of places is its own (ComputerPlayer); the table turns them.
//
// The controls (places, face store, score captions) come back in their design state
// at every load; the variables keep their values from one game to the next unless
// the load resets them.
class GameTable {
public:
    GameTable(RandomSource& random, CuePlayer& cues, ScreenFlow& flow);

    // The board window attaches itself while it is loaded, and is told at once what
    // every place and both score labels show; nullptr detaches it.
    void attachView(TableView* view);

    // The computer, with its part of the board's variables.
    ComputerPlayer& computer() { return computer_; }
    const ComputerPlayer& computer() const { return computer_; }

    // The board's load routine: design state of the controls, reset, reseed, deal.
    void load();
    // A click on card place n (1..64).
    void PicP_Click(int n);
    // A key going down while card place n has the focus; only Escape acts.
    void PicP_KeyDown(int n, int keyCode, int shift);
    // Puts the back on all 64 places; nothing else.
    void CoverAll();
    // Announces the outcome of a finished board and hands over to the main menu.
    void FinishGame();

    // Controls of the board.
    OneBased<Place, placeCount> PicP;
    OneBased<Picture, placeCount> Dublo{};
    Picture PDublo = Picture::back();
    std::string Hrac = "0";
    std::string Poc = "0";

    // Variables of the board.
    std::int16_t PairsFound = 0;
    std::int16_t PlayerPairs = 0;
    std::int16_t ComputerPairs = 0;
    std::int16_t ClickNo = 0;
    bool PlayerOnTurn = false;
    OneBased<std::int16_t, 2> PlayerPick{};
    OneBased<bool, placeCount> Dealt{};
    std::int16_t DealA = 0;
    std::int16_t DealB = 0;

private:
    using Level = ComputerPlayer::Level;

    void restoreDesignState();
    void deal();
    void reveal(int place);
    void removeFromBoard(int place);
    void showBack(int place);
    void announce(Cue cue);
    void raiseCaption(std::string& caption);

    void tellPlace(int place);
    void tellCaptions();
    // The computer's turn at one level: until its miss, or its pair that ends the game.
    void computerTurn(Level level);

    RandomSource& random_;
    CuePlayer& cues_;
    ScreenFlow& flow_;
    ComputerPlayer computer_{random_};
    TableView* view_ = nullptr;
};

// Reads a score caption as a whole number; false when it is not one.
bool readCaption(std::string_view caption, int& value);

} // namespace dublo
