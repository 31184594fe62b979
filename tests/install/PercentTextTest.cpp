/*
 * Compares install::percent_text with a table of exact texts, chiefly values at or near a half.
 */
#include <gtest/gtest.h>

#include "app/install/InstallProgress.h"

using namespace app;

namespace {

TEST(PercentText, RoundsHalvesAwayFromZeroWithoutDecimalsOrGrouping) {
    struct Case {
        float percent;
        const char* text;
    } cases[] = {
        {1.0f, "1%"},       {0.5f, "1%"},        {1.5f, "2%"},        {2.5f, "3%"},  // not to even
        {49.49f, "49%"},    {99.99993f, "100%"}, {0.0f, "0%"},        {0.49f, "0%"},
        {1234.5f, "1235%"}, {-2.5f, "-3%"},      {35.000004f, "35%"},
    };
    // Rounding halves to even would turn 1234.5 into 1234%, so that row tells the two modes apart.
    for (const auto& c : cases) EXPECT_EQ(install::percent_text(c.percent), c.text) << c.percent;
}

}  // namespace
