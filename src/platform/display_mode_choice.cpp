// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/display_mode_choice.h"

#include <algorithm>
#include <cmath>

namespace dublo {

// Makes the decisions of a mode switch from plain values, without touching a display. chooseOutput
// picks the output to change, and choose1024x768 then picks one of its modes by comparing rates
// from refreshHz and scan flags. Nothing is kept between calls, and an empty optional means there
// is nothing to switch.
int refreshHz(const VideoMode& mode) {
    double lines = mode.vTotal;
    if (mode.flags & modeDoubleScan) {
        lines *= 2;
    }
    if (mode.flags & modeInterlace) {
        lines /= 2;
    }
    const double perFrame = lines * mode.hTotal;
    if (perFrame <= 0) {
        return 0;
    }
    // A dot clock of 65,000,000 with totals of 1344 by 806 gives 65,000,000 / 1,083,264, about
    // 60.004, so 60. Rounding also makes 59.94 and 60 count as equal.
    return static_cast<int>(std::lround(static_cast<double>(mode.dotClock) / perFrame));
}

std::optional<std::uint64_t> choose1024x768(const VideoMode& current,
                                            std::span<const VideoMode> offered) {
    constexpr std::uint64_t scanFlags = modeInterlace | modeDoubleScan;
    const int refresh = refreshHz(current);
    const auto match = std::ranges::find_if(offered, [&](const VideoMode& mode) {
        return mode.width == 1024 && mode.height == 768 && refreshHz(mode) == refresh &&
               (mode.flags & scanFlags) == (current.flags & scanFlags);
    });
    if (match == offered.end()) {
        return std::nullopt;
    }
    return match->id;
}

std::optional<std::uint64_t> chooseOutput(std::span<const DisplayOutput> outputs,
                                          std::optional<std::pair<int, int>> centre,
                                          std::uint64_t primary) {
    // Reads centre unchecked, so it must be tested first. The right and bottom edges are excluded:
    // with outputs 1920 wide side by side, x = 1920 belongs to the second.
    auto contains = [&](const DisplayOutput& output) {
        const auto [x, y] = *centre;
        return x >= output.x && y >= output.y &&
               x < output.x + static_cast<long long>(output.width) &&
               y < output.y + static_cast<long long>(output.height);
    };
    const DisplayOutput* firstActive = nullptr;
    const DisplayOutput* primaryActive = nullptr;
    for (const DisplayOutput& output : outputs) {
        if (!output.active) {
            continue;
        }
        if (centre && contains(output)) {
            return output.id;
        }
        if (!firstActive) {
            firstActive = &output;
        }
        if (output.id == primary) {
            primaryActive = &output;
        }
    }
    if (primaryActive) {
        return primaryActive->id;
    }
    if (firstActive) {
        return firstActive->id;
    }
    return std::nullopt;
}

} // namespace dublo
