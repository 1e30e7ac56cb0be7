#pragma once
// A sound in memory, ready to be queued on an SDL audio device.

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace dublo::sound {

struct Clip {
    SDL_AudioSpec format{}; // freq, format and channels describe the samples
    std::vector<Uint8> samples;
};

// 22050 Hz, 16-bit, mono: the format of spoken cues. The device is opened in it when the first
// clip's own format is refused.
SDL_AudioSpec speechFormat();

bool sameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b);

// How long the clip plays; zero for a clip without a usable format.
std::chrono::nanoseconds clipLength(const Clip& clip);

// Reads a wave file with SDL's own loader, which needs no open device. Nothing when the file is
// missing, unreadable or in an encoding SDL does not decode.
std::optional<Clip> loadWave(const std::string& path);

// The clip in another rate, sample format and channel count; nothing if SDL can't convert it.
std::optional<Clip> convertClip(const Clip& clip, const SDL_AudioSpec& to);

// The default sound that stands in for a cue that can't be played: a soft two-tone chime, made in
// the rate, sample format and channels asked for (or in the speech format if SDL can't convert to
// those).
Clip makeChime(const SDL_AudioSpec& like);

inline constexpr std::chrono::milliseconds chimeLength{300};

} // namespace dublo::sound
