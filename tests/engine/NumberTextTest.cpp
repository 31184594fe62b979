// Numbers as scene data and session scripts write them: plain decimal, nothing else.

#include <gtest/gtest.h>

#include <optional>

#include "engine/NumberText.h"

namespace {

// Runs tables of texts through the two number parsers and compares each result with an expected
// optional. An empty optional means the whole text is refused, so a valid prefix such as the 12 in
// "12abc" does not count. The integer table also covers both ends of the long long range.
TEST(NumberText, IntegersArePlainDecimalWithinLongLong) {
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", -9223372036854775807LL - 1},
        {"9223372036854775808", std::nullopt},  // one past the top
        {"0x10", std::nullopt},
        {"+3", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
    };
    // The quotes in the message make empty texts and stray spaces visible when a row fails.
    for (const auto& c : cases) EXPECT_EQ(engine::parse_integer(c.text), c.value) << '"' << c.text << '"';
}

// Exponents and a missing leading zero are accepted here, but "1e999" is refused because it
// exceeds the range of double.
TEST(NumberText, DecimalsAreFiniteAndHaveNoHexOrWords) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.5", 0.5},
        {"-1.25", -1.25},
        {".5", 0.5},
        {"2", 2},
        {"1e-3", 1e-3},
        {"1.6e17", 1.6e17},
        {"-.5", -0.5},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"nan", std::nullopt},
        {"infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
    };
    // Exact comparison is intended: parsing "1e-3" must give the same double as the literal.
    for (const auto& c : cases) EXPECT_EQ(engine::parse_decimal(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
