// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The words of the two menu pictures, as every test that looks at them sees them: the
// hot spot over each word, the box its painted lettering keeps to, where the yellow
// underline jumps under it, and the cue a click on it plays. Pixels of the 400 x 500
// picture.

#include "game/cues.h"
#include "game/difficulty.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <string_view>

namespace dublo::test {

struct MenuWord {
    int index;        // of the hot spot `PMenu`
    const char* name; // as the player reads it
    QRect spot;
    QRect lettering;
    // Columns of lettering left of the hot spot: its shadow and outline reach past the
    // spot's left edge by this much.
    int uncoveredLeft;
    QRect underline;
    Cue cue;
    std::string_view call;  // the change of screen a click asks for after its cue, if any
    std::string_view level; // the level text a level word stores; empty in the main menu
};

// clang-format off
inline const std::array<MenuWord, 4> MainMenuWords{{
    // index, name, hot spot, lettering, uncovered left, underline, cue, change of screen, level
    {0, "Nová hra", {30, 46, 311, 63},  {QPoint(27, 52), QPoint(319, 98)},  3, {30, 100, 311, 6},
     Cue::NewGame, "openLevelWindow", {}},
    {1, "Autor",    {30, 158, 211, 63}, {QPoint(28, 162), QPoint(222, 209)}, 2, {30, 213, 211, 6},
     Cue::Author, {}, {}},
    {2, "Nápověda", {30, 273, 311, 63}, {QPoint(33, 278), QPoint(326, 324)}, 0, {30, 327, 311, 6},
     Cue::Help, {}, {}},
    {3, "Konec",    {30, 390, 211, 63}, {QPoint(32, 394), QPoint(223, 441)}, 0, {30, 444, 211, 6},
     Cue::Quit, "endProgram", {}},
}};

inline const std::array<MenuWord, 3> LevelWords{{
    {0, "Amatér",      {30, 77, 261, 63},  {QPoint(39, 78), QPoint(282, 125)},  0, {30, 131, 261, 6},
     Cue::Amater, "openBoard", level::Amater},
    {1, "Pokročilý",   {30, 216, 311, 63}, {QPoint(40, 219), QPoint(332, 266)}, 0, {30, 270, 311, 6},
     Cue::Pokrocily, "openBoard", level::Pokrocily},
    {2, "Profesionál", {30, 367, 321, 63}, {QPoint(43, 370), QPoint(337, 417)}, 0, {30, 421, 321, 6},
     Cue::Profesional, "openBoard", level::Profesional},
}};
// clang-format on

// Where the underline `Pline` lies when the page is loaded.
inline const QRect MainMenuUnderline{30, 120, 311, 6};
inline const QRect LevelUnderline{30, 150, 271, 6};

} // namespace dublo::test
