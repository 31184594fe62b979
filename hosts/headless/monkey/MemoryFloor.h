#pragma once

// Whether a long run's memory stayed flat. What is in use moves with the screen, and each scene
// holds its own (an install guide far less than the main screen), so each scene is compared with
// itself: the least heap in use in it over the last third of the run against the least in it
// over the middle third. A leak raises every scene's floor. What the drawing holds (the canvas,
// as large as the display, and the caches, which fill up to their budgets) is left out of that
// heap; instead every cache is held to its bound at every check, whatever the screen's shape and
// the text size, so a cache that grows without bound fails as soon as it passes its budget.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/DrawingMemory.h"

namespace hosts::headless::monkey {

// The heap in use (but for what the drawing holds) after one check, and the scene it was in.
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

// The drawing's caches over a run: the most each held, and the first check that found one past
// its bound (more than its budget, and more than the last frame used).
struct CacheRecord {
    struct Overrun {
        int check = 0;
        hosts::common::CacheUse cache;
    };
    std::map<std::string, std::size_t> most;  // bytes, by cache
    std::optional<Overrun> overrun;

    void note(const std::vector<hosts::common::CacheUse>& caches, int check);
};

}  // namespace hosts::headless::monkey
