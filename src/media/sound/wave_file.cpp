// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/wave_file.h"

#include "media/sound/clip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace dublo::sound {
namespace {

constexpr std::uint16_t pcmTag = 0x0001;
constexpr std::uint16_t extensibleTag = 0xfffe;
// The rest of KSDATAFORMAT_SUBTYPE_PCM after its first two bytes (which hold the PCM tag).
constexpr std::uint8_t pcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(u16(bytes, at)) |
           static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

bool isId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(id[i])) {
            return false;
        }
    }
    return true;
}

// The format chunk's body, of `size` bytes all inside the file. Nothing unless it describes
// samples a cue can play.
std::optional<WaveSamples> readFormat(std::span<const std::uint8_t> body) {
    if (body.size() < 16) {
        return std::nullopt;
    }
    std::uint16_t tag = u16(body, 0);
    if (tag == extensibleTag) {
        // The extensible header names the true encoding in a sub-format GUID.
        if (body.size() < 40 || u16(body, 16) < 22) {
            return std::nullopt;
        }
        tag = u16(body, 24);
        for (std::size_t i = 0; i < sizeof pcmGuidTail; ++i) {
            if (body[26 + i] != pcmGuidTail[i]) {
                return std::nullopt;
            }
        }
    }
    WaveSamples wave;
    wave.channels = u16(body, 2);
    const std::uint32_t rate = u32(body, 4);
    const std::uint16_t blockAlign = u16(body, 12);
    wave.bits = u16(body, 14);
    if (tag != pcmTag || (wave.channels != 1 && wave.channels != 2) ||
        (wave.bits != 8 && wave.bits != 16) || rate < minWaveRate || rate > maxWaveRate ||
        blockAlign != wave.frameBytes()) {
        return std::nullopt;
    }
    wave.rate = static_cast<int>(rate);
    return wave;
}

} // namespace

std::optional<WaveSamples> parseWave(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !isId(file, 0, "RIFF") || !isId(file, 8, "WAVE")) {
        return std::nullopt;
    }
    // Nothing is read beyond the RIFF chunk's declared end, nor beyond the file's.
    const std::uint64_t end = std::min<std::uint64_t>(file.size(), 8ull + u32(file, 4));

    std::optional<WaveSamples> format;
    std::uint64_t at = 12;
    // Every chunk moves on by at least its 8-byte header, so this ends within size / 8 rounds.
    while (at + 8 <= end) {
        const std::uint64_t declared = u32(file, at + 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t present = std::min(declared, end - body);
        const auto bytes = file.subspan(body, present);
        if (isId(file, at, "fmt ")) {
            if (format || present < declared) {
                return std::nullopt; // a second format, or one cut short
            }
            format = readFormat(bytes);
            if (!format) {
                return std::nullopt;
            }
        } else if (isId(file, at, "data")) {
            if (!format) {
                return std::nullopt; // samples of no known format
            }
            WaveSamples wave = *format;
            // A file cut short plays what it holds, in whole frames.
            const std::size_t frameBytes = static_cast<std::size_t>(wave.frameBytes());
            wave.data = bytes.first(bytes.size() / frameBytes * frameBytes);
            const std::size_t longest = static_cast<std::size_t>(wave.rate) * maxWaveLength.count();
            if (wave.frames() == 0 || wave.frames() > longest) {
                return std::nullopt;
            }
            if (present < declared) {
                const std::uint64_t declaredFrames = declared / frameBytes;
                const std::uint64_t length =
                    declaredFrames <= longest
                        ? declaredFrames
                        : static_cast<std::uint64_t>(wave.rate) * chimeLength.count() / 1000;
                if (length > wave.frames()) {
                    wave.missingFrames = static_cast<std::size_t>(length - wave.frames());
                }
            }
            return wave;
        }
        at = body + declared + (declared & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> readWaveFile(const std::string& path) {
    // Without blocking: opening a pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0 ||
        static_cast<std::uint64_t>(status.st_size) > maxWaveFileBytes) {
        return std::nullopt;
    }

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break; // the file shrank while it was read
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace dublo::sound
