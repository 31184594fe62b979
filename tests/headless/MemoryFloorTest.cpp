// The monkey's check that a long run's memory stays flat.

#include <gtest/gtest.h>

#include "hosts/headless/monkey/MemoryFloor.h"

using hosts::headless::monkey::highest_floor_rise;
using hosts::headless::monkey::MemorySample;

namespace {

constexpr std::size_t MB = std::size_t(1) << 20;
constexpr int main_scene = 2, guide = 12;

// A run of 90 checks: `middle` and `last` make the samples of the middle and the last third.
std::vector<MemorySample> run(const std::vector<MemorySample>& middle, const std::vector<MemorySample>& last) {
    std::vector<MemorySample> samples(30, {main_scene, 9 * MB});
    for (std::size_t i = 0; i < 30; ++i) samples.push_back(middle[i % middle.size()]);
    for (std::size_t i = 0; i < 30; ++i) samples.push_back(last[i % last.size()]);
    return samples;
}

}  // namespace

TEST(MemoryFloor, AGuideVisitedOnlyInTheMiddleIsNoRiseOfTheMainScreen) {
    // The old floor over all scenes saw 1 MB in the middle third and 9 MB in the last.
    const auto rise = highest_floor_rise(run({{main_scene, 9 * MB}, {guide, 1 * MB}}, {{main_scene, 9 * MB}}));
    ASSERT_TRUE(rise);
    EXPECT_EQ(rise->scene, main_scene);
    EXPECT_EQ(rise->middle, 9 * MB);
    EXPECT_EQ(rise->last, 9 * MB);
}

TEST(MemoryFloor, ALeakRaisesTheFloorOfTheSceneItHappensIn) {
    const auto rise = highest_floor_rise(run({{main_scene, 9 * MB}, {guide, 1 * MB}, {main_scene, 12 * MB}},
                                             {{guide, 1 * MB}, {main_scene, 15 * MB}, {main_scene, 19 * MB}}));
    ASSERT_TRUE(rise);
    EXPECT_EQ(rise->scene, main_scene);
    EXPECT_EQ(rise->middle, 9 * MB);
    EXPECT_EQ(rise->last, 15 * MB);
}

TEST(MemoryFloor, TooShortARunOrThirdsWithNoSceneInCommonSayNothing) {
    EXPECT_FALSE(highest_floor_rise(std::vector<MemorySample>(29, {main_scene, MB})));
    EXPECT_FALSE(highest_floor_rise(run({{guide, MB}}, {{main_scene, 9 * MB}})));
}

TEST(MemoryFloor, ACachePastItsBudgetWithWhatNoFrameUsesBreaksTheCheck) {
    using hosts::common::CacheUse;
    using hosts::headless::monkey::CacheRecord;
    CacheRecord record;
    record.note({{"glyph images", 3 * MB, 0, 4 * MB}, {"text textures", 30 * MB, 30 * MB, 24 * MB}}, 1);
    EXPECT_FALSE(record.overrun);  // within its budget; past it with only what the frame drew
    record.note({{"glyph images", 5 * MB, 2 * MB, 4 * MB}, {"text textures", 31 * MB, 30 * MB, 24 * MB}}, 2);
    ASSERT_TRUE(record.overrun);
    EXPECT_EQ(record.overrun->check, 2);
    EXPECT_EQ(record.overrun->cache.name, "glyph images");
    record.note({{"glyph images", 9 * MB, 0, 4 * MB}}, 3);
    EXPECT_EQ(record.overrun->check, 2);  // the first stays the one reported
    EXPECT_EQ(record.most.at("glyph images"), 9 * MB);
    EXPECT_EQ(record.most.at("text textures"), 31 * MB);
}
