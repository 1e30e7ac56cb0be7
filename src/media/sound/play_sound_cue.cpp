// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/play_sound_cue.h"

#include "media/sound/audio_output.h"
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"

#include <stdlib.h>
#include <sys/auxv.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace dublo {
namespace sound {

AudioOutput& soundOutput() {
    static AudioOutput instance;
    return instance;
}
namespace {

// Silence as long as the clip: the game keeps its pace.
void holdClip(const Clip& clip) {
    std::this_thread::sleep_for(clipLength(clip));
}

void playClip(const Clip& clip) {
    const auto started = std::chrono::steady_clock::now();
    if (soundOutput().play(clip) == AudioOutput::Outcome::NoDevice) {
        // Silence as long as the clip from its call, the look for a server included: the
        // game keeps its pace.
        std::this_thread::sleep_until(started + clipLength(clip));
    }
}

} // namespace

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

void playCueFile(const std::string& path) {
    try {
        // Missing, untrusted or unplayable: the default sound takes its place.
        const std::optional<Clip> clip = loadCueFile(path);
        playClip(clip ? *clip : makeChime());
    } catch (...) {
        // A cue never stops the game.
    }
}

void playCueFrom(const std::optional<std::string>& folder, std::string_view cue) {
    try {
        if (folder) {
            playCueFile(cueFilePath(*folder, cue));
        } else {
            playClip(makeChime());
        }
    } catch (...) {
        // A cue never stops the game.
    }
}

std::chrono::nanoseconds defaultSoundLength() {
    return chimeLength;
}

void shutDownAudio() {
    soundOutput().shutDown();
}

} // namespace sound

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

void PrepareSoundCues() {
    try {
        sound::soundOutput().prepare();
    } catch (...) {
        // Then the first cue loads it.
    }
}

void HoldSoundCue(std::string_view cue) {
    try {
        const std::optional<std::string> folder = sound::programFolder();
        const std::optional<sound::Clip> clip =
            folder ? sound::loadCueFile(cueFilePath(*folder, cue)) : std::nullopt;
        sound::holdClip(clip ? *clip : sound::makeChime());
    } catch (...) {
        // A cue never stops the game.
    }
}

void PlaySoundCue(std::string_view cue) {
    try {
        // The folder is asked for anew at every cue; nothing is kept from one cue to the next.
        sound::playCueFrom(sound::programFolder(), cue);
    } catch (...) {
        // A cue never stops the game.
    }
}

} // namespace dublo
