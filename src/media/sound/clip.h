// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A sound in memory in the one format the sound output plays: 16-bit signed mono samples at
// 22050 Hz, the format of the game's own cues. Files in other formats are converted to it.

#include "media/sound/wave_file.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dublo::sound {

inline constexpr int outputRate = 22050;

struct Clip {
    std::vector<std::int16_t> samples;
};

// How long the clip plays.
std::chrono::nanoseconds clipLength(const Clip& clip);

// The samples in the output format: 8-bit widened, two channels mixed into one, other rates
// resampled. Never shorter than the samples, and at most one output sample longer.
Clip toOutputFormat(const WaveSamples& wave);

// A cue's wave file in the output format; nothing when the file can't be trusted or holds
// nothing playable (see wave_file.h). The file's bytes are let go before this returns.
std::optional<Clip> loadCueFile(const std::string& path);

// The same for a wave file already in memory.
std::optional<Clip> decodeWave(std::span<const std::uint8_t> file);

// The default sound that stands in for a cue that can't be played: a soft two-tone chime.
Clip makeChime();

inline constexpr std::chrono::milliseconds chimeLength{300};

} // namespace dublo::sound
