#pragma once

// The monkey's random choices: the same seed makes the same choices on every machine (the
// engine's output is fixed by the standard; the mapping to ranges is ours, not the library's).

#include <cstdint>
#include <random>
#include <vector>

namespace hosts::headless::monkey {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A whole number from 0 to n - 1 (n > 0).
    std::size_t below(std::size_t n) { return std::size_t(engine_() % n); }
    // A number from lo to hi.
    double between(double lo, double hi) { return lo + (hi - lo) * double(engine_() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return between(0, 1) < p; }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }
    // An index into `weights`, each chosen in proportion to its weight.
    std::size_t weighted(const std::vector<double>& weights);

private:
    std::mt19937_64 engine_;
};

inline std::size_t Random::weighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    double at = between(0, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (at < weights[i]) return i;
        at -= weights[i];
    }
    return weights.size() - 1;
}

}  // namespace hosts::headless::monkey
