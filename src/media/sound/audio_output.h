#pragma once
// The one sound output of the process: SDL's audio subsystem and an open device.

#include "media/sound/clip.h"

#include <SDL.h>

namespace dublo::sound {

class AudioOutput {
public:
    enum class Outcome {
        Played,   // the clip was heard to its end (or its device vanished while it played)
        Refused,  // there is a sound output, but it can't take this clip: nothing was played
        NoDevice, // no sound output at all in this run: nothing was played
    };

    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    // Plays the clip and returns when its last sample has left the device. The device stays open
    // between clips, in the format of the first one; later clips are converted to it.
    Outcome play(const Clip& clip);

    // The format a stand-in sound should have so that it plays on the device as it is.
    SDL_AudioSpec currentFormat() const;

    // Closes everything; the next clip starts SDL's audio afresh.
    void shutDown();

private:
    bool start();
    bool open(const SDL_AudioSpec& format);
    void close();
    void giveUp();
    void waitUntilPlayed(std::chrono::steady_clock::time_point started,
                         std::chrono::nanoseconds length);

    enum class State { NotStarted, Running, Unavailable };
    State state_ = State::NotStarted;
    bool subsystemUp_ = false;
    bool reported_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec format_{};
};

} // namespace dublo::sound
