/*
 * Turns script text into commands: parse_session splits a whole text into lines and parse_line
 * splits one line into words, dropping blanks and comments. read_line serves input that arrives
 * bit by bit, keeping a bounded part of a long line but counting all of it. The remaining
 * functions read a script file, shorten lines for messages and match patterns.
 */
#include "hosts/headless/SessionScript.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hosts::headless {

// Takes the length separately because read_line cuts long lines, so the stored text no longer
// tells how long the line was.
ScriptError too_long(const std::string& name, int number, std::size_t bytes) {
    return ScriptError(fmt::format("{}:{}: the line is {} bytes long; lines may have at most {}", name, number, bytes,
                                   max_line_bytes));
}

std::optional<Command> parse_line(std::string line, int number, const std::string& name) {
    // Done before the length check, so a line of exactly 4096 bytes also passes with a Windows
    // line ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > max_line_bytes) throw too_long(name, number, line.size());
    Command c;
    c.line = number;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A # starts a comment only where the first word would begin; in "print #a" it is part of
        // the second word.
        if (c.words.empty() && line[i] == '#') break;
        Token t;
        // A quote opens a string only at the start of a word: a"b c" gives the words a"b and c".
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\') {
                    // The escaped character is added as it is and cannot close the string, so
                    // "a\"b" gives a"b.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw ScriptError(
                            fmt::format("{}:{}: only \\\" and \\\\ may follow a backslash", name, number));
                    ch = line[i++];
                }
                t.text += ch;
            }
            if (!closed) throw ScriptError(fmt::format("{}:{}: unclosed string", name, number));
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
        }
        // An empty quoted string still counts as a word, with empty text.
        c.words.push_back(std::move(t));
    }
    if (c.words.empty()) return std::nullopt;
    // Moved only now, since the loop above reads from line.
    c.source = std::move(line);
    return c;
}

std::vector<Command> parse_session(const std::string& text, const std::string& name) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The number rises for blank and comment lines too, so messages give the line's place in the
    // text. getline refills line after the move.
    while (std::getline(in, line))
        if (auto c = parse_line(std::move(line), ++number, name)) out.push_back(std::move(*c));
    return out;
}

bool read_line(std::istream& in, std::string& line, std::size_t& length) {
    line.clear();
    length = 0;
    bool any = false;
    char last = 0;
    for (int ch; (ch = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (ch == '\n') break;
        // One byte over the limit is kept so that 4096 bytes and a trailing \r are stored whole;
        // the length then drops to 4096, while the \r stays in line for parse_line to remove.
        last = char(ch);
        // Past the limit only the count goes on: such a line is refused by its length.
        if (++length <= max_line_bytes + 1) line += last;
    }
    if (last == '\r' && length > 0) --length;
    // An empty line gives true with length 0, and a last line without a newline is still
    // delivered; false means that nothing at all was read.
    return any;
}

std::string read_session_file(const std::string& path) {
    std::error_code ec;
    // With the error code a missing path does not throw here but goes on to the open below, which
    // reports the reason.
    if (std::filesystem::is_directory(path, ec))
        throw ScriptError(fmt::format("cannot read {}: it is a folder, not a script", path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ScriptError(fmt::format("cannot read {}", path));
    return text.str();
}

std::string excerpt(const std::string& line) {
    constexpr std::size_t shown = 120;
    if (line.size() <= shown) return line;
    // A three-byte character at bytes 119 to 121 moves the cut from 120 back to 119, leaving it
    // out whole.
    std::size_t cut = shown;
    // Cut before a UTF-8 continuation byte's sequence start, so the excerpt stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}… ({} bytes)", line.substr(0, cut), line.size());
}

// On a mismatch the latest * takes one more character and matching resumes behind it. For a*bc and
// abbc, the * first takes nothing, c fails against the second b, then the * takes the first b and
// the rest matches.
bool glob_match(const std::string& pattern, const std::string& text) {
    std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace hosts::headless
