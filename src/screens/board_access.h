// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/picture.h"

#include <QString>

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

} // namespace dublo
