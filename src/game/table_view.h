// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/picture.h"

#include <string>
#include <vector>

namespace dublo {

// Who sits at the table: humans first, in their order, then the computer if it plays.
// A side is known by its index in that order.
enum class SideKind { Human, Computer };

// How a finished game came out. The win cue belongs to a human with the most pairs, the
// loss cue to the computer with the most, the draw cue to a tie at the top; a solo game
// ends with the win cue and its number of turns.
enum class Outcome { HumanWins, ComputerWins, Draw, Solo };

// The board as it stands when a view attaches or a new game is dealt.
struct TableShown {
    BoardSize size;
    std::vector<SideKind> sides;
    std::vector<std::string> names; // each side's name as the players gave it; empty: its own
    std::vector<Place> places;      // place n at index n - 1
    std::vector<int> scores;        // each side's score as its label shows it
    int onTurn = 0;                 // the side that plays
};

struct GameOver {
    Outcome outcome = Outcome::Draw;
    int winner = -1;         // the side with the most pairs; -1 for a draw
    std::vector<int> scores; // every side's pairs
    int turns = 0;           // attempts of two cards, all sides together
};

// What happens at the table, told to the board window while it is loaded, each fact as it
// happens and naming the side that acted. The view never reads the table back. A fact a cue
// announces (a pair found, a miss, the game over) is told before that cue plays; whoever
// plays the cue first makes sure everything told so far is on the screen.
class TableView {
public:
    virtual ~TableView() = default;
    // The whole board, when the view attaches.
    virtual void tableShown(const TableShown& table) = 0;
    // A side turned the card on `place`; it shows `picture`.
    virtual void cardTurned(int side, int place, Picture picture) = 0;
    // The side's two cards make a pair; its cue follows with both cards face up.
    virtual void pairFound(int side, int first, int second, Picture picture) = 0;
    // After its cue the pair leaves the board and the side's score rises; `scores` holds
    // every side's score as its label now shows it. The same side plays again.
    virtual void pairTaken(int side, int first, int second, Picture picture,
                           const std::vector<int>& scores) = 0;
    // The side's two cards differ; its cue follows with both cards face up.
    virtual void missed(int side) = 0;
    // Every card still on the board shows its back again, and side `next` plays.
    virtual void cardsCovered(int next) = 0;
    // The last pair is found (told with pairFound just before); the outcome's cue follows.
    virtual void gameOver(const GameOver& over) = 0;
    // The board closes with the game unfinished (Escape, or the window closed).
    virtual void gameLeft() {}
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
