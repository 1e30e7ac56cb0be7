// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The wave file of each sound cue, as the text PlaySoundCue takes: a backslash and the
// file's name, appended to the program's folder. The letter case of the names is part
// of them.

#include "game/cues.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace dublo {

struct CueFile {
    Cue cue;
    std::string_view text;
};

inline constexpr std::array<CueFile, 14> cueFiles = {{
    {Cue::NewGame, "\\novahra.wav"},
    {Cue::Author, "\\autor.wav"},
    {Cue::Help, "\\helpp.wav"},
    {Cue::Quit, "\\konec.wav"},
    {Cue::Amater, "\\amater.wav"},
    {Cue::Pokrocily, "\\pokrocily.wav"},
    {Cue::Profesional, "\\profesional.wav"},
    {Cue::PlayerPair, "\\YES.wav"},
    {Cue::PlayerMiss, "\\no.wav"},
    {Cue::ComputerPair, "\\pYES.wav"},
    {Cue::ComputerMiss, "\\pno.wav"},
    {Cue::PlayerWins, "\\hvitez.wav"},
    {Cue::ComputerWins, "\\pvitez.wav"},
    {Cue::Draw, "\\plichta.wav"},
}};

// Every cue has its row, in the order of the enumeration.
static_assert([] {
    for (std::size_t i = 0; i < cueFiles.size(); ++i) {
        if (cueFiles[i].cue != allCues[i]) {
            return false;
        }
    }
    return cueFiles.size() == allCues.size();
}());

// The cue text of a cue, such as "\\YES.wav".
constexpr std::string_view cueText(Cue cue) {
    return cueFiles[static_cast<std::size_t>(cue)].text;
}

} // namespace dublo
