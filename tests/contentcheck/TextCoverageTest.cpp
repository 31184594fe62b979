// The content check reads the texts of the app's scripts from their C++ sources: every string
// literal, as the compiler would have it, and nothing that only looks like one.

#include <gtest/gtest.h>

#include "tools/contentcheck/TextCoverage.h"

using contentcheck::SourceLiteral;
using contentcheck::string_literals;

namespace {

struct Case {
    const char* source;
    std::vector<std::tuple<int, std::string, std::string>> literals;  // line, text, name
};

}  // namespace

TEST(TextCoverage, ReadsEveryStringLiteralOfASourceWithItsLineAndName) {
    const std::vector<Case> cases = {
        // An aggregate of five texts, named by the variable; escapes decoded to UTF-8.
        {"inline constexpr LocalizedText saved{\"Saved\", \"\\u0417\\u0430\", \"x\\U0001F600\",\n"
         "    \"caf\\xC3\\xA9\", \"\\101\\tB\\\\\\\"\"};",
         {{1, "Saved", "saved"},
          {1, "\u0417\u0430", "saved"},
          {1, "x\U0001F600", "saved"},
          {2, "caf\u00E9", "saved"},
          {2, "A\tB\\\"", "saved"}}},
        // Adjacent literals are one text; an assignment names it; a call names its arguments.
        {"static constexpr std::string_view About =\n  \"one \"\n  \"two\";\nlabel->set_text(\"INSTALL\");",
         {{2, "one two", "About"}, {4, "INSTALL", "set_text"}}},
        // Include paths, comments and character literals are not texts; digit separators are no
        // quotes; prefixed and raw literals are.
        {"#include \"app/catalog/AppLanguage.h\"\n// \"not a text\"\n/* \"nor\n this\" */ char q = '\"';\n"
         "int n = 1'000'000; auto a = u8\"\\u00E9t\\u00E9\"; auto r = R\"x(a \"quoted\" )\" text)x\";",
         {{5, "\u00E9t\u00E9", "a"}, {5, "a \"quoted\" )\" text", "r"}}},
        // Lines are counted through raw literals and block comments.
        {"auto r = R\"(one\ntwo)\";\n/*\n\n*/ f(\"three\");", {{1, "one\ntwo", "r"}, {5, "three", "f"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<std::tuple<int, std::string, std::string>> found;
        for (const SourceLiteral& l : string_literals(c.source)) found.emplace_back(l.line, l.text, l.name);
        EXPECT_EQ(found, c.literals);
    }
}
