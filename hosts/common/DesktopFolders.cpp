/*
 * Works out a user's home, data and pictures folders from environment variables, the user database
 * and the text of user-dirs.dirs. Variables and the account's home come in through
 * DesktopEnvironment, so a caller can supply its own; only user-dirs.dirs is read straight from
 * disk. The data and pictures choices try their own variable first, then build on home_folder and
 * wrap its problem text with the flag that avoids the lookup. The result is only a path: nothing
 * here creates the folder or checks that it exists.
 */
#include "hosts/common/DesktopFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace hosts::common {

namespace {

// Unset, empty and relative values all count as absent, so callers fall through to their next
// source.
bool absolute(const std::optional<std::string>& v) { return v && !v->empty() && (*v)[0] == '/'; }

// Keeps a lone slash: "/srv/x//" becomes "/srv/x", but "/" stays "/".
std::string without_trailing_slash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::optional<std::string> user_database_home() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error: the call returns 0 and leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    // pw_dir points into buffer, so it must be copied before returning.
    return std::string(found->pw_dir);
}

// XDG_<NAME>_DIR="VALUE" on one line: the value, unless the line has any other form.
std::optional<std::string> entry_of(std::string_view line, std::string_view name, const std::string& home) {
    auto skip_blanks = [&] {
        while (!line.empty() && (line[0] == ' ' || line[0] == '\t')) line.remove_prefix(1);
    };
    // Consumes the word only on a match; a failed take ends the parse, so nothing is ever put
    // back.
    auto take = [&](std::string_view word) {
        if (!line.starts_with(word)) return false;
        line.remove_prefix(word.size());
        return true;
    };
    skip_blanks();
    if (!take("XDG_") || !take(name) || !take("_DIR")) return std::nullopt;
    skip_blanks();
    if (!take("=")) return std::nullopt;
    skip_blanks();
    if (!take("\"")) return std::nullopt;
    std::string value;
    if (take("$HOME")) {
        if (line.empty() || (line[0] != '/' && line[0] != '"')) return std::nullopt;  // $HOMEX is no home
        value = home;
    } else if (line.empty() || line[0] != '/') {
        return std::nullopt;  // relative
    }
    bool closed = false;
    while (!line.empty()) {
        char c = line[0];
        line.remove_prefix(1);
        if (c == '"') {
            closed = true;
            break;
        }
        // The character after a backslash is taken literally, so \" does not close the value.
        if (c == '\\' && !line.empty()) {
            c = line[0];
            line.remove_prefix(1);
        }
        value += c;
    }
    skip_blanks();
    // Only blanks may follow the closing quote; even a trailing # comment rejects the line.
    if (!closed || !line.empty()) return std::nullopt;
    return without_trailing_slash(value);
}

}  // namespace

DesktopEnvironment DesktopEnvironment::current() {
    DesktopEnvironment env;
    env.variable = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    env.account_home = user_database_home();
    return env;
}

FolderChoice home_folder(const DesktopEnvironment& env) {
    if (auto home = env.variable("HOME"); absolute(home)) return {without_trailing_slash(*home), ""};
    if (absolute(env.account_home)) return {without_trailing_slash(*env.account_home), ""};
    return {"", "HOME is not an absolute folder and the user database names no home folder"};
}

FolderChoice data_folder(const DesktopEnvironment& env) {
    if (auto data = env.variable("XDG_DATA_HOME"); absolute(data))
        return {without_trailing_slash(*data) + "/modshelf", ""};
    FolderChoice home = home_folder(env);
    if (!home.problem.empty()) return {"", "no folder for the app's data: " + home.problem + "; pass --data DIR"};
    return {home.folder + "/.local/share/modshelf", ""};
}

FolderChoice pictures_folder(const DesktopEnvironment& env) {
    if (auto pictures = env.variable("XDG_PICTURES_DIR"); absolute(pictures))
        return {without_trailing_slash(*pictures), ""};
    FolderChoice home = home_folder(env);
    if (!home.problem.empty()) return {"", "no folder for the gallery: " + home.problem + "; pass --gallery DIR"};
    // Home is settled before this, even when XDG_CONFIG_HOME is absolute, because $HOME inside the
    // file needs it.
    auto config = env.variable("XDG_CONFIG_HOME");
    const std::string config_home = absolute(config) ? without_trailing_slash(*config) : home.folder + "/.config";
    if (std::ifstream in(config_home + "/user-dirs.dirs"); in) {
        std::ostringstream text;
        text << in.rdbuf();
        if (auto named = user_dir_from(text.str(), "PICTURES", home.folder)) return {*named, ""};
    }
    return {home.folder + "/Pictures", ""};
}

std::optional<std::string> user_dir_from(std::string_view file_text, std::string_view name, const std::string& home) {
    std::optional<std::string> found;
    while (!file_text.empty()) {
        const std::size_t end = file_text.find('\n');
        std::string_view line = file_text.substr(0, end);
        // With no newline left, the rest of the text is the last line, and emptying the view ends
        // the loop.
        file_text.remove_prefix(end == std::string_view::npos ? file_text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A later valid line replaces an earlier one; a malformed one leaves it standing.
        if (auto value = entry_of(line, name, home)) found = std::move(value);
    }
    return found;
}

}  // namespace hosts::common
