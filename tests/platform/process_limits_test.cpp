// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// A desktop session's limits: what the game raises, and what it refuses to start under.

#include "platform/process_limits.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>

namespace dublo {
namespace {

// Stands for "unlimited" in a Limit and for "no ceiling" in a row's ceiling, so an expected result
// of none means the soft limit ends up unlimited.
constexpr std::optional<std::uint64_t> none = std::nullopt;

// One row of the table below: the limit as {soft, hard}, the ceiling to raise it to, and the soft
// limit expected afterwards.
struct Raise {
    const char* what;
    Limit limit;
    std::optional<std::uint64_t> ceiling;
    std::optional<std::uint64_t> raised;
};

TEST(ProcessLimits, SoftLimitRaisedAsFarAsItMay) {
    // The expected value is the smaller of the hard limit and the ceiling, but never less than the
    // soft limit already in force: {20, 512} under 1024 gives 512, while {4096, 524288} keeps its
    // 4096.
    const Raise cases[] = {
        {"low soft, high hard: up to the ceiling", {20, 524288}, 1024, 1024},
        {"low soft, hard below the ceiling: to the hard", {20, 512}, 1024, 512},
        {"soft already at the hard", {20, 20}, 1024, 20},
        {"soft above the ceiling stays", {4096, 524288}, 1024, 4096},
        {"no hard limit: the ceiling", {20, none}, 1024, 1024},
        {"no soft limit stays none", {none, none}, 1024, none},
        {"no ceiling: to the hard", {100, 1000}, none, 1000},
        {"no ceiling, no hard: unlimited", {100, none}, none, none},
    };
    for (const Raise& c : cases) {
        EXPECT_EQ(raisedSoftLimit(c.limit, c.ceiling), c.raised) << c.what;
    }
}

TEST(ProcessLimits, TooLittleRefusesWithOneLine) {
    const Limit plenty{1024, 524288};
    const Limit unlimited{none, none};
    EXPECT_FALSE(limitsRefusal(plenty, unlimited));
    // Having exactly what is needed is enough: the bounds are inclusive.
    EXPECT_FALSE(limitsRefusal({neededDescriptors, neededDescriptors}, {neededAddressSpace, none}));

    const std::optional<std::string> files = limitsRefusal({20, 20}, unlimited);
    ASSERT_TRUE(files);
    EXPECT_EQ(*files, "dublo: the session lets the game open only 20 files at once (ulimit -n); "
                      "it needs 64");
    // 150000 KiB, the unit of ulimit -v, is 146.48 MiB; the message rounds it down to 146.
    const std::optional<std::string> memory =
        limitsRefusal(plenty, {std::uint64_t{150000} * 1024, none});
    ASSERT_TRUE(memory);
    EXPECT_EQ(*memory, "dublo: the session limits the game's memory to 146 MiB of address space "
                       "(ulimit -v); it needs 2048 MiB");
    EXPECT_EQ(memory->find('\n'), std::string::npos);
}

// In a child of its own, so the test's own limits stay as they are.
TEST(ProcessLimits, RaisesTheSoftDescriptorLimit) {
    // The child can report only through its exit status, so both checks are folded into it. A hard
    // limit of 524288 must give 1024 and no refusal; one of 50 must give 50 and a refusal, being
    // under 64.
    EXPECT_EXIT(
        {
            rlimit files{};
            getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = 20;
            setrlimit(RLIMIT_NOFILE, &files);
            const bool refused = raiseProcessLimits().has_value();
            getrlimit(RLIMIT_NOFILE, &files);
            const rlim_t expected = files.rlim_max < 1024 ? files.rlim_max : 1024;
            std::exit(files.rlim_cur == expected && refused == (expected < 64) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace dublo
