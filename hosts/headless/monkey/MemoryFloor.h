#pragma once

// Whether a long run's memory stayed flat. What is in use moves with the screen, and each scene
// holds its own (an install guide far less than the main screen), so each scene is compared with
// itself: the least heap in use in it over the last third of the run against the least in it
// over the middle third. A leak raises every scene's floor.

#include <cstddef>
#include <optional>
#include <vector>

namespace hosts::headless::monkey {

// The heap in use (but for the render caches) after one check, and the scene it was in.
struct MemorySample {
    int scene = 0;
    std::size_t bytes = 0;
};

struct FloorRise {
    int scene = 0;
    std::size_t middle = 0, last = 0;  // the scene's floor over the middle and the last third
};

// Of the scenes both the middle and the last third of the samples saw, the one whose floor rose
// the most (or fell the least); none for fewer than 30 samples or thirds that share no scene.
std::optional<FloorRise> highest_floor_rise(const std::vector<MemorySample>& samples);

}  // namespace hosts::headless::monkey
