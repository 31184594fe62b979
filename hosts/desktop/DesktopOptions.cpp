/*
 * Turns the flag and value pairs that the shared option parsing left for this host into one
 * DesktopOptions. Each pair is matched by name in the order given; the small parsers above the
 * loop split the text and convert the pieces, and a malformed value ends in a UsageError that
 * quotes it. A repeated flag with a single setting overwrites the earlier value, while the
 * injected events and the report paths accumulate. Reading the system language from the
 * environment is separate and touches none of this.
 */
#include "hosts/desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/EnumNames.h"

namespace hosts::desktop {

namespace {

// The whole text must be one number: from_chars skips no leading space and takes no plus sign, and
// the end check refuses leftovers, so "12px" and "" both give nullopt. For floating types it does
// accept "inf" and "nan", which is why callers that need a finite time test for that themselves.
template <class T>
std::optional<T> number(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty pieces are kept, so "a,,b" gives three parts and "" gives one empty part. Callers rely on
// this: the size of the result is the number of separators plus one, which lets them refuse
// missing or extra fields.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

InjectedTap parse_tap(const std::string& value) {
    const std::string expected =
        "--inject-tap expects X,Y@SECONDS (canvas units) or /Object/Path@SECONDS; got '" + value + "'";
    // The last '@' separates the time, so an object path may itself contain one: "/A@B@2" is the
    // path "/A@B" at 2 seconds.
    std::size_t at = value.rfind('@');
    if (at == std::string::npos) throw common::UsageError(expected);
    InjectedTap tap;
    auto seconds = number<double>(std::string_view(value).substr(at + 1));
    // NaN compares false with 0, so the sign test alone would let it through; isfinite stops it
    // together with infinity. Zero is allowed and means right at the start.
    if (!seconds || *seconds < 0 || !std::isfinite(*seconds)) throw common::UsageError(expected);
    tap.at = *seconds;
    std::string where = value.substr(0, at);
    // A leading slash settles which form was given, since no number can begin with one. A tap
    // therefore carries either an object path or a point, never both.
    if (!where.empty() && where[0] == '/') {
        tap.object_path = where;
        return tap;
    }
    auto xy = split(where, ',');
    if (xy.size() != 2) throw common::UsageError(expected);
    auto x = number<float>(xy[0]), y = number<float>(xy[1]);
    if (!x || !y) throw common::UsageError(expected);
    tap.point = std::make_pair(*x, *y);
    return tap;
}

InjectedMinimise parse_minimise(const std::string& value) {
    const std::string expected =
        "--inject-minimise expects DURATION@SECONDS (minimised for DURATION seconds, SECONDS after start); got '" +
        value + "'";
    auto parts = split(value, '@');
    if (parts.size() != 2) throw common::UsageError(expected);
    auto seconds = number<double>(parts[0]), at = number<double>(parts[1]);
    if (!seconds || !at || *seconds < 0 || *at < 0 || !std::isfinite(*seconds) || !std::isfinite(*at))
        throw common::UsageError(expected);
    // The text puts the duration first but the struct puts the start time first, so the two swap
    // here: "2@5" becomes at = 5, seconds = 2.
    return {*at, *seconds};
}

// WIDTHxHEIGHT in pixels, as --window-size takes it.
std::optional<std::pair<int, int>> window_size(const std::string& value) {
    auto wh = split(value, 'x');
    std::optional<int> w, h;
    // With a wrong number of parts both values stay empty, so the single test below refuses bad
    // shape, bad numbers and sizes out of range alike. "540x960" gives 540 and 960; "540" or
    // "540x960x1" gives nullopt.
    if (wh.size() == 2) w = number<int>(wh[0]), h = number<int>(wh[1]);
    if (!w || !h || *w < 90 || *h < 160 || *w > 16384 || *h > 16384) return std::nullopt;
    return std::make_pair(*w, *h);
}

InjectedResize parse_resize(const std::string& value) {
    const std::string expected =
        "--inject-resize expects WIDTHxHEIGHT@SECONDS (the new size in pixels, at least 90x160, SECONDS after start); "
        "got '" +
        value + "'";
    auto parts = split(value, '@');
    if (parts.size() != 2) throw common::UsageError(expected);
    auto size = window_size(parts[0]);
    auto at = number<double>(parts[1]);
    if (!size || !at || *at < 0 || !std::isfinite(*at)) throw common::UsageError(expected);
    // "540x960@3" becomes at = 3, width = 540, height = 960. The size obeys the same limits as
    // --window-size because both go through window_size.
    return {*at, size->first, size->second};
}

}  // namespace

platform::SystemLanguage environment_language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to the empty string counts as unset: with LC_ALL="" and
        // LANG="de_DE.UTF-8", LANG decides. The first non-empty one ends the search, whatever
        // language its locale maps to.
        if (v && *v) return engine::system_language_of_locale(v);
    }
    return platform::SystemLanguage::English;
}

DesktopOptions desktop_options(const hosts::common::Options& common) {
    DesktopOptions o;
    o.common = common;
    for (const auto& [flag, value] : common.desktop_flags) {
        if (flag == "--font-dir") {
            o.font_dir = value;
        } else if (flag == "--window-size") {
            auto size = window_size(value);
            if (!size)
                throw common::UsageError(
                    "--window-size expects WIDTHxHEIGHT in pixels, at least 90x160 (e.g. 540x960); got '" + value +
                    "'");
            o.window_width = size->first;
            o.window_height = size->second;
        } else if (flag == "--inject-resize") {
            o.resizes.push_back(parse_resize(value));
        } else if (flag == "--inject-tap") {
            o.taps.push_back(parse_tap(value));
        } else if (flag == "--inject-minimise") {
            o.minimise.push_back(parse_minimise(value));
        } else if (flag == "--quit-after") {
            auto s = number<double>(value);
            // Zero is refused here, unlike the times of injected events.
            if (!s || *s <= 0 || !std::isfinite(*s))
                throw common::UsageError("--quit-after expects a positive number of seconds; got '" + value + "'");
            o.quit_after = *s;
        } else if (flag == "--quit-after-frames") {
            auto n = number<long>(value);
            if (!n || *n <= 0)
                throw common::UsageError("--quit-after-frames expects a positive whole number; got '" + value + "'");
            o.quit_after_frames = *n;
        } else if (flag == "--redraw") {
            if (value != "always" && value != "changes")
                throw common::UsageError("--redraw expects 'always' or 'changes'; got '" + value + "'");
            o.redraw_always = value == "always";
        } else if (flag == "--window-shot") {
            o.window_shot = value;
        } else if (flag == "--quit-report") {
            // Because split keeps empty pieces, an empty value, a trailing comma or a doubled
            // comma yields an empty path and is refused.
            for (auto& path : split(value, ',')) {
                if (path.empty() || path[0] != '/')
                    throw common::UsageError(
                        "--quit-report expects object paths like /Main/Panels/s3, comma-separated; got '" + value +
                        "'");
                o.quit_report.push_back(path);
            }
        } else {
            throw common::UsageError("unknown desktop flag '" + flag + "'; see modshelf --help");
        }
    }
    return o;
}

}  // namespace hosts::desktop
