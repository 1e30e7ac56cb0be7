// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// Mutations of wave files for fuzzing the wave reader: the faults a damaged or hostile file
// shows (cut short, flipped bits, chunk sizes that lie, huge or zero sizes, odd formats).

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace dublo::soundtest {

// Sizes and format fields worth trying: the edges of what the reader accepts, and beyond.
inline constexpr std::array<std::uint32_t, 18> telling = {
    0,     1,     2,      3,      7,      8,          16,         18,         40,
    7'999, 8'000, 22'050, 96'000, 96'001, 0x7fffffff, 0x80000000, 0xfffffff8, 0xffffffff};

class WaveMutator {
public:
    explicit WaveMutator(std::uint32_t seed) : random_(seed) {}

    // One to four mutations of the file, in place.
    void mutate(std::vector<std::uint8_t>& file) {
        const int count = pick(1, 4);
        for (int i = 0; i < count; ++i) {
            mutateOnce(file);
        }
    }

private:
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    std::size_t anywhere(const std::vector<std::uint8_t>& file) {
        return file.empty()
                   ? 0
                   : std::uniform_int_distribution<std::size_t>(0, file.size() - 1)(random_);
    }
    // Where a field of a chunk header or of the format chunk lies in a plain file.
    std::size_t field() {
        static constexpr std::array<std::size_t, 12> at = {4,  16, 20, 22, 24, 28,
                                                           32, 34, 40, 36, 38, 44};
        return at[static_cast<std::size_t>(pick(0, at.size() - 1))];
    }

    void put(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes && at + i < file.size(); ++i) {
            file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

    void mutateOnce(std::vector<std::uint8_t>& file) {
        switch (pick(0, 8)) {
        case 0: // cut short
            file.resize(anywhere(file));
            break;
        case 1: // a flipped bit
            if (!file.empty()) {
                file[anywhere(file)] ^= static_cast<std::uint8_t>(1 << pick(0, 7));
            }
            break;
        case 2: // a byte replaced
            if (!file.empty()) {
                file[anywhere(file)] = static_cast<std::uint8_t>(pick(0, 255));
            }
            break;
        case 3: // a header field with a telling 32-bit value (a chunk size, the rate)
            put(file, field(), telling[static_cast<std::size_t>(pick(0, telling.size() - 1))], 4);
            break;
        case 4: // a header field with a telling 16-bit value (tag, channels, bits, alignment)
            put(file, field(), telling[static_cast<std::size_t>(pick(0, telling.size() - 1))], 2);
            break;
        case 5: { // a stretch of the file repeated (a second format or data chunk)
            const std::size_t from = anywhere(file);
            const std::size_t length = std::min<std::size_t>(file.size() - from, pick(1, 64));
            const std::vector<std::uint8_t> copy(file.begin() + from, file.begin() + from + length);
            file.insert(file.begin() + anywhere(file), copy.begin(), copy.end());
            break;
        }
        case 6: { // a stretch removed
            const std::size_t from = anywhere(file);
            file.erase(file.begin() + from,
                       file.begin() + from +
                           std::min<std::size_t>(file.size() - from, pick(1, 64)));
            break;
        }
        case 7: // random bytes added at the end
            for (int i = pick(1, 32); i > 0; --i) {
                file.push_back(static_cast<std::uint8_t>(pick(0, 255)));
            }
            break;
        default: // the samples gone: a data chunk of zero length at the end
            if (file.size() > 44) {
                file.resize(44);
                put(file, 40, 0, 4);
            }
            break;
        }
    }

    std::mt19937 random_;
};

} // namespace dublo::soundtest
