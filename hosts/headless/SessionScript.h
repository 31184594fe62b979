#pragma once

// Reading session scripts: one command a line, `#` comments, double-quoted strings with \" and
// \\ inside.

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hosts::headless {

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

// Longest line a script may have, in bytes.
constexpr std::size_t max_line_bytes = 4096;

// Throws ScriptError naming the line for an unclosed string, a bad escape or an over-long line.
std::vector<Command> parse_session(const std::string& text, const std::string& name);
// One line (without its newline; a trailing \r is dropped), numbered `number`; none for a blank
// line or a comment. Throws as parse_session does.
std::optional<Command> parse_line(std::string line, int number, const std::string& name);
// The error for line `number` of `bytes` bytes, longer than a line may be.
ScriptError too_long(const std::string& name, int number, std::size_t bytes);

// Reads the next line from `in` as it arrives, without its newline: false at the end of the
// input. `length` is the line's length in bytes (without a trailing \r); of a line longer than
// max_line_bytes only the start is kept in `line`.
bool read_line(std::istream& in, std::string& line, std::size_t& length);

// The text of a script file; throws ScriptError when it cannot be read (a folder, say).
std::string read_session_file(const std::string& path);

// A line as messages quote it: whole when short, otherwise its start and the length.
std::string excerpt(const std::string& line);

// `*` matches any run of characters; everything else matches itself.
bool glob_match(const std::string& pattern, const std::string& text);

}  // namespace hosts::headless
