// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
// What the random place, the rolls and the deal yield over many draws, with fixed seeds.
// Every bound sits several standard deviations away from the expected figure and far
// from the figure a wrong rule would give, so a change of seed does not break them.

#include "table_rig.h"

#include "game/difficulty.h"
#include "game/random_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace dublo::test {
namespace {

TEST(ClockRandomNumbers, AreMultiplesOfTwoToTheMinus24InTheUnitInterval) {
    ClockRandom random;
    random.seed(42);
    for (int i = 0; i < 10000; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        const double scaled = r * 16777216.0;
        ASSERT_EQ(scaled, std::floor(scaled)) << r;
    }
}

// Each value inside the range comes with probability 1/scale, the two ends with half
// that. With 20,000 draws per inner value an end expects 10,000 hits (standard
// deviation about 100), so 5 % either way is a five-sigma band, while a fault that
// gave the ends full weight or none lies 50 % away.
class DrawFrequencies : public ::testing::TestWithParam<int> {};

TEST_P(DrawFrequencies, EndsComeHalfAsOftenAsTheValuesBetween) {
    const int scale = GetParam(); // 63 stands for a board place
    ClockRandom random;
    random.seed(2024u + static_cast<std::uint32_t>(scale));
    const int draws = 20000 * scale;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        ++counts[scale == 63 ? drawPlace(random) : roll(random, scale)];
    }
    const int low = scale == 63 ? 1 : 0;
    const int high = scale == 63 ? 64 : scale;
    ASSERT_EQ(counts.begin()->first, low);
    ASSERT_EQ(counts.rbegin()->first, high);
    for (const auto& [value, count] : counts) {
        const double expected = (value == low || value == high) ? 10000.0 : 20000.0;
        EXPECT_NEAR(count, expected, 0.05 * expected) << "value " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DrawFrequencies, ::testing::Values(63, 7, 4, 3, 2, 1));

// Over many deals with fixed seeds (the load reseeds the fallback generator from its
// count, so every deal differs). Figures from a model of the rules: place 1 gets face
// 32 in about 16 % of deals (1/32 = 3.1 % in a uniform deal); places 1 and 64 share a
// face in about 3.0 % (1/63 = 1.6 %); a deal makes about 3,500 attempts, 7,000 draws.
TEST(DealStatistics, LateFacesGatherOnTheLightPlacesOneAnd64) {
    Difficulty = std::string(level::Amater);
    constexpr int dealCount = 6000;
    TableRig rig(777u);
    GameTable& table = rig.table;
    int face32OnPlace1 = 0;
    int samePlaces1And64 = 0;
    for (int deal = 0; deal < dealCount; ++deal) {
        table.load();
        std::array<int, pairCount + 1> seen{};
        for (int n = 1; n <= placeCount; ++n) {
            ASSERT_TRUE(table.Dealt[n]);
            ASSERT_GE(table.Dublo[n].id(), 1);
            ASSERT_LE(table.Dublo[n].id(), pairCount);
            ++seen[static_cast<std::size_t>(table.Dublo[n].id())];
        }
        for (int face = 1; face <= pairCount; ++face) {
            ASSERT_EQ(seen[static_cast<std::size_t>(face)], 2) << "face " << face;
        }
        face32OnPlace1 += table.Dublo[1] == Picture::storeEntry(32) ? 1 : 0;
        samePlaces1And64 += table.Dublo[1] == table.Dublo[64] ? 1 : 0;
    }
    const double face32Share = static_cast<double>(face32OnPlace1) / dealCount;
    const double sameShare = static_cast<double>(samePlaces1And64) / dealCount;
    const double drawsPerDeal = static_cast<double>(rig.random.draws()) / dealCount;
    RecordProperty("face32OnPlace1", face32OnPlace1);
    RecordProperty("samePlaces1And64", samePlaces1And64);

    // 16 % against a bound of 3/32 (9.4 %): 14 standard deviations below, 28 above 1/32.
    EXPECT_GT(face32Share, 3.0 / 32);
    EXPECT_LT(face32Share, 0.3);
    // 3.0 % against a bound of 1.4/63 (2.2 %): about 4 standard deviations on each side.
    EXPECT_GT(sameShare, 1.4 / 63);
    EXPECT_LT(sameShare, 0.06);
    // Per-deal spread is about 2,500 attempts, so the mean over 6,000 deals is within
    // ±100 draws; a deal that kept the usable half of an attempt would need far fewer.
    EXPECT_GT(drawsPerDeal, 6500.0);
    EXPECT_LT(drawsPerDeal, 7500.0);
}

} // namespace
} // namespace dublo::test
