#include "hosts/headless/SessionScript.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace headless {

std::vector<Command> parse_session(const std::string& text, const std::string& name) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > max_line_bytes)
            throw ScriptError(fmt::format("{}:{}: the line is {} bytes long; lines may have at most {}", name, number,
                                          line.size(), max_line_bytes));
        Command c;
        c.line = number;
        c.source = line;
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == ' ' || line[i] == '\t') {
                ++i;
                continue;
            }
            if (c.words.empty() && line[i] == '#') break;
            Token t;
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
                        if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                            throw ScriptError(fmt::format("{}:{}: only \\\" and \\\\ may follow a backslash", name, number));
                        ch = line[i++];
                    }
                    t.text += ch;
                }
                if (!closed) throw ScriptError(fmt::format("{}:{}: unclosed string", name, number));
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
            }
            c.words.push_back(std::move(t));
        }
        if (!c.words.empty()) out.push_back(std::move(c));
    }
    return out;
}

std::string read_session_file(const std::string& path) {
    std::error_code ec;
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
    std::size_t cut = shown;
    // Cut before a UTF-8 continuation byte's sequence start, so the excerpt stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}… ({} bytes)", line.substr(0, cut), line.size());
}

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

}  // namespace headless
