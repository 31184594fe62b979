/*
 * Suggests a known flag for a mistyped one, ignoring case, in two passes: first the single closest
 * name by edit distance, then, if none is close enough or several tie, the single name that the
 * input begins. Ambiguity in the second pass gives no suggestion.
 */
#include "hosts/common/FlagSuggestion.h"

#include <algorithm>
#include <cctype>

namespace hosts::common {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours each count one.
std::size_t distance(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap costs one step from two rows back: "--hlep" is 1 away from "--help", not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> nearest_flag(const std::string& typed, const std::vector<std::string>& known) {
    const std::string t = lower(typed);
    // Longer names tolerate more slips; two at most for the usual flag length.
    const std::size_t limit = std::clamp<std::size_t>(t.size() / 4, 1, 3);
    std::optional<std::string> best;
    // One past the limit, so only names within it can become best. Ten characters allow 2 slips,
    // twelve allow 3.
    std::size_t best_distance = limit + 1;
    bool tie = false;
    for (const auto& k : known) {
        const std::size_t d = distance(t, lower(k));
        if (d < best_distance) {
            best = k;
            best_distance = d;
            // A strictly closer name cancels a tie among worse ones.
            tie = false;
        } else if (d == best_distance) {
            tie = true;
        }
    }
    if (best && !tie) return best;
    // An abbreviation: "--head" for --headless.
    if (t.size() >= 5) {
        std::optional<std::string> only;
        for (const auto& k : known)
            if (lower(k).rfind(t, 0) == 0) {
                // A second match makes the abbreviation ambiguous.
                if (only) return std::nullopt;
                only = k;
            }
        return only;
    }
    return std::nullopt;
}

}  // namespace hosts::common
