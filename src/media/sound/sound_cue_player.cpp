// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/sound_cue_player.h"

#include "media/cue_files.h"
#include "media/sound/audio_output.h"
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"

#include <stdlib.h>
#include <sys/auxv.h>

#include <filesystem>

namespace dublo {
namespace sound {
std::string cueFilePath(std::string_view folder, std::string_view cue) {
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    if (!cue.empty() && (cue.front() == '\\' || cue.front() == '/')) {
        cue.remove_prefix(1);
    }
    std::string path;
    path.reserve(folder.size() + 1 + cue.size());
    path.append(folder).append(1, '/').append(cue);
    return path;
}

std::optional<std::string> programFolder(const char* exeLink, const char* startedAs) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink(exeLink, error);
    if (!error && executable.is_absolute() && executable.has_parent_path()) {
        return executable.parent_path().string();
    }
    if (startedAs != nullptr && startedAs[0] == '/') {
        if (char* real = realpath(startedAs, nullptr)) {
            const std::filesystem::path resolved = real;
            free(real);
            return resolved.parent_path().string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> programFolder() {
    return programFolder("/proc/self/exe", reinterpret_cast<const char*>(getauxval(AT_EXECFN)));
}

std::optional<std::string> dataFolder(const std::optional<std::string>& program,
                                      std::string_view relative) {
    if (!program || relative.empty()) {
        return program;
    }
    const std::filesystem::path installed =
        (std::filesystem::path(*program) / relative).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) {
        return installed.string();
    }
    return program;
}

void playCueFile(AudioOutput& output, const std::string& path) {
    try {
        // Missing, untrusted or unplayable: the default sound takes its place.
        const std::optional<Clip> clip = loadCueFile(path);
        output.play(clip ? *clip : makeChime());
    } catch (...) {
        // A cue never stops the game.
    }
}

void playCueFrom(AudioOutput& output, const std::optional<std::string>& folder,
                 std::string_view cue) {
    try {
        if (folder) {
            playCueFile(output, cueFilePath(*folder, cue));
        } else {
            output.play(makeChime());
        }
    } catch (...) {
        // A cue never stops the game.
    }
}

std::chrono::nanoseconds defaultSoundLength() {
    return chimeLength;
}

} // namespace sound

std::optional<std::string> dataFolder() {
    return sound::dataFolder(sound::programFolder(), DUBLO_DATA_FROM_PROGRAM);
}

std::string cueTextIn(std::string_view languageFolder, Cue cue) {
    const std::string_view text = cueText(cue);
    if (languageFolder.empty()) {
        return std::string(text);
    }
    // "\\YES.wav" → "\\en/YES.wav": the folder goes between the backslash and the name.
    std::string inFolder(text.substr(0, 1));
    inFolder.append(languageFolder).append(1, '/').append(text.substr(1));
    return inFolder;
}

SoundCuePlayer::SoundCuePlayer(sound::CueWait& wait, std::string languageFolder)
    : output_(std::make_unique<sound::AudioOutput>(wait)),
      languageFolder_(std::move(languageFolder)) {}

SoundCuePlayer::~SoundCuePlayer() = default;

void SoundCuePlayer::play(Cue cue) {
    // The folder is asked for anew at every cue; nothing is kept from one cue to the next.
    sound::playCueFrom(*output_, dataFolder(), cueTextIn(languageFolder_, cue));
}

void SilentCuePlayer::play(Cue cue) {
    try {
        const auto started = sound::CueWait::Clock::now();
        const std::optional<std::string> folder = dataFolder();
        const std::optional<sound::Clip> clip =
            folder
                ? sound::loadCueFile(sound::cueFilePath(*folder, cueTextIn(languageFolder_, cue)))
                : std::nullopt;
        wait_.sleepUntil(started + sound::clipLength(clip ? *clip : sound::makeChime()));
    } catch (...) {
        // A cue never stops the game.
    }
}

} // namespace dublo
