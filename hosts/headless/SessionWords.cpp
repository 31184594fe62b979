/*
 * Checks shared by the command readers: each returns a usable value or refuses the line through
 * bad, quoting it with its number.
 */
#include "hosts/headless/SessionWords.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/NumberText.h"

namespace hosts::headless {

// Always throws; the functions below rely on that when they index or dereference right after a
// check.
void bad(const Command& c, const std::string& what) {
    throw ScriptError(fmt::format("line {}: {}: {}", c.line, excerpt(c.source), what));
}

const std::string& word(const Command& c, std::size_t i, const char* what) {
    if (i >= c.words.size()) bad(c, fmt::format("expected {}", what));
    return c.words[i].text;
}

// Here n counts the command's name too and is only a maximum; word catches missing words.
void arity(const Command& c, std::size_t n) {
    if (c.words.size() > n) bad(c, fmt::format("unexpected '{}'", c.words[n].text));
}

long long integer(const Command& c, const std::string& s, const char* what, long long lo, long long hi) {
    const auto v = engine::parse_integer(s);
    if (!v || *v < lo || *v > hi)
        bad(c, fmt::format("{} must be an integer from {} to {}, got '{}'", what, lo, hi, excerpt(s)));
    return *v;
}

// The limit applies to the absolute value, so both signs share it.
double number(const Command& c, const std::string& s, const char* what, double limit) {
    const auto v = engine::parse_decimal(s);
    if (!v) bad(c, fmt::format("{} must be a decimal number, got '{}'", what, excerpt(s)));
    if (std::abs(*v) > limit)
        bad(c, fmt::format("{} must be from -{} to {}, got '{}'", what, limit, limit, excerpt(s)));
    return *v;
}

}  // namespace hosts::headless
