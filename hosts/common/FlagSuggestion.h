#pragma once

// The known flag a mistyped one most likely meant, for "did you mean --headless?".

#include <optional>
#include <string>
#include <vector>

namespace hosts::common {

// The known flag nearest to `typed` (edit distance with transpositions, ignoring case), or the
// only known flag that `typed` begins; none when nothing is close enough to be a typo.
std::optional<std::string> nearest_flag(const std::string& typed, const std::vector<std::string>& known);

}  // namespace hosts::common
