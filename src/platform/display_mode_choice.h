// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace dublo {

// One video mode as the display offers it: its size and the timing that gives its
// refresh rate.
struct VideoMode {
    std::uint64_t id = 0;
    unsigned width = 0;
    unsigned height = 0;
    std::uint64_t dotClock = 0; // Hz
    unsigned hTotal = 0;
    unsigned vTotal = 0;
    std::uint64_t flags = 0; // scan flags below; sync polarities and the rest are ignored
};

inline constexpr std::uint64_t modeInterlace = 0x10;
inline constexpr std::uint64_t modeDoubleScan = 0x20;

// Vertical refresh in whole hertz, as a display setting states it; 0 when the timing is
// unknown.
int refreshHz(const VideoMode& mode);

// The mode to switch to: 1024 × 768 at the current mode's refresh rate with the same
// interlace and double-scan flags, the first such among the modes the output offers.
// Nothing when the output offers no such mode.
std::optional<std::uint64_t> choose1024x768(const VideoMode& current,
                                            std::span<const VideoMode> offered);

// An output of the display, with the area of the screen it shows.
struct DisplayOutput {
    std::uint64_t id = 0;
    bool active = false; // connected and showing part of the screen
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// The output a window whose centre lies at (x, y) is on: the active output containing
// that point, else the primary output if it is active, else the first active one.
std::optional<std::uint64_t> chooseOutput(std::span<const DisplayOutput> outputs,
                                          std::optional<std::pair<int, int>> centre,
                                          std::uint64_t primary);

} // namespace dublo
