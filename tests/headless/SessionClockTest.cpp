/*
 * Checks how waits written as decimal seconds become whole frames. The text goes through
 * nanoseconds_of, and SessionClock::advance returns the number of frames to run for the result.
 * The clock remembers how far its frames are ahead of the time asked for, so a result depends on
 * the calls made before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/SessionClock.h"

using hosts::headless::nanoseconds_of;
using hosts::headless::SessionClock;

namespace {

// Frames each `advance` runs, in order.
std::vector<long long> frames_of(SessionClock& clock, const std::vector<std::string>& seconds) {
    std::vector<long long> out;
    for (const auto& s : seconds) out.push_back(clock.advance(nanoseconds_of(s)));
    return out;
}

}  // namespace

TEST(SessionClock, ShortWaitsAddUpToTheFramesTheyMakeTogether) {
    struct Case {
        int fps;
        std::vector<std::string> seconds;
        std::vector<long long> frames;
    };
    // Ten waits make 0.1 s, which is 6 frames at 60 fps. The running total is rounded up: 0.6
    // gives 1, 1.2 gives 2, and 1.8 still gives 2, so the third wait runs none.
    const std::vector<std::string> ten_hundredths(10, "0.01");
    const Case cases[] = {
        {60, {"0.5"}, {30}},
        {60, ten_hundredths, {1, 1, 0, 1, 0, 1, 1, 0, 1, 0}},
        {60, {"0.005", "0.005"}, {1, 0}},
        {60, {"0.001"}, {1}},
        {60, {"0"}, {0}},
        {60, {"0.03", "0.04", "0.05"}, {2, 3, 3}},
        {60, {"15", "15"}, {900, 900}},
        {60, {"1e-3", "0.999"}, {1, 59}},
        {60, {"0.000000000001"}, {1}},
        {7, std::vector<std::string>(10, "0.1"), {1, 1, 1, 0, 1, 1, 0, 1, 1, 0}},
        {1, {"1e7"}, {10'000'000}},
    };
    for (const auto& c : cases) {
        // A new clock for each case, so no lead is left over from the case before.
        SessionClock clock(c.fps);
        EXPECT_EQ(frames_of(clock, c.seconds), c.frames) << c.fps << " fps, " << c.seconds.front();
    }
}

// The lead is a length of time: 0.4 of a frame at 60 fps and 0.2 at 30 fps are both 1/150 s.
TEST(SessionClock, AChangeOfFrameStepCarriesTheLeadOver) {
    SessionClock clock(60);
    EXPECT_EQ(clock.advance(nanoseconds_of("0.01")), 1);  // 0.4 of a frame ahead
    clock.set_fps(30);                                    // 0.2 of a frame at 30 fps
    EXPECT_EQ(clock.advance(nanoseconds_of("0.01")), 1);  // 0.1 more needed: 0.9 ahead
    EXPECT_EQ(clock.advance(nanoseconds_of("0.02")), 0);  // 0.6 needed
    EXPECT_EQ(clock.fps(), 30);
}

TEST(SessionClock, ReadsSecondsToTheNanosecond) {
    struct Case {
        const char* text;
        long long ns;
    };
    // Fractions of a nanosecond round to the nearest, yet 1e-20 gives 1, so a wait that is not
    // zero does not vanish.
    const Case cases[] = {
        {"0", 0},
        {"0.0", 0},
        {"-0", 0},
        {"0e99999", 0},
        {"1", 1'000'000'000},
        {"0.5", 500'000'000},
        {".25", 250'000'000},
        {"2.", 2'000'000'000},
        {"1e-3", 1'000'000},
        {"1E+2", 100'000'000'000},
        {"0.000000001", 1},
        {"0.0000000014", 1},
        {"0.0000000015", 2},
        {"1e-20", 1},
        {"12.3456789012", 12'345'678'901},
        {"166666.666666667", 166'666'666'666'667},
        {"0.01e2", 1'000'000'000},
    };
    for (const auto& c : cases) EXPECT_EQ(nanoseconds_of(c.text), c.ns) << c.text;
}
