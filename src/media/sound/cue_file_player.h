// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The layer beneath the cue players, for the program's own tests and benchmarks.

#include "media/sound/audio_output.h"
#include "media/sound/clip.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dublo::sound {

// The wave file of a cue: the folder (with or without a trailing '/') joined with the cue text,
// whose leading backslash becomes '/'. The file name keeps its exact letter case.
std::string cueFilePath(std::string_view folder, std::string_view cue);

// The folder that holds the running executable: where the link `exeLink` points (the system's
// /proc/self/exe), or, where that can't be read, the folder of `startedAs` (the path the
// program was started by) if that path is absolute. Nothing otherwise: a relative path would
// be read against the working folder, which may hold anything under a cue's name.
std::optional<std::string> programFolder(const char* exeLink, const char* startedAs);

// The same for this process.
std::optional<std::string> programFolder();

// The folder of the game's data (the wave files), found from the program's folder: the folder
// `relative` to it where there is one, as installed (/usr/games/dublo reads
// /usr/games/../share/games/dublo); else the program's folder itself, as in the build tree,
// where the wave files lie beside the program. Nothing where the program's folder is unknown.
std::optional<std::string> dataFolder(const std::optional<std::string>& program,
                                      std::string_view relative);

// Plays one wave file by its full path, to its end; the default sound if the file can't be
// played; silence of the same length without a sound output. Never throws.
void playCueFile(AudioOutput& output, const std::string& path);

// Plays a cue from the folder, or the default sound where the program's folder is unknown.
void playCueFrom(AudioOutput& output, const std::optional<std::string>& folder,
                 std::string_view cue);

// The clip a cue plays from the data folder: the language's own (its cue text names its folder,
// as "\\en/YES.wav"), else the same cue in Czech, else the default sound. `said` tells what
// stood in for a language's cue, once: "" where the language's own played.
struct CueClip {
    Clip clip;
    std::string standIn; // why another clip plays: "", or a line to say
};
CueClip cueClip(const std::optional<std::string>& folder, std::string_view languageFolder,
                std::string_view czechCue, std::string_view languageCue);

// How long the default sound lasts.
std::chrono::nanoseconds defaultSoundLength();

} // namespace dublo::sound
