// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Sound cues: a cue text such as "\\YES.wav" names a wave file in the program's folder.

#include <string>
#include <string_view>

namespace dublo {

// The wave file of a cue: the folder (with or without a trailing '/') joined with the cue text,
// whose leading backslash becomes '/'. The file name keeps its exact letter case.
std::string cueFilePath(std::string_view folder, std::string_view cue);

// Plays the cue's wave file from the program's folder and returns only when its last sample has
// been played. A file that is missing or unreadable gives a short default sound instead; without
// any sound output the cue passes in silence but still takes its time. Never throws.
void PlaySoundCue(std::string_view cue);

// Takes as long as PlaySoundCue would and plays nothing: the cue's time in silence, for a game
// with its sound turned off. Never throws.
void HoldSoundCue(std::string_view cue);

// Loads the sound library on a worker thread, so that the first cue doesn't wait for it. Nothing
// is opened and nothing plays; a cue that comes first simply waits for the loading to end.
void PrepareSoundCues();

} // namespace dublo
