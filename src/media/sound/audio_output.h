// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The one sound output of the process: SDL's audio, loaded at the first cue, and a device
// opened in the program's own format (see clip.h) whatever the files hold.

#include "media/sound/clip.h"

#include <SDL_audio.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace dublo::sound {

struct SdlAudioApi;

class AudioOutput {
public:
    enum class Outcome {
        Played,   // the clip was heard to its end (or its device vanished while it played)
        NoDevice, // no sound output at all in this run: nothing was played
    };

    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    // Plays the clip and returns when its last sample has been played, never before the clip's
    // own length. The device stays open for a moment after a clip, for the next one of a quick
    // row (the computer's pairs); then it is closed, so that nothing ticks while the game
    // waits for the player.
    Outcome play(const Clip& clip);

    // Loads SDL's library on a worker thread, ahead of the first clip. SDL's audio is not
    // started: that would start its device watch, which ticks on some systems.
    void prepare();

    // Closes everything at once; the next clip starts SDL's audio afresh.
    void shutDown();

    // How long the device stays open after a clip.
    static constexpr std::chrono::milliseconds idleGrace{400};

private:
    using Clock = std::chrono::steady_clock;

    bool start();
    bool open();
    void stopAudio();
    // Stops for good; says why once: SDL's error, or why SDL could not be loaded.
    void giveUp(const char* unloadable = nullptr);
    void waitUntilPlayed(Clock::time_point started, const Clip& clip);
    void closeWhenIdle();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread closer_; // closes the device once the grace after a clip has passed
    std::thread loader_; // loads SDL's library ahead of the first clip
    bool stopping_ = false;
    bool playing_ = false;
    Clock::time_point idleFrom_{};

    enum class State { NotStarted, Running, Unavailable };
    State state_ = State::NotStarted;
    const SdlAudioApi* sdl_ = nullptr;
    bool subsystemUp_ = false;
    bool reported_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec format_{};
};

// The process's one sound output.
AudioOutput& soundOutput();

} // namespace dublo::sound
