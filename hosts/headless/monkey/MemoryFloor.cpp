/*
 * Splits a run's samples into thirds by count and compares the scenes' lowest heap in the middle
 * third with that in the last, while the cache record keeps peak sizes and the first overrun.
 */
#include "hosts/headless/monkey/MemoryFloor.h"

#include <algorithm>
#include <map>

namespace hosts::headless::monkey {

std::optional<FloorRise> highest_floor_rise(const std::vector<MemorySample>& samples) {
    const std::size_t n = samples.size();
    if (n < 30) return std::nullopt;
    const auto floors_of = [&](std::size_t from, std::size_t to) {
        std::map<int, std::size_t> floors;
        for (std::size_t i = from; i < to; ++i) {
            const auto [it, fresh] = floors.try_emplace(samples[i].scene, samples[i].bytes);
            if (!fresh) it->second = std::min(it->second, samples[i].bytes);
        }
        return floors;
    };
    // With 30 samples the middle is indices 10 to 19 and the last 20 to 29; the first ten are not
    // looked at.
    const auto middle = floors_of(n / 3, 2 * n / 3), last = floors_of(2 * n / 3, n);
    std::optional<FloorRise> highest;
    // The sizes are unsigned: subtracted before the conversion, a floor that fell would wrap round
    // to a huge rise.
    const auto rise = [](const FloorRise& r) { return double(r.last) - double(r.middle); };
    for (const auto& [scene, floor] : last) {
        const auto m = middle.find(scene);
        if (m == middle.end()) continue;
        const FloorRise r{scene, m->second, floor};
        if (!highest || rise(r) > rise(*highest)) highest = r;
    }
    return highest;
}

void CacheRecord::note(const std::vector<hosts::common::CacheUse>& caches, int check) {
    for (const auto& c : caches) {
        std::size_t& m = most[c.name];
        m = std::max(m, c.bytes);
        if (!overrun && !c.bounded()) overrun = Overrun{check, c};
    }
}

}  // namespace hosts::headless::monkey
