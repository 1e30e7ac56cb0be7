// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dublo {

// A soft and a hard resource limit, as getrlimit gives them; nullopt stands for no limit.
struct Limit {
    std::optional<std::uint64_t> soft;
    std::optional<std::uint64_t> hard;
};

// What the game needs of a desktop session's limits. With the board up and a cue playing it
// holds about 22 descriptors, and reserves about 1.2 GiB of address space (the stacks and
// allocation arenas of its threads: Qt's, the sound client's and the accessibility bridge's,
// most of it never touched); with less, a thread or a pipe fails to start in the middle of a
// game and a library aborts.
inline constexpr std::uint64_t neededDescriptors = 64;
inline constexpr std::uint64_t neededAddressSpace = std::uint64_t{2} << 30;
// The descriptor limit is raised no further than this: a library that still waits with
// select() cannot take a descriptor beyond it.
inline constexpr std::uint64_t descriptorCeiling = 1024;

// The soft limit a limit is raised to: the hard one, or `ceiling` where that is lower and the
// soft limit is below it; a soft limit already higher stays.
std::optional<std::uint64_t> raisedSoftLimit(const Limit& limit,
                                             std::optional<std::uint64_t> ceiling);

// The line that refuses the start when the limits, as raised, leave too little to play;
// nothing when they are enough.
std::optional<std::string> limitsRefusal(const Limit& descriptors, const Limit& addressSpace);

// Raises the soft limits of open files and address space as far as the process may, and
// returns the line that refuses the start where what remains is too little.
std::optional<std::string> raiseProcessLimits();

} // namespace dublo
