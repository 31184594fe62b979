#pragma once

// Numbers written as text in scene data and session scripts: plain decimal only. No leading
// '+' or blanks, no hexadecimal, no infinities or NaN, nothing after the number.

#include <optional>
#include <string_view>

namespace engine {

// "-12", "0", "42"; none for anything else or a value outside long long.
std::optional<long long> parse_integer(std::string_view text);
// "-1.5", "2", "1e-3", ".5"; none for anything else or a value that is not finite.
std::optional<double> parse_decimal(std::string_view text);

}  // namespace engine
