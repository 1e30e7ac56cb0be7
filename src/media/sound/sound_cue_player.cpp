// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/sound_cue_player.h"

#include "media/cue_files.h"
#include "media/sound/audio_output.h"
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"

#include <stdlib.h>
#include <sys/auxv.h>

#include <cstdio>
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

CueClip cueClip(const std::optional<std::string>& folder, std::string_view languageFolder,
                std::string_view czechCue, std::string_view languageCue) {
    if (!folder) {
        return {makeChime(), {}};
    }
    if (!languageFolder.empty()) {
        if (std::optional<Clip> own = loadCueFile(cueFilePath(*folder, languageCue))) {
            return {std::move(*own), {}};
        }
    }
    std::optional<Clip> czech = loadCueFile(cueFilePath(*folder, czechCue));
    if (languageFolder.empty()) {
        return {czech ? std::move(*czech) : makeChime(), {}};
    }
    // A language's cue that is missing or can't be played: the same cue in Czech keeps the
    // meaning of the moment, and its pace.
    const std::string named = std::string(languageCue.substr(1));
    if (czech) {
        return {std::move(*czech), "the cue " + named +
                                       " cannot be played; the Czech cue plays in "
                                       "its place"};
    }
    return {makeChime(), "the cue " + named +
                             " cannot be played, nor the Czech one; the "
                             "default sound plays in its place"};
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

namespace {

// The clip of a cue, with its stand-in said once a run by the player that plays it.
sound::Clip clipToPlay(std::string_view languageFolder, Cue cue, bool& told) {
    // The folder is asked for anew at every cue; nothing is kept from one cue to the next.
    sound::CueClip chosen =
        sound::cueClip(dataFolder(), languageFolder, cueText(cue), cueTextIn(languageFolder, cue));
    if (!chosen.standIn.empty() && !told) {
        told = true;
        std::fprintf(stderr, "dublo: %s\n", chosen.standIn.c_str());
    }
    return std::move(chosen.clip);
}

} // namespace

void SoundCuePlayer::prepare() {
    output_->prepare();
}

void SoundCuePlayer::play(Cue cue) {
    try {
        output_->play(clipToPlay(languageFolder_, cue, toldStandIn_));
    } catch (...) {
        // A cue never stops the game.
    }
}

void SilentCuePlayer::play(Cue cue) {
    try {
        const auto started = sound::CueWait::Clock::now();
        const sound::Clip clip = clipToPlay(languageFolder_, cue, toldStandIn_);
        wait_.sleepUntil(started + sound::clipLength(clip));
    } catch (...) {
        // A cue never stops the game.
    }
}

} // namespace dublo
