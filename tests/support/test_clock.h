// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// A clock the test moves by hand: `steady` milliseconds, the wall clock in step with it.

#include "game/clock.h"

#include <cstdint>

namespace dublo::test {

class TestClock final : public Clock {
public:
    std::int64_t wallSeconds() override { return 1'800'000'000 + steady / 1000; }
    std::int64_t steadyMilliseconds() override { return steady; }
    std::int64_t steady = 0;
};

} // namespace dublo::test
