#pragma once

// Reading session scripts: one command a line, `#` comments, double-quoted strings with \" and
// \\ inside.

#include <stdexcept>
#include <string>
#include <vector>

namespace headless {

struct Token {
    std::string text;
    bool quoted = false;
};

struct Command {
    int line = 0;
    std::string source;  // the line as written
    std::vector<Token> words;
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the line for an unclosed string or a bad escape.
std::vector<Command> parse_session(const std::string& text, const std::string& name);

// `*` matches any run of characters; everything else matches itself.
bool glob_match(const std::string& pattern, const std::string& text);

}  // namespace headless
