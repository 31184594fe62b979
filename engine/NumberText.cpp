#include "engine/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
// from_chars reads "inf", "nan" and "infinity" as numbers; a decimal starts with a digit, a
// point or a minus sign.
bool starts_like_decimal(std::string_view text) {
    const std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    return i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.');
}
}  // namespace

std::optional<long long> parse_integer(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<double> parse_decimal(std::string_view text) {
    if (!starts_like_decimal(text)) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace engine
