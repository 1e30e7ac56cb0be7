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

// Little-endian fields, as RIFF files hold them: appended, or written over bytes at `at`.
inline void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}
inline void putLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value,
                            int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// One chunk of a RIFF file. Its size field may declare another length than the body has (a
// truncated or damaged file); a body of odd length is followed by its pad byte.
struct Chunk {
    std::string_view id;
    std::vector<std::uint8_t> body;
    std::optional<std::uint32_t> declaredSize{};
};

// A RIFF/WAVE file of the chunks, in their order. The RIFF size counts what the chunks declare.
inline std::vector<std::uint8_t> riffWave(const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> out;
    auto text = [&](std::string_view fourCharacters) {
        out.insert(out.end(), fourCharacters.begin(), fourCharacters.end());
    };
    std::uint64_t riffSize = 4;
    for (const Chunk& chunk : chunks) {
        const std::uint64_t declared =
            chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size()));
        riffSize += 8 + declared + chunk.body.size() % 2;
    }
    text("RIFF");
    appendLittleEndian(
        out, static_cast<std::uint32_t>(std::min<std::uint64_t>(riffSize, 0xffffffffu)), 4);
    text("WAVE");
    for (const Chunk& chunk : chunks) {
        text(chunk.id);
        appendLittleEndian(
            out, chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size())), 4);
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 == 1) {
            out.push_back(0);
        }
    }
    return out;
}

// The body of a plain PCM "fmt " chunk: 16 bytes.
inline std::vector<std::uint8_t> formatBody(const WaveFormat& format) {
    std::vector<std::uint8_t> body;
    appendLittleEndian(body, format.encoding, 2);
    appendLittleEndian(body, static_cast<std::uint32_t>(format.channels), 2);
    appendLittleEndian(body, static_cast<std::uint32_t>(format.rate), 4);
    appendLittleEndian(
        body,
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(format.rate) * frameBytes(format)),
        4);
    appendLittleEndian(body, static_cast<std::uint32_t>(frameBytes(format)), 2);
    appendLittleEndian(body, static_cast<std::uint32_t>(format.bits), 2);
    return body;
}

// A RIFF/WAVE file of a "fmt " and a "data" chunk; the data chunk may declare another size
// than the bytes that follow it.
inline std::vector<std::uint8_t> waveBytes(const WaveFormat& format,
                                           const std::vector<std::uint8_t>& data,
                                           std::optional<std::uint32_t> declaredDataSize = {}) {
    return riffWave({{"fmt ", formatBody(format)}, {"data", data, declaredDataSize}});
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
inline Seconds timedPlay(sound::AudioOutput& output, const std::filesystem::path& file) {
    const auto start = std::chrono::steady_clock::now();
    sound::playCueFile(output, file.string());
    return std::chrono::steady_clock::now() - start;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dublo-sound-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace dublo::soundtest
