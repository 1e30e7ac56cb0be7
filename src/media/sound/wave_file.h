// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Reading a cue's wave file with hard bounds: only a regular file of a few megabytes, plain PCM
// that a cue can use, at most ten seconds. Whatever else lies under a cue's name is refused, and
// the default sound plays in its place.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dublo::sound {

// A file larger than this is not read at all: ten seconds of 96 kHz 16-bit stereo fit in it.
inline constexpr std::size_t maxWaveFileBytes = 4 * 1024 * 1024;
inline constexpr int minWaveRate = 8'000;
inline constexpr int maxWaveRate = 96'000;
inline constexpr std::chrono::seconds maxWaveLength{10};

// The samples of a wave file, as they lie in the file's bytes.
struct WaveSamples {
    int rate = 0;
    int channels = 0;                   // 1 or 2
    int bits = 0;                       // 8 (unsigned) or 16 (signed, little-endian)
    std::span<const std::uint8_t> data; // whole frames only, all inside the file
    // Frames the data chunk declares beyond the end of the file: heard as silence, so that a
    // cue cut short keeps the length its header gives (the default sound's, where that length
    // is beyond any cue's).
    std::size_t missingFrames = 0;

    int frameBytes() const { return channels * bits / 8; }
    std::size_t frames() const { return data.size() / static_cast<std::size_t>(frameBytes()); }
};

// The samples of a RIFF/WAVE file in memory. Nothing for anything but uncompressed PCM at
// 8 to 96 kHz, one or two channels, 8 or 16 bits, with at least one sample and at most ten
// seconds of them. A data chunk that declares more than the file holds gives what it holds,
// and the rest as missing frames.
std::optional<WaveSamples> parseWave(std::span<const std::uint8_t> file);

// The bytes of a file that may be a cue's wave file. Opened without blocking, so a pipe or a
// device under a cue's name can't hold the game; nothing unless it is a regular file of at most
// maxWaveFileBytes. Never more memory than the file's size.
std::optional<std::vector<std::uint8_t>> readWaveFile(const std::string& path);

} // namespace dublo::sound
