/*
 * Gathers the texts the app can show and reports characters for which the fonts have no glyph.
 * Texts come from the labels of built scenes and overlays, from string literals in C++ sources and
 * from a fixed entry for numbers composed at run time. Each is paired with a description of where
 * it was found, which check_glyphs puts in front of its message. Literals are found by a small
 * scanner that knows just enough C++ to skip comments, directives and character literals, join
 * adjacent strings and guess a name for each.
 */
#include "tools/contentcheck/TextCoverage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "hosts/render/TextLayout.h"
#include "platform/Object.h"

namespace fs = std::filesystem;

namespace contentcheck {

namespace {

// Walks the tree depth first, a parent before its children. When a label has localized texts they
// are taken in place of its plain text, one entry per language.
void label_texts(const platform::Object& o, const std::string& scene, std::vector<ShownText>& out) {
    if (const platform::Label* label = o.label()) {
        if (label->localized().empty()) {
            if (!label->text().empty()) out.push_back({scene + ": " + o.path() + ", label text", label->text()});
        } else {
            for (const auto& [language, text] : label->localized())
                out.push_back({scene + ": " + o.path() + ", label text (" + language + ")", text});
        }
    }
    for (const auto& child : o.children()) label_texts(*child, scene, out);
}

// Expects a hexadecimal digit, which callers test with isxdigit first. 'F' is lowered to 'f' and
// gives 5 + 10 = 15.
unsigned hex_value(char c) {
    return c <= '9' ? unsigned(c - '0') : unsigned(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// The cast matters: bytes of UTF-8 text can be negative as char, and the ctype functions are
// undefined for such values.
bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Words after which a bracket names nothing of its own.
bool keyword(const std::string& word) {
    // Without this list the literal in if (x == "a") would be named after "if"; the bracket takes
    // the name of what encloses it instead.
    static const std::set<std::string> words = {"if",       "for",       "while",    "switch", "return", "const",
                                                "override", "noexcept",  "else",     "do",     "try",    "catch",
                                                "mutable",  "co_return", "co_await", "throw",  "final",  "sizeof"};
    return words.count(word) > 0;
}

// A short piece of a long text around its first `c`, for messages.
std::string excerpt(const std::string& text, char32_t c) {
    // Works on code points, so the cut cannot fall inside a multi-byte character.
    const std::u32string all = hosts::render::decode_utf8(text);
    constexpr std::size_t around = 30;
    const std::size_t at = std::min(all.find(c), all.size());
    // With the character at index 50 of 100, characters 20 to 80 are kept and both ends get an
    // ellipsis; at index 30 or less nothing is cut from the front.
    const std::size_t from = at > around ? at - around : 0, to = std::min(all.size(), at + around + 1);
    std::string out = from > 0 ? "\u2026" : "";
    for (std::size_t i = from; i < to; ++i) {
        // Written as a backslash and an n, so that the message stays on one line.
        if (all[i] == U'\n')
            out += "\\n";
        else
            hosts::render::append_utf8(out, all[i]);
    }
    if (to < all.size()) out += "\u2026";
    return out;
}

}  // namespace

std::vector<ShownText> scene_texts(const engine::SceneLibrary& scenes) {
    std::vector<ShownText> out;
    for (int i = 0; i < scenes.count(); ++i) label_texts(*scenes.build(i), "scene " + scenes.file(i), out);
    for (const auto& [name, file] : scenes.overlays())
        label_texts(*scenes.build_overlay(name), "overlay " + name + " (" + file + ")", out);
    return out;
}

// Reads the source in one pass, with i as the position and line kept in step with it. Each turn of
// the main loop consumes one token or stretch of space. A literal is held back in `literal` until
// a token shows that no further piece follows, and only then is it added to the result.
std::vector<SourceLiteral> string_literals(const std::string& s) {
    std::vector<SourceLiteral> out;
    const std::size_t n = s.size();
    std::size_t i = 0;
    int line = 1;
    bool line_start = true;
    std::vector<std::string> owners;  // the name each open bracket belongs to
    std::string last_word, assigned;  // the word just read; the one `=` follows, in this statement
    // True only straight after an identifier. It tells f( from )(: the first bracket belongs to f,
    // the second to no word.
    bool after_word = false;
    bool open = false;  // `literal` is read and the next literal may continue it
    SourceLiteral literal;
    auto close = [&] {
        if (open) out.push_back(literal);
        open = false;
    };
    auto owner = [&] { return owners.empty() ? std::string() : owners.back(); };
    // A cooked literal from just after its opening quote; returns its bytes, escapes decoded.
    auto cooked = [&](char quote) {
        std::string text;
        // Stops before a newline without consuming it, so an unclosed quote cannot swallow the
        // following lines and the main loop still counts this one.
        while (i < n && s[i] != quote && s[i] != '\n') {
            // A backslash that is the last byte of the source has nothing to escape and is kept as
            // it is.
            if (s[i] != '\\' || i + 1 >= n) {
                text += s[i++];
                continue;
            }
            const char e = s[i + 1];
            i += 2;
            switch (e) {
                case 'n':
                    text += '\n';
                    break;
                case 't':
                    text += '\t';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 'a':
                    text += '\a';
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 'f':
                    text += '\f';
                    break;
                case 'v':
                    text += '\v';
                    break;
                // Takes as many hexadecimal digits as follow and yields a single byte: \x41 gives
                // 0x41, the letter A.
                case 'x': {
                    unsigned v = 0;
                    while (i < n && std::isxdigit(static_cast<unsigned char>(s[i]))) v = v * 16 + hex_value(s[i++]);
                    text += char(v & 0xFF);
                    break;
                }
                case 'u':
                case 'U': {
                    char32_t v = 0;
                    for (int k = 0; k < (e == 'u' ? 4 : 8) && i < n && std::isxdigit(static_cast<unsigned char>(s[i]));
                         ++k)
                        v = v * 16 + hex_value(s[i++]);
                    hosts::render::append_utf8(text, v);
                    break;
                }
                default:
                    // Octal, up to three digits with the first already in e: \101 runs 1, 8, 65
                    // and gives the letter A.
                    if (e >= '0' && e <= '7') {
                        unsigned v = unsigned(e - '0');
                        for (int k = 0; k < 2 && i < n && s[i] >= '0' && s[i] <= '7'; ++k)
                            v = v * 8 + unsigned(s[i++] - '0');
                        text += char(v & 0xFF);
                    } else {
                        text += e;  // \" \' \\ \?
                    }
            }
        }
        if (i < n && s[i] == quote) ++i;
        return text;
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            line_start = true;
            ++i;
            continue;
        }
        // Leaves `open` alone, as the comment branches do, so pieces of one string spread over
        // several lines are still joined.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            line += int(std::count(s.begin() + long(i), s.begin() + long(stop), '\n'));
            i = stop;
            continue;
        }
        if (line_start && c == '#') {  // a directive: #include "..." names a file, not a text
            // A directive ends a pending literal, so strings on either side of it are not joined.
            close();
            while (i < n && s[i] != '\n') {
                // A backslash before the newline carries the directive on to the next line, which
                // still has to be counted.
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') ++line, ++i;
                ++i;
            }
            continue;
        }
        line_start = false;
        // A string literal, with its prefix (u8, u, U, L) and raw or not.
        std::size_t word_end = i;
        while (word_end < n && ident_char(s[word_end])) ++word_end;
        const std::string word = s.substr(i, word_end - i);
        // Only these exact words count as a prefix; any other identifier touching a quote is read
        // as an ordinary word.
        const bool prefix = ident_start(c) && word_end < n && (s[word_end] == '"' || s[word_end] == '\'') &&
                            (word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" ||
                             word == "u8R" || word == "uR" || word == "UR" || word == "LR");
        if (c == '"' || (prefix && s[word_end] == '"')) {
            // Saved before reading, since a raw literal may move `line` on.
            const int start = line;
            const bool raw = prefix && word.back() == 'R';
            i = (prefix ? word_end : i) + 1;
            std::string text;
            if (raw) {
                const std::size_t paren = s.find('(', i);
                if (paren == std::string::npos) break;
                // For R"x(a)x" the text between quote and bracket is x, so the end to look for is
                // )x" and a plain )" inside the text does not close it.
                std::string end(1, ')');  // the delimiter that closes it
                end.append(s, i, paren - i).push_back('"');
                const std::size_t stop = s.find(end, paren);
                text = s.substr(paren + 1, (stop == std::string::npos ? n : stop) - paren - 1);
                line += int(std::count(text.begin(), text.end(), '\n'));
                i = stop == std::string::npos ? n : stop + end.size();
            } else {
                text = cooked('"');
            }
            if (open) {
                // The joined literal keeps the line and name of its first piece.
                literal.text += text;
            } else {
                // A pending assignment wins over the enclosing bracket: x = "a" is named x, while
                // f("a") is named f.
                literal = SourceLiteral{start, text, assigned.empty() ? owner() : assigned};
                open = true;
            }
            after_word = false;
            continue;
        }
        close();
        // Read only to get past it; otherwise the quote in '"' would open a string and throw off
        // the rest of the scan.
        if (c == '\'' || (prefix && s[word_end] == '\'')) {  // a character literal
            i = (prefix ? word_end : i) + 1;
            cooked('\'');
            after_word = false;
            continue;
        }
        if (ident_start(c)) {
            last_word = word;
            after_word = true;
            i = word_end;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {  // a number, digit separators and all
            // Digit separators have to be taken here, or the ' in 1'000 would start a character
            // literal. The sign test keeps 1e-5 in one piece.
            while (i < n && (ident_char(s[i]) || s[i] == '.' || s[i] == '\'' ||
                             ((s[i] == '+' || s[i] == '-') && std::strchr("eEpP", s[i - 1]))))
                ++i;
            after_word = false;
            continue;
        }
        // Two-character operators are consumed whole so that their second = is not taken for an
        // assignment.
        if (c == '=' && i + 1 < n && s[i + 1] == '=') {
            i += 2;
        } else if (std::strchr("<>!+-*/%&|^", c) && i + 1 < n && s[i + 1] == '=') {
            i += 2;
        } else if (c == '=') {
            if (after_word) assigned = last_word;
            ++i;
        } else if (c == '{' || c == '(' || c == '[') {
            // In names = {{"a"}} the outer brace takes the name from the assignment, which is then
            // cleared, and the inner one inherits it, so the literal is named names.
            owners.push_back(after_word && !keyword(last_word) ? last_word : !assigned.empty() ? assigned : owner());
            assigned.clear();
            ++i;
        } else if (c == '}' || c == ')' || c == ']') {
            // The test keeps an unmatched closing bracket from popping an empty list.
            if (!owners.empty()) owners.pop_back();
            assigned.clear();
            ++i;
        } else if (c == ';') {
            assigned.clear();
            ++i;
        } else {
            ++i;
        }
        after_word = false;
    }
    // Adds a literal still held back when the source ends.
    close();
    return out;
}

std::vector<ShownText> source_texts(const std::string& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    // The walk's order is unspecified; sorting gives the messages the same order on each run.
    std::sort(files.begin(), files.end());
    fs::path folder = fs::path(dir).lexically_normal();
    // A trailing slash leaves an empty last component. For src/app/ the folder becomes src/app and
    // the base src, so names in messages begin with app/.
    if (folder.filename().empty()) folder = folder.parent_path();
    const fs::path base = folder.parent_path();
    std::vector<ShownText> out;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream source;
        source << in.rdbuf();
        const std::string name = fs::relative(file, base).generic_string();
        for (const SourceLiteral& literal : string_literals(source.str()))
            out.push_back(
                {fmt::format("{}:{}{}", name, literal.line, literal.name.empty() ? "" : " (" + literal.name + ")"),
                 literal.text});
    }
    return out;
}

// Such texts are put together from values and stand in no label or literal as a whole, so the
// characters they can contain are listed instead.
std::vector<ShownText> written_texts() {
    return {
        {"the numbers the app writes as it runs (the install's percentage, a video's seconds left)", "0123456789%"}};
}

// Lays each text out in regular and in bold, because a ShownText does not say which weight it is
// drawn in and the fonts may differ. A character missing from both is reported once per text, in
// the order found.
std::vector<std::string> check_glyphs(const hosts::render::Fonts& fonts, const std::vector<ShownText>& texts) {
    std::vector<std::string> problems;
    for (const ShownText& t : texts) {
        std::u32string missing;
        for (bool bold : {false, true}) {
            const hosts::render::TextStyle style{40, bold, hosts::render::Align::Natural, 0};
            for (char32_t c : hosts::render::missing_characters(hosts::render::layout_text(fonts, t.text, style)))
                if (missing.find(c) == std::u32string::npos) missing.push_back(c);
        }
        for (char32_t c : missing)
            problems.push_back(
                fmt::format("{}: \"{}\" has U+{:04X}, a character no font on this machine has "
                            "(fontconfig offers none with it): it would be drawn as an empty box",
                            t.where, excerpt(t.text, c), std::uint32_t(c)));
    }
    return problems;
}

}  // namespace contentcheck
