/*
 * Feeds session text to parse_session and patterns to glob_match, with no app behind them. The
 * parser turns each line that is neither blank nor a comment into a command with its line number
 * and words, and reports a mistake by throwing ScriptError.
 */
#include <gtest/gtest.h>

#include "hosts/headless/SessionScript.h"

using hosts::headless::glob_match;
using hosts::headless::parse_session;

TEST(SessionScript, SplitsWordsAndQuotedStringsAndSkipsComments) {
    const auto commands = parse_session(
        "# a comment\n"
        "   # an indented comment\n"
        "\n"
        "expect text /Main/A \"Saved to \\\"Gallery\\\" \\\\ here\"\n"
        "advance 0.5\r\n",
        "t");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 4);
    ASSERT_EQ(commands[0].words.size(), 4u);
    EXPECT_EQ(commands[0].words[3].text, "Saved to \"Gallery\" \\ here");
    EXPECT_TRUE(commands[0].words[3].quoted);
    EXPECT_FALSE(commands[0].words[2].quoted);
    EXPECT_EQ(commands[1].words[1].text, "0.5");
}

TEST(SessionScript, RejectsUnclosedStringsAndUnknownEscapesWithTheLine) {
    EXPECT_THROW(parse_session("frames 1\nexpect trace \"open", "s"), hosts::headless::ScriptError);
    try {
        parse_session("frames 1\nexpect trace \"a\\nb\"", "s");
        FAIL();
    } catch (const hosts::headless::ScriptError& e) {
        // The name given to parse_session opens the message, then comes the line of the mistake.
        EXPECT_STREQ(e.what(), "s:2: only \\\" and \\\\ may follow a backslash");
    }
}

TEST(SessionScript, StarMatchesAnyRunOfCharacters) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // A pattern must cover the whole text, so a trailing " x" fails without a star; a star may
    // also match nothing.
    const Case cases[] = {
        {"ads: show 3", "ads: show 3", true},
        {"ads: show 3", "ads: show 3 x", false},
        {"ads: *", "ads: cache 128", true},
        {"*Finished - True", "log: onRewardedVideoClosed. Finished - True", true},
        {"log: a*b*c", "log: aXXbYYc", true},
        {"log: a*b*c", "log: aXXbYY", false},
        {"*", "", true},
        {"write: {persistent}/*.mcpack *", "write: {persistent}/odntoos.mcpack 12", true},
    };
    for (const auto& c : cases) EXPECT_EQ(glob_match(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}
