// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "game/clock.h"

#include <chrono>

namespace dublo {

// Reads the standard clocks as whole counts; the casts drop the fraction, so 1.9 s reads as 1.
std::int64_t SystemClock::wallSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::steadyMilliseconds() {
    using namespace std::chrono;
    // The starting point is arbitrary: only the difference between two readings has meaning.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace dublo
