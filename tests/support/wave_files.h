// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Small wave files made on the spot, a scratch folder and a timed cue, for the sound tests and
// benchmarks.

#include "media/sound/cue_file_player.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dublo::soundtest {

using Seconds = std::chrono::duration<double>;

// Far beyond any cue of the tests; only a hang reaches it. (A file that declares 4 GB of data has
// SDL's loader allocate that much: instant in a plain build, seconds under AddressSanitizer.)
constexpr Seconds sanityBound{30.0};

struct WaveFormat {
    int rate = 22050;
    int channels = 1;
    int bits = 16; // 8 (unsigned) or 16 (signed), as plain PCM
    std::uint16_t encoding = 1;
};

inline int frameBytes(const WaveFormat& format) {
    return format.channels * format.bits / 8;
}

// PCM samples of a tone whose pitch glides, so that no stretch of it repeats another: a test can
// find exactly these bytes in what was played.
inline std::vector<std::uint8_t> toneSamples(const WaveFormat& format, double seconds,
                                             double startHz = 300.0) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * format.rate));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frames * frameBytes(format));
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double hz = startHz + 500.0 * static_cast<double>(i) / frames;
        phase += 2.0 * std::numbers::pi * hz / format.rate;
        for (int c = 0; c < format.channels; ++c) {
            const double value = 0.5 * std::sin(phase + c);
            if (format.bits == 8) {
                bytes.push_back(static_cast<std::uint8_t>(std::lround(128 + 120 * value)));
            } else {
                const auto s = static_cast<std::int16_t>(std::lround(30000 * value));
                bytes.push_back(static_cast<std::uint8_t>(s & 0xff));
                bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xff));
            }
        }
    }
    return bytes;
}

// A RIFF/WAVE file: "fmt " and "data" chunks. The data chunk may declare another size than the
// bytes that follow it (a truncated or damaged file).
inline std::vector<std::uint8_t> waveBytes(const WaveFormat& format,
                                           const std::vector<std::uint8_t>& data,
                                           std::optional<std::uint32_t> declaredDataSize = {}) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + data.size());
    auto text = [&](std::string_view fourCharacters) {
        for (char c : fourCharacters)
            out.push_back(static_cast<std::uint8_t>(c));
    };
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xff));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    const auto dataSize = declaredDataSize.value_or(static_cast<std::uint32_t>(data.size()));
    text("RIFF");
    u32(static_cast<std::uint32_t>(std::min<std::uint64_t>(36ull + dataSize, 0xffffffffu)));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(format.encoding);
    u16(static_cast<std::uint32_t>(format.channels));
    u32(static_cast<std::uint32_t>(format.rate));
    u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(format.rate) * frameBytes(format)));
    u16(static_cast<std::uint32_t>(frameBytes(format)));
    u16(static_cast<std::uint32_t>(format.bits));
    text("data");
    u32(dataSize);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Plays one wave file by its path and tells how long the call took.
inline Seconds timedPlay(const std::filesystem::path& file) {
    const auto start = std::chrono::steady_clock::now();
    sound::playCueFile(file.string());
    return std::chrono::steady_clock::now() - start;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dublo-sound-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace dublo::soundtest
