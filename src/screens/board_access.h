// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/cues.h"
#include "game/picture.h"
#include "game/table_view.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace dublo {

class CardSet;

// The board by keyboard: the arrow keys move the focus from place to place, skipping the
// places whose pair has been taken.
enum class Step { Left, Right, Up, Down };

// The step an arrow key (a Qt::Key) takes; none for any other key.
std::optional<Step> stepOf(int key);

// The place one step from place `from` (1..64) leads to, among the places for which
// onBoard(n) holds. Left and Right go through the places in reading order, wrapping from
// place 64 to place 1 and back: Right from the end of a row is the next row's first place
// still on the board. Up and Down stay in the column, wrapping from its bottom to its top
// and back; in a column that has no other place left, Down goes on to the next column to
// the right and Up to the next one to the left (wrapping round the board), each taking
// that column's first place from the same row on, downwards or upwards. With no other
// place left on the board the focus stays where it is.
// On a smaller board the same, over its columns and rows.
int stepFrom(int from, Step step, const std::function<bool(int)>& onBoard,
             BoardSize board = board8x8);

// Whether a table's sides are the design's: one human, then the computer. Its board and its
// narration keep their own words ("Hráč", "Hrajete vy.").
bool designSides(const std::vector<SideKind>& sides);

// A side's name on the board and in the narration: "Hráč 1" … "Hráč 4", "Počítač", or the name
// a human was given (`names` holds each side's; an empty one, or none, is its own).
QString sideName(const std::vector<SideKind>& sides, int side,
                 const std::vector<std::string>& names = {});

// What a screen reader says for card place n: "karta 12, zakrytá", "karta 12, obrázek
// pes", "karta 12, odebraná"; the face named as `cards` names it, by default the default set.
QString placeDescription(int n, Place state, const CardSet* cards = nullptr);

// How much the narration says: short, the fewest words that carry each fact ("pes 12."), or
// full, each card with its row and column and the covering of the cards said.
enum class Verbosity { Short, Full };

// "řada 2, sloupec 5": place n's row and column on the board, counted from 1.
QString rowAndColumn(int n, BoardSize board);

// What a blind player is told of the game as it goes, in as few words as carry it, paced to
// the game: a card the player turns is its picture and place ("pes 12."), the second one too
// (two faces that differ are a miss) or with its pair ("pes 40, pár."), the score after a pair
// ("Vy 1, počítač 0."); the computer's whole attempt one short summary said with its cue
// ("Počítač: troll 14, srdce 54.", "Počítač: pes 3 a 40, pár.", named at the first attempt of
// its turn, its score alone after its pair: "Počítač 2."), never said again when the turn
// comes back, which is a word ("Hrajete."). With more sides, or solo, each side's first card
// is told with its name ("Hráč 2: pes 12."), the scores are every side's, the hand-over names
// the side on turn ("Hraje Hráč 3.") and the outcome names the winner or, solo, the number of
// turns. The board hands it what the table tells, fact by fact, each naming the side that
// acted; take() gives what is to be said now, just before a cue and when the handling of a
// click or key is over. It keeps no board: each fact says all it needs, and the computer's
// attempt is kept only until it is told.
class BoardNarration {
public:
    // A new game on a table with these sides (and the names the players gave them) and this
    // board: nothing said yet.
    void reset(const std::vector<SideKind>& sides, const std::vector<std::string>& names = {},
               BoardSize board = board8x8);
    // The set whose names the faces are told by; nullptr for the default set.
    void setCardSet(const CardSet* cards) { cards_ = cards; }
    void setVerbosity(Verbosity verbosity) { verbosity_ = verbosity; }
    Verbosity verbosity() const { return verbosity_; }

    void cardTurned(int side, int place, Picture picture);
    void pairFound(int side, Picture picture);
    void pairTaken(int side, const std::vector<int>& scores);
    void missed(int side);
    void cardsCovered(int next);
    void gameOver(const GameOver& over);
    // What has not been said yet, as one utterance; empty when there is nothing.
    QString take();
    // The computer's last turn as it was said, for a player whose key cut it short; empty
    // before the computer has played.
    QString computerTurn() const { return computerTurn_.join(QLatin1Char(' ')); }
    // Every side's score as the narration says it after a pair.
    QString scores(const std::vector<int>& scores) const;
    // Whose turn it is, as the hand-over says it.
    QString onTurn(int side) const;

private:
    void say(const QString& text);
    bool computer(int side) const;
    bool named() const { return !designSides(sides_) && sides_.size() > 1; }
    QString name(int side) const { return sideName(sides_, side, names_); }
    QString card(int place, Picture picture) const;
    void attempt(int side, const QString& outcome, bool pair);

    std::vector<SideKind> sides_;
    std::vector<std::string> names_;
    const CardSet* cards_ = nullptr;
    BoardSize board_ = board8x8;
    Verbosity verbosity_ = Verbosity::Short;
    QStringList said_;
    // The computer's attempt under way: its cards, told with its cue.
    std::vector<std::pair<int, Picture>> computerCards_;
    QString pendingCard_;        // a human's second card, told with what came of it
    int onTurn_ = 0;             // the side that plays
    bool firstCard_ = true;      // the next card a human turns is the first of its two
    bool computerNamed_ = false; // the computer's turn under way has been told with its name
    QStringList computerTurn_;   // what was said of the computer's last turn
};

// What a player may have remembered: the faces turned and not yet taken, with their places.
// Fed the same facts as the narration.
class SeenCards {
public:
    void reset() { seen_.clear(); }
    void cardTurned(int place, Picture picture);
    void pairTaken(int first, int second);
    // "pes: 12 a 40; troll: 14.", faces in the order first seen; "Nic neznáte." when none.
    QString told(const CardSet* cards = nullptr) const;

private:
    std::vector<std::pair<int, Picture>> seen_; // in the order first turned
};

} // namespace dublo
