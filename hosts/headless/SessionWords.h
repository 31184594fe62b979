#pragma once

// Reading the words of a session line: each reader checks a word and converts it, or refuses the
// line with ScriptError naming the line, the word and what was expected.

#include <limits>
#include <string>

#include "hosts/headless/SessionScript.h"

namespace hosts::headless {

// Limits of the session language, far above what any session needs.
constexpr long long max_frames_per_command = 10'000'000;  // `frames N`, and `advance` at the current fps
constexpr long long max_display_pixels = 100'000;         // `display W H`, `insets T B L R`
constexpr double max_coordinate = 1e6;                    // `drag`, `position`, `fill`
constexpr double max_background_seconds = 1e7;            // `background S`: 115 days
constexpr long long int_min = std::numeric_limits<int>::min(), int_max = std::numeric_limits<int>::max();

// Refuses the line: "line N: LINE: what".
[[noreturn]] void bad(const Command& c, const std::string& what);
// Word `i` of the line; refuses it when the line has fewer, saying what was expected there.
const std::string& word(const Command& c, std::size_t i, const char* what);
// Refuses a line of more than `n` words.
void arity(const Command& c, std::size_t n);
// A decimal integer from `lo` to `hi`.
long long integer(const Command& c, const std::string& s, const char* what, long long lo = int_min,
                  long long hi = int_max);
// A decimal number of at most `limit` in size.
double number(const Command& c, const std::string& s, const char* what, double limit = max_coordinate);

}  // namespace hosts::headless
