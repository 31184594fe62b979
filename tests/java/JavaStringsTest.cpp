/*
 * Checks both directions between UTF-8 and UTF-16. Malformed UTF-8 is refused with an exception,
 * while unpaired surrogates in UTF-16 are replaced by U+FFFD.
 */
#include <gtest/gtest.h>

#include "services/java/JavaStrings.h"

using services::java::utf16_from_utf8;
using services::java::utf8_from_utf16;

namespace {

TEST(JavaStringsTest, MalformedUtf8IsRefusedWithItsOffset) {
    // The offset is that of the sequence's first byte when it is cut short, overlong or out of
    // range, but that of the offending byte when a continuation is wrong: E2 28 A1 reports byte 1.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"Latin-1 byte", "caf\xE9", "not valid UTF-8 (byte 3)"},
        {"lone continuation", "a\x80", "not valid UTF-8 (byte 1)"},
        {"cut sequence", "ok\xF0\x9F\x98", "not valid UTF-8 (byte 2)"},
        {"overlong slash", "\xC0\xAF", "not valid UTF-8 (byte 0)"},
        {"modified UTF-8 NUL", "\xC0\x80", "not valid UTF-8 (byte 0)"},
        {"encoded surrogate (CESU-8)", "\xED\xA0\xBD\xED\xB8\x80", "not valid UTF-8 (byte 0)"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "not valid UTF-8 (byte 0)"},
        {"bad continuation", "\xE2\x28\xA1", "not valid UTF-8 (byte 1)"},
    };
    for (const auto& c : cases) {
        try {
            utf16_from_utf8(c.text);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
}

TEST(JavaStringsTest, SurrogatesPairUpOrBecomeReplacementCharacters) {
    // U+1F600: 0x10000 + (0x3D << 10) + 0x200.
    EXPECT_EQ(utf16_from_utf8("\xF0\x9F\x98\x80"), u"\xD83D\xDE00");
    EXPECT_EQ(utf8_from_utf16(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    // Low half before high half is no pair, so each is replaced separately.
    const char16_t reversed[] = {0xDE00, 0xD83D};
    EXPECT_EQ(utf8_from_utf16(reversed, 2), "\xEF\xBF\xBD\xEF\xBF\xBD");
    const char16_t cut[] = {u'x', 0xD83D};
    EXPECT_EQ(utf8_from_utf16(cut, 2), "x\xEF\xBF\xBD");
}

}  // namespace
