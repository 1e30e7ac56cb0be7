// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/computer_player.h"
#include "game/cue_player.h"
#include "game/cues.h"
#include "game/picture.h"
#include "game/random_source.h"
#include "game/table_setup.h"
#include "game/table_view.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dublo {

inline constexpr int escapeKey = 27;
// The game board `FrmHra` as the rules see it: the card places, the face store, the score
// labels and the board's variables. One object lives for the whole run; every game starts
// with load(), and a click on a place runs PicP_Click(), which carries the human's part, the
// computer's whole turn and the end of the game. The computer's choice of places is its own
// (ComputerPlayer); the table turns them.
//
// The sides play in order: the humans, then the computer. A pair plays again, a miss passes
// to the next side. In the design's game side 0 is the player, whose score label is `Hrac`
// and whose pairs are `PlayerPairs`, and side 1 the computer with `Poc` and `ComputerPairs`;
// `PlayerOnTurn` tells whether a human is on turn.
//
// The controls (places, face store, score captions) come back in their design state at every
// load; the variables keep their values from one game to the next unless the load resets
// them.
class GameTable {
public:
    GameTable(RandomSource& random, CuePlayer& cues, ScreenFlow& flow);

    // The board window attaches itself while it is loaded, and is told at once the whole
    // board; nullptr detaches it.
    void attachView(TableView* view);
    // Told every fact before the view, whether the board window is loaded or not, and a
    // tableShown() at every deal; nullptr for none. The records follow the games this way.
    void setWatcher(TableView* watcher);
    // The game on the board is left unfinished: Escape, or the window closed over it. Tells
    // gameLeft(); the board is not touched.
    void leaveUnfinished();

    // The computer, with its part of the board's variables.
    ComputerPlayer& computer() { return computer_; }
    const ComputerPlayer& computer() const { return computer_; }

    // The sides and board the next load deals for.
    void setUp(const TableSetup& setup);
    // The sides and board of the game on the table.
    const TableSetup& setup() const { return setup_; }
    int places() const { return setup_.board.places(); }
    int pairs() const { return setup_.board.pairs(); }
    int sides() const { return setup_.humans + (setup_.computer ? 1 : 0); }
    SideKind kindOf(int side) const;
    // The side on turn.
    int onTurn() const { return onTurn_; }
    // A side's pairs and its score label; side 0 has `PlayerPairs` and `Hrac`, the computer
    // `ComputerPairs` and `Poc`.
    std::int16_t& pairsOf(int side);
    std::int16_t pairsOf(int side) const { return const_cast<GameTable&>(*this).pairsOf(side); }
    std::string& captionOf(int side);
    const std::string& captionOf(int side) const {
        return const_cast<GameTable&>(*this).captionOf(side);
    }
    // Attempts of two cards in this game, all sides together; a solo game's count of turns.
    int turns() const { return turns_; }

    // The board's load routine: design state of the controls, reset, reseed, deal.
    void load();
    // A click on card place n (1..places()).
    void PicP_Click(int n);
    // A key going down while card place n has the focus; only Escape acts.
    void PicP_KeyDown(int n, int keyCode, int shift);
    // Puts the back on every place and tells the view so, with the side on turn as the one
    // that plays next; nothing else.
    void CoverAll();
    // Announces the outcome of a finished board and hands over to the main menu.
    void FinishGame();

    // Controls of the board.
    OneBasedList<Place> PicP{placeCount};
    OneBasedList<Picture> Dublo{placeCount};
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
    OneBasedList<bool> Dealt{placeCount};
    std::int16_t DealA = 0;
    std::int16_t DealB = 0;

private:
    using Level = ComputerPlayer::Level;

    void restoreDesignState();
    void deal();
    std::vector<int> chooseFaces();
    void reveal(int side, int place);
    void removeFromBoard(int place);
    void showBack(int place);
    void raiseCaption(int side);
    void passTurn();
    bool countPair(int side, int first, int second, Picture picture);
    void takePair(int side, int first, int second, Picture picture, Cue cue);
    std::vector<int> scoresShown() const;
    TableShown shown() const;

    // The computer's turn at one level: until its miss, or its pair that ends the game.
    void computerTurn(Level level);

    RandomSource& random_;
    CuePlayer& cues_;
    ScreenFlow& flow_;
    ComputerPlayer computer_{random_};
    // Tells each fact to the watcher, then to the view.
    class Tee final : public TableView {
    public:
        TableView* watcher = nullptr;
        TableView* view = nullptr;
        void tableShown(const TableShown& table) override;
        void cardTurned(int side, int place, Picture picture) override;
        void pairFound(int side, int first, int second, Picture picture) override;
        void pairTaken(int side, int first, int second, Picture picture,
                       const std::vector<int>& scores) override;
        void missed(int side) override;
        void cardsCovered(int next) override;
        void gameOver(const GameOver& over) override;
        void gameLeft() override;

    private:
        template <typename Fact> void tell(const Fact& fact) {
            if (watcher) {
                fact(*watcher);
            }
            if (view) {
                fact(*view);
            }
        }
    };
    void retee();

    Tee tee_;
    TableView* view_ = nullptr; // the tee, while it has someone to tell
    TableSetup next_;
    TableSetup setup_;
    int onTurn_ = 0;
    int turns_ = 0;
    // The humans after the first: their pairs and score labels.
    std::array<std::int16_t, mostHumans - 1> otherPairs_{};
    std::array<std::string, mostHumans - 1> otherCaptions_{"0", "0", "0"};
};

// Reads a score caption as a whole number; false when it is not one.
bool readCaption(std::string_view caption, int& value);

} // namespace dublo
