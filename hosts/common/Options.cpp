/*
 * Turns the command line into one Options value and writes the texts for help and version.
 * parse_options looks each flag up in flag_table(), takes its value from behind the = or from the
 * next argument, checks it and stores it. Rules between flags are judged only after the loop, so
 * flags that depend on each other may come in either order. Bad input leaves as a UsageError, with
 * a near name suggested for a mistyped flag or language. usage prints the same table through entry
 * and wrap, so a new row reaches both the lookup and the help.
 */
#include "hosts/common/Options.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string_view>

#include "app/catalog/AppLanguage.h"
#include "engine/EnumNames.h"
#include "engine/NumberText.h"
#include "hosts/common/BuildInfo.h"
#include "hosts/common/DesktopFolders.h"
#include "hosts/common/FlagSuggestion.h"
#include "hosts/common/FlagTable.h"
#include "hosts/common/InstallLayout.h"
#include "services/adsim/Flags.h"

namespace hosts::common {

namespace {

// Also keeps each inset well inside an int, which split_insets narrows to.
constexpr long long max_inset = 100'000;

// "T,B,L,R" as four whole numbers of pixels.
std::optional<engine::Insets> split_insets(const std::string& text) {
    // The first three numbers end at a comma and the fourth takes all the rest: "63,126,0,0" gives
    // 63, 126, 0, 0, while "1,2,3" finds no third comma and is refused. One bad part refuses the
    // whole text, so a caller gets four checked numbers or nothing.
    long long v[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? text.find(',', start) : text.size();
        if (end == std::string::npos) return std::nullopt;
        const auto n = engine::parse_integer(std::string_view(text).substr(start, end - start));
        if (!n || *n < 0 || *n > max_inset) return std::nullopt;
        v[i] = *n;
        start = end + 1;
    }
    return engine::Insets{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

// Matches the whole name exactly and gives null when there is none. The pointer goes into the
// table itself, so it relies on flag_table() handing out storage that outlives this call.
const Flag* find(std::string_view name) {
    for (const auto& f : flag_table())
        if (f.name == name) return &f;
    return nullptr;
}

// The --ads-NAME row is a placeholder nobody types, so the real ad flag names stand in for it
// among the suggestions. -h is added by hand because parse_options turns it into --help before the
// lookup.
std::string unknown_flag(const std::string& arg) {
    std::vector<std::string> known;
    for (const auto& f : flag_table())
        if (f.name != "--ads-NAME") known.emplace_back(f.name);
    for (const auto& name : services::adsim::ads_flag_names()) known.emplace_back(name);
    known.emplace_back("-h");
    // Only the part before = is compared and shown: "--langage=French" is reported as --langage,
    // so a long value cannot spoil the match.
    const std::string name = arg.substr(0, arg.find('='));
    if (arg.empty() || arg[0] != '-')
        return fmt::format("unexpected argument '{}': flags start with --; see modshelf --help", arg);
    if (auto near = nearest_flag(name, known)) return fmt::format("unknown flag '{}'; did you mean {}?", name, *near);
    return fmt::format("unknown flag '{}'; see modshelf --help", name);
}

// The languages with texts first; every other name the engine knows is accepted and shows them
// in English.
std::string unknown_language(const std::string& typed) {
    // The languages are split by their value, not by their name. The message joins all but the
    // last of with_texts with commas and puts the last after "and", so app::text_languages must
    // not be empty.
    std::vector<std::string_view> with_texts, others;
    for (const auto& [app, language] : app::text_languages) with_texts.push_back(engine::name_of(language));
    for (const auto& known_language : engine::system_languages())
        if (std::none_of(std::begin(app::text_languages), std::end(app::text_languages),
                         [&](const auto& t) { return t.second == known_language.second; }))
            others.push_back(known_language.first);
    std::vector<std::string> known(with_texts.begin(), with_texts.end());
    known.insert(known.end(), others.begin(), others.end());
    const auto near = nearest_flag(typed, known);
    return fmt::format(
        "--language expects a language name; got '{}'{}. The app has texts in {} and {}; these other names are "
        "known and fall back to English: {}",
        typed, near ? fmt::format(" (did you mean {}?)", *near) : "",
        fmt::join(with_texts.begin(), with_texts.end() - 1, ", "), with_texts.back(), fmt::join(others, ", "));
}

// `text` broken into lines of at most `width` characters, the lines after the first indented.
std::string wrap(std::string_view text, std::size_t width, std::string_view indent) {
    // Fills lines greedily, breaking at spaces only; a word longer than the width gets a line of
    // its own, uncut. Sizes are counted in bytes, and the indent is not part of the width, so the
    // caller subtracts it first.
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the space before the word: at width 56, a line of 50 still takes a word of 5
        // (56), but a word of 6 makes 57 and starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n" + std::string(indent);
            line.clear();
        }
        line += std::string(line.empty() ? "" : " ") + std::string(word);
        start = end + 1;
    }
    return out + line;
}

// "  --flag ARG  description": the description in a column of its own, on the next line when the
// flag does not leave room for it.
std::string entry(std::string_view name, std::string_view arg, std::string_view help) {
    constexpr std::size_t column = 24, width = 80;
    const std::string indent(column, ' ');
    std::string left = "  " + std::string(name) + (arg.empty() ? "" : " " + std::string(arg));
    // At least two spaces must part the flag from its description, so the left side may be 22
    // characters at most. "--headless" without an argument makes 12 with its two leading spaces
    // and is padded by 12 more; a left side of 23 sends the description to the next line.
    left = left.size() + 2 <= column ? left + std::string(column - left.size(), ' ') : left + "\n" + indent;
    return left + wrap(help, width - column, indent) + "\n";
}

}  // namespace

std::string usage() {
    const DesktopEnvironment env = DesktopEnvironment::current();
    const AppFiles files = app_files();
    // A folder that cannot be chosen is shown with its reason instead of failing, so the help
    // still prints on such a machine.
    auto here = [](const FolderChoice& c) { return c.problem.empty() ? c.folder : "none: " + c.problem; };
    // Must equal the column in entry, or the "here:" lines no longer stand under the descriptions.
    const std::string indent(24, ' ');
    std::string text = "usage: modshelf [--headless --script FILE|-] [options]\n";
    for (const auto& f : flag_table()) {
        text += entry(f.name, f.arg, std::string(host_prefix(f.host)) + std::string(f.help));
        // The defaults as they fall on this machine, on a line of their own.
        if (f.name == "--data") text += indent + "here: " + here(data_folder(env)) + "\n";
        if (f.name == "--gallery") text += indent + "here: " + here(pictures_folder(env)) + "\n";
        if (f.name == "--assets") text += indent + "here: " + files.streaming + "\n";
        if (f.name == "--content") text += indent + "here: " + files.content + "\n";
    }
    text += "\nad simulator settings:\n";
    for (const auto& f : services::adsim::flag_table()) text += entry(f.name, f.arg, f.help);
    return text + wrap(services::adsim::flag_value_names, 80, "") + "\n";
}

std::string version() {
    std::string text = fmt::format("modshelf {}\n", build_info::version);
    std::string changed;
    // The list ends with a null pointer, not a count; a list that starts with it means every
    // setting is at its default.
    for (const char* const* s = build_info::changed_settings; *s; ++s) changed += fmt::format("  {}\n", *s);
    return text +
           (changed.empty() ? "build settings: the defaults\n" : "build settings other than the defaults:\n" + changed);
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    // The options have defaults, so their values cannot tell whether the flag was typed:
    // --monkey-actions 2000 without --monkey must be refused although 2000 is the default.
    bool actions_given = false, screenshots_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        // --flag=VALUE is the same as --flag VALUE.
        std::optional<std::string> inline_value;
        // Splits at the first = only, so --data=/a=b gives the folder /a=b. Arguments that do not
        // start with -- are left whole.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = a.substr(eq + 1);
            a.resize(eq);
        }
        // Every ad flag shares the single --ads-NAME row of the table, while a keeps the name as
        // typed for ads_flags.
        const bool ads = a.rfind("--ads-", 0) == 0 && services::adsim::is_ads_flag(a);
        const Flag* flag = ads ? find("--ads-NAME") : find(a == "-h" ? "--help" : a);
        if (!flag) throw UsageError(unknown_flag(args[i]));
        if (flag->arg.empty() && inline_value) throw UsageError(fmt::format("{} takes no value", a));
        // Prefers the inline value and otherwise consumes the next argument by moving i, so a
        // branch must call it just once. A next argument that starts with -- counts as a forgotten
        // value: "--script --trace" throws instead of reading a file called --trace. A value that
        // really starts so needs the = form; a lone - passes.
        auto value = [&](const char* what) -> std::string {
            if (inline_value) return *inline_value;
            if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1].rfind("--", 0) == 0))
                throw UsageError(fmt::format("{} expects {}", a, what));
            return args[++i];
        };
        // A table row without a branch of its own in this chain falls to the last else and is kept
        // as a desktop flag with a value, so a new flag for other use needs its branch here.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--script")
            o.script = value("a session file or - for standard input");
        else if (a == "--monkey") {
            const std::string v = value("a seed, a whole number");
            const auto seed = engine::parse_integer(v);
            // The number is parsed as a signed one, so seeds stop at LLONG_MAX although the field
            // is an unsigned 64-bit integer.
            if (!seed || *seed < 0)
                throw UsageError(fmt::format("--monkey expects a seed from 0 to {}; got '{}'", LLONG_MAX, v));
            o.monkey_seed = std::uint64_t(*seed);
        } else if (a == "--monkey-actions") {
            const std::string v = value("a number of steps");
            const auto n = engine::parse_integer(v);
            if (!n || *n < 1 || *n > 100'000'000)
                throw UsageError(fmt::format("--monkey-actions expects a number from 1 to 100000000; got '{}'", v));
            o.monkey_actions = *n;
            actions_given = true;
        } else if (a == "--monkey-screenshots") {
            const std::string v = value("sometimes or every-settle");
            if (v != "sometimes" && v != "every-settle")
                throw UsageError(fmt::format("--monkey-screenshots expects sometimes or every-settle; got '{}'", v));
            o.monkey_every_settle = v == "every-settle";
            screenshots_given = true;
        } else if (a == "--language") {
            const std::string v = value("a language name such as English or Arabic");
            o.language = engine::system_language_named(v);
            if (!o.language) throw UsageError(unknown_language(v));
        } else if (a == "--platform") {
            const std::string v = value("a platform name such as Android");
            o.platform = engine::platform_named(v);
            if (!o.platform)
                throw UsageError(fmt::format("--platform expects one of {}; got '{}'", engine::platform_names(), v));
        } else if (a == "--data")
            o.data_dir = value("a folder");
        else if (a == "--gallery")
            o.gallery_dir = value("a folder");
        else if (a == "--assets")
            o.assets_dir = value("a folder");
        else if (a == "--content")
            o.content_dir = value("a folder");
        else if (a == "--opener")
            o.opener = value("a program");
        else if (a == "--java") {
            const std::string v = value("emulation or jvm");
            if (v != "emulation" && v != "jvm")
                throw UsageError(fmt::format("--java expects emulation or jvm; got '{}'", v));
            o.java_jvm = v == "jvm";
        } else if (a == "--insets") {
            const std::string v = value("T,B,L,R");
            auto parts = split_insets(v);
            if (!parts)
                throw UsageError(
                    fmt::format("--insets expects T,B,L,R: four whole numbers of pixels from 0 to {} "
                                "(top, bottom, left, right; e.g. 63,126,0,0); got '{}'",
                                max_inset, v));
            o.insets = *parts;
        } else if (a == "--font-scale") {
            const std::string v = value("a number from 0.85 to 2");
            const auto f = engine::parse_decimal(v);
            // The small slack keeps a limit typed exactly from being refused over rounding. The
            // value is stored as parsed, not clamped, so it can lie that little bit outside the
            // range.
            if (!f || *f < engine::min_font_scale - 1e-6 || *f > engine::max_font_scale + 1e-6)
                throw UsageError(
                    fmt::format("--font-scale expects a number from {} to {} (1 is the default text size); got '{}'",
                                engine::min_font_scale, engine::max_font_scale, v));
            o.font_scale = float(*f);
        } else if (ads)
            o.ads_flags.emplace_back(a, value("a value"));
        else  // the flags the desktop host's options read
            o.desktop_flags.emplace_back(a, value("a value"));
    }
    try {
        // Called only for its checks: the result is dropped and the raw pairs stay in the options.
        // It runs before the help and version return, so a bad ad setting is reported even beside
        // --help.
        services::adsim::parse_ads_flags(o.ads_flags);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    // Help and version skip the rules below, so --help works beside flags that would not go
    // together.
    if (o.help || o.version) return o;
    if (actions_given && !o.monkey_seed) throw UsageError("--monkey-actions goes with --monkey SEED");
    if (screenshots_given && !o.monkey_seed) throw UsageError("--monkey-screenshots goes with --monkey SEED");
    // A monkey run has no script, so it must return from here, before the rule that --headless
    // needs one.
    if (o.monkey_seed) {
        if (!o.headless) throw UsageError("--monkey runs only with --headless");
        if (!o.script.empty()) throw UsageError("--monkey writes its own session; it takes no --script");
        if (o.data_dir || o.gallery_dir)
            throw UsageError(
                "--monkey makes fresh data and gallery folders for every run; it takes no --data or --gallery");
        if (o.trace)
            throw UsageError(
                "--monkey prints a report of its own; run the session it prints with --trace to see a trace");
        return o;
    }
    if (o.headless && o.script.empty())
        throw UsageError("--headless expects --script FILE (or - for standard input), or --monkey SEED");
    // Past this point --headless and a script are either both given or both absent; with neither,
    // the options describe a run in a window.
    if (!o.headless && !o.script.empty()) throw UsageError("--script runs only with --headless");
    return o;
}

}  // namespace hosts::common
