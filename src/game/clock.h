// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <cstdint>

namespace dublo {

// The time as the game reads it: the wall clock for when a game ended, a steady clock for how
// long it took. Tests hand the game a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t wallSeconds() = 0;
    // Milliseconds from some fixed moment, never going back.
    virtual std::int64_t steadyMilliseconds() = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t wallSeconds() override;
    std::int64_t steadyMilliseconds() override;
};

} // namespace dublo
