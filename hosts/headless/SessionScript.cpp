#include "hosts/headless/SessionScript.h"

#include <fmt/format.h>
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
