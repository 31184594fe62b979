/*
 * Loads a scene file into JSON and offers two helpers for checking and reporting its values.
 * read_scene_file() goes from cheap tests to costly ones: kind of file, size, nesting, then the
 * parse itself. Each failure leaves as a SceneError that starts with the name shown to the user.
 */
#include "engine/scene/SceneFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/SceneLoader.h"

namespace engine::scene {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The deepest nesting of arrays and objects in JSON text, found before parsing so that deep
// input is refused before anything recurses over it.
int nesting_depth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (in_string) {
            // Skips the escaped character, so the quote in \" does not end the string. Brackets
            // inside strings are not counted: {"a": ["[["]} has depth 2.
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                in_string = false;
        } else if (ch == '"') {
            in_string = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

json read_scene_file(const fs::path& path, const std::string& shown_name) {
    std::error_code ec;
    // A lookup that fails gives false too, so a missing file gets this same message.
    if (!fs::is_regular_file(path, ec))
        throw SceneError(fmt::format("{}: cannot read the file: not a file", shown_name));
    // Measured before reading, so a file over the limit is not loaded into memory.
    const auto size = fs::file_size(path, ec);
    if (ec) throw SceneError(fmt::format("{}: cannot read the file: {}", shown_name, ec.message()));
    if (size > scene_limits::file_bytes)
        throw SceneError(fmt::format("{}: the file has {} bytes; scene files may have at most {}", shown_name, size,
                                     scene_limits::file_bytes));
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // Catches a failed open, which yields empty text; otherwise the parser would report it as bad
    // JSON.
    if (!in && !in.eof()) throw SceneError(fmt::format("{}: cannot read the file", shown_name));
    if (nesting_depth(text) > scene_limits::json_depth)
        throw SceneError(
            fmt::format("{}: not valid JSON: nests deeper than {} levels", shown_name, scene_limits::json_depth));
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw SceneError(fmt::format("{}: not valid JSON: {}", shown_name, e.what()));
    }
}

// Returns the reason a name is refused, or an empty string when it passes.
std::string bad_file_name(const std::string& name) {
    if (name.empty()) return "an empty file name";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7F) return "a file name with a control character";
    if (name[0] == '/') return "an absolute path";
    // Compares whole path parts: "a/../b.png" is refused, "a..b.png" is not.
    for (const auto& part : fs::path(name))
        if (part == "..") return "a path that leaves its folder";
    return {};
}

std::string excerpt(const json& v) {
    constexpr std::size_t shown = 80;
    // Invalid UTF-8 is replaced, since dump() would otherwise throw while an error message is
    // being made.
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= shown) return text;
    // The limit is in bytes. If byte 80 is in the middle of a character, the cut moves back to
    // where that character starts.
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "…";
}

}  // namespace engine::scene
