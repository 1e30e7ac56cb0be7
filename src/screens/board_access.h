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

// What a blind player is told of the game as it goes, in Czech: each card turned, by the
// player or by the computer ("Počítač: karta 3, obrázek pes."), a pair with its picture, a
// miss, the cards covered again and whose turn it is then, the score after each pair and the
// outcome. With more sides, or solo, each fact names its side ("Hráč 2: karta 3, obrázek
// pes.", "Karty zakryty. Hraje Hráč 3."), the scores are every side's and the outcome names
// the winner or, solo, the number of turns. The board hands it what the table tells, fact by fact,
// each naming the side that acted; take() gives what is to be said now, just before a cue and when
// the handling of a click or key is over. It keeps no board of its own: each fact says all it
// needs.
class BoardNarration {
public:
    // A new game on a table with these sides: nothing said yet.
    void reset(const std::vector<SideKind>& sides, const std::vector<std::string>& names = {});
    // The set whose names the faces are told by; nullptr for the default set.
    void setCardSet(const CardSet* cards) { cards_ = cards; }
    void cardTurned(int side, int place, Picture picture);
    void pairFound(int side, Picture picture);
    void pairTaken(int side, const std::vector<int>& scores);
    void missed(int side);
    void cardsCovered(int next);
    void gameOver(const GameOver& over);
    // What has not been said yet, as one utterance; empty when there is nothing.
    QString take();

private:
    void say(const QString& text) { said_ << text; }
    bool computer(int side) const;
    QString name(int side) const { return sideName(sides_, side, names_); }
    QString scores(const std::vector<int>& scores) const;

    std::vector<SideKind> sides_;
    std::vector<std::string> names_;
    QStringList said_;
    const CardSet* cards_ = nullptr;
};

} // namespace dublo
