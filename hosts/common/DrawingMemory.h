#pragma once

// What the drawing holds: each cache against its budget, for the monkey's check that every cache
// stays bounded however long a run draws and whatever shapes and text sizes it draws at.

#include <cstddef>
#include <string>
#include <vector>

namespace hosts::common {

struct CacheUse {
    std::string name;
    std::size_t bytes = 0;   // held now
    std::size_t hot = 0;     // of those, what the last frame used (never evicted for the budget)
    std::size_t budget = 0;  // the most it keeps, unless the last frame alone used more
    // Within its bound: at most the budget, or only what the last frame used.
    bool bounded() const { return bytes <= budget || bytes <= hot; }
};

// What the screenshots' drawing holds between shots: the canvas, as large as the display, and
// the caches.
struct DrawingMemory {
    std::size_t canvas = 0;
    std::vector<CacheUse> caches;
};

}  // namespace hosts::common
