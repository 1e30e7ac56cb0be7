#include "media/sound/play_sound_cue.h"

#include "media/sound/audio_output.h"
#include "media/sound/clip.h"
#include "media/sound/cue_file_player.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>
#include <thread>

namespace dublo {
namespace sound {
namespace {

// The process has one sound output, shared by every cue; cues come from the user-interface thread,
// the lock only keeps a stray second caller from interleaving.
struct SoundOutput {
    std::mutex lock;
    AudioOutput output;
};

SoundOutput& soundOutput() {
    static SoundOutput instance;
    return instance;
}

void playOrWait(AudioOutput& output, const std::string& path) {
    const std::optional<Clip> clip = loadWave(path);
    if (clip && !clip->samples.empty()) {
        switch (output.play(*clip)) {
        case AudioOutput::Outcome::Played:
            return;
        case AudioOutput::Outcome::NoDevice:
            std::this_thread::sleep_for(clipLength(*clip)); // keep the game's pace
            return;
        case AudioOutput::Outcome::Refused:
            break;
        }
    }
    // Missing, unreadable or unplayable: the default sound takes its place.
    const Clip chime = makeChime(output.currentFormat());
    if (output.play(chime) != AudioOutput::Outcome::Played) {
        const bool fileHasLength = clip && !clip->samples.empty();
        std::this_thread::sleep_for(fileHasLength ? clipLength(*clip) : clipLength(chime));
    }
}

} // namespace

std::string programFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_parent_path())
        return executable.parent_path().string();
    if (char* base = SDL_GetBasePath()) {
        std::string folder = base;
        SDL_free(base);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    return ".";
}

void playCueFile(const std::string& path) {
    try {
        SoundOutput& sound = soundOutput();
        const std::lock_guard guard(sound.lock);
        playOrWait(sound.output, path);
    } catch (...) {
        // A cue never stops the game.
    }
}

std::chrono::nanoseconds defaultSoundLength() {
    return chimeLength;
}

void shutDownAudio() {
    SoundOutput& sound = soundOutput();
    const std::lock_guard guard(sound.lock);
    sound.output.shutDown();
}

} // namespace sound

std::string cueFilePath(std::string_view folder, std::string_view cue) {
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    if (!cue.empty() && (cue.front() == '\\' || cue.front() == '/'))
        cue.remove_prefix(1);
    std::string path;
    path.reserve(folder.size() + 1 + cue.size());
    path.append(folder).append(1, '/').append(cue);
    return path;
}

void PlaySoundCue(std::string_view cue) {
    try {
        // The folder is asked for anew at every cue; nothing is kept from one cue to the next.
        sound::playCueFile(cueFilePath(sound::programFolder(), cue));
    } catch (...) {
        // A cue never stops the game.
    }
}

} // namespace dublo
