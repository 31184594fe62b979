#pragma once

// The session clock of `advance`: it moves by exactly the seconds each command names, and
// frames run until game time has reached it. Game time is ahead of it by less than a frame
// afterwards; that lead counts against the next `advance`, so short waits add up to the frames
// they make together (ten `advance 0.01` at 60 fps run 6 frames) and none is lost or doubled.
// `frames N` moves game time and the clock alike.

#include <string_view>

namespace hosts::headless {

class SessionClock {
public:
    // Nanoframes in a frame: the lead is counted in them, exactly.
    static constexpr long long frame = 1'000'000'000;

    explicit SessionClock(int fps = 60) : fps_(fps) {}

    int fps() const { return fps_; }
    // A new frame step; the lead is carried over (to the nanoframe).
    void set_fps(int fps);
    // Moves the clock by `nanoseconds` and returns the frames that bring game time up to it.
    long long advance(long long nanoseconds);

private:
    int fps_;
    long long lead_ = 0;  // game time ahead of the clock, in nanoframes, from 0 to a frame
};

// A plain decimal number of seconds (as the session language writes them, non-negative) in
// whole nanoseconds: finer parts are rounded to the nearest, but a positive number never to 0.
// The number must be below 10^9 s.
long long nanoseconds_of(std::string_view seconds);

}  // namespace hosts::headless
