// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The fourteen sound cues, by what they announce. Media knows the wave file of each.

#include <array>

namespace dublo {

enum class Cue {
    // Main menu
    NewGame,
    Author,
    Help,
    Quit,
    // Level window
    Amater,
    Pokrocily,
    Profesional,
    // Board
    PlayerPair,
    PlayerMiss,
    ComputerPair,
    ComputerMiss,
    PlayerWins,
    ComputerWins,
    Draw,
};

inline constexpr std::array<Cue, 14> allCues = {
    Cue::NewGame,      Cue::Author,      Cue::Help,         Cue::Quit,       Cue::Amater,
    Cue::Pokrocily,    Cue::Profesional, Cue::PlayerPair,   Cue::PlayerMiss, Cue::ComputerPair,
    Cue::ComputerMiss, Cue::PlayerWins,  Cue::ComputerWins, Cue::Draw};

} // namespace dublo
