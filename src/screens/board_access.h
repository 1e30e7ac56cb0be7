// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/board.h"
#include "game/cues.h"
#include "game/picture.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dublo {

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
int stepFrom(int from, Step step, const std::function<bool(int)>& onBoard);

// What a screen reader says for card place n: "karta 12, zakrytá", "karta 12, obrázek
// pes", "karta 12, odebraná".
QString placeDescription(int n, Place state);

// What a blind player is told of the game as it goes, in Czech: each card turned, by the
// player or by the computer ("Počítač: karta 3, obrázek pes."), a pair with its picture, a
// miss, the cards covered again and whose turn it is then, the score after each pair and the
// outcome. The board hands it every change and every cue; take() gives what is to be said
// now, just before a cue and when the handling of a click or key is over.
class BoardNarration {
public:
    // A new game: nothing turned, the player on turn; the scores told next are the first.
    void reset();
    void placeChanged(int n, Place now);
    void captionsChanged(const QString& hrac, const QString& poc);
    void cueComing(Cue cue);
    // What has not been said yet, as one utterance; empty when there is nothing.
    QString take();

private:
    void say(const QString& text) { said_ << text; }

    OneBased<Place, placeCount> places_{};
    QStringList said_;
    QString hrac_;
    QString poc_;
    int lastFace_ = 0; // the artwork of the card turned last
    bool computerOnTurn_ = false;
    bool coverTold_ = false;
};

} // namespace dublo
