/*
 * Translates the language and platform enumerators to and from their spelled names, and picks a
 * language from a locale name. Constant tables of name and value pairs hold the data; the lookups
 * scan them from the top, take the first match and keep no state. The same tables feed the lists
 * of names, so a new row reaches the lookup, its reverse and the list together.
 */
#include "engine/EnumNames.h"

#include <array>
#include <utility>

namespace engine {

namespace {
using L = platform::SystemLanguage;
using P = platform::RuntimePlatform;

// The order matters, because system_languages() hands the table out as it stands. The size is
// spelled out and must match the rows: one row too many does not compile, one too few leaves a
// blank entry that the scans and lists would include.
constexpr std::array<std::pair<std::string_view, L>, 43> languages{{
    {"Afrikaans", L::Afrikaans},
    {"Arabic", L::Arabic},
    {"Basque", L::Basque},
    {"Belarusian", L::Belarusian},
    {"Bulgarian", L::Bulgarian},
    {"Catalan", L::Catalan},
    {"Chinese", L::Chinese},
    {"Czech", L::Czech},
    {"Danish", L::Danish},
    {"Dutch", L::Dutch},
    {"English", L::English},
    {"Estonian", L::Estonian},
    {"Faroese", L::Faroese},
    {"Finnish", L::Finnish},
    {"French", L::French},
    {"German", L::German},
    {"Greek", L::Greek},
    {"Hebrew", L::Hebrew},
    {"Hungarian", L::Hungarian},
    {"Icelandic", L::Icelandic},
    {"Indonesian", L::Indonesian},
    {"Italian", L::Italian},
    {"Japanese", L::Japanese},
    {"Korean", L::Korean},
    {"Latvian", L::Latvian},
    {"Lithuanian", L::Lithuanian},
    {"Norwegian", L::Norwegian},
    {"Polish", L::Polish},
    {"Portuguese", L::Portuguese},
    {"Romanian", L::Romanian},
    {"Russian", L::Russian},
    {"SerboCroatian", L::SerboCroatian},
    {"Slovak", L::Slovak},
    {"Slovenian", L::Slovenian},
    {"Spanish", L::Spanish},
    {"Swedish", L::Swedish},
    {"Thai", L::Thai},
    {"Turkish", L::Turkish},
    {"Ukrainian", L::Ukrainian},
    {"Vietnamese", L::Vietnamese},
    {"ChineseSimplified", L::ChineseSimplified},
    {"ChineseTraditional", L::ChineseTraditional},
    {"Unknown", L::Unknown},
}};

// There is no "Unknown" row here, unlike in the languages, so platform_named("Unknown") gives
// nullopt although name_of can return that word.
constexpr std::array<std::pair<std::string_view, P>, 11> platforms{{
    {"OSXEditor", P::OSXEditor},
    {"OSXPlayer", P::OSXPlayer},
    {"WindowsPlayer", P::WindowsPlayer},
    {"WindowsEditor", P::WindowsEditor},
    {"IPhonePlayer", P::IPhonePlayer},
    {"Android", P::Android},
    {"LinuxPlayer", P::LinuxPlayer},
    {"LinuxEditor", P::LinuxEditor},
    {"WebGLPlayer", P::WebGLPlayer},
    {"tvOS", P::tvOS},
    {"Switch", P::Switch},
}};

// Two-letter ISO 639-1 codes of the languages a locale can name.
constexpr std::array<std::pair<std::string_view, L>, 41> locale_codes{{
    {"af", L::Afrikaans},  {"ar", L::Arabic},        {"eu", L::Basque},   {"be", L::Belarusian}, {"bg", L::Bulgarian},
    {"ca", L::Catalan},    {"zh", L::Chinese},       {"cs", L::Czech},    {"da", L::Danish},     {"nl", L::Dutch},
    {"en", L::English},    {"et", L::Estonian},      {"fo", L::Faroese},  {"fi", L::Finnish},    {"fr", L::French},
    {"de", L::German},     {"el", L::Greek},         {"he", L::Hebrew},   {"hu", L::Hungarian},  {"is", L::Icelandic},
    {"id", L::Indonesian}, {"it", L::Italian},       {"ja", L::Japanese}, {"ko", L::Korean},     {"lv", L::Latvian},
    {"lt", L::Lithuanian}, {"nb", L::Norwegian},     {"pl", L::Polish},   {"pt", L::Portuguese}, {"ro", L::Romanian},
    {"ru", L::Russian},    {"sr", L::SerboCroatian}, {"sk", L::Slovak},   {"sl", L::Slovenian},  {"es", L::Spanish},
    {"sv", L::Swedish},    {"th", L::Thai},          {"tr", L::Turkish},  {"uk", L::Ukrainian},  {"vi", L::Vietnamese},
    {"no", L::Norwegian},
}};

template <class Table>
std::string join_names(const Table& table) {
    std::string out;
    // `out` is empty only before the first name, so the separator lands between names: "OSXEditor,
    // OSXPlayer".
    for (const auto& [name, value] : table) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}
}  // namespace

// The match is exact and minds case: "Russian" is found, "russian" gives nullopt.
std::optional<platform::SystemLanguage> system_language_named(std::string_view name) {
    for (const auto& [n, v] : languages)
        if (n == name) return v;
    return std::nullopt;
}

std::optional<platform::RuntimePlatform> platform_named(std::string_view name) {
    for (const auto& [n, v] : platforms)
        if (n == name) return v;
    return std::nullopt;
}

// The view points into a string literal, so callers may keep it for the whole run.
std::string_view name_of(platform::SystemLanguage language) {
    for (const auto& [n, v] : languages)
        if (v == language) return n;
    return "Unknown";
}

std::string_view name_of(platform::RuntimePlatform platform) {
    for (const auto& [n, v] : platforms)
        if (v == platform) return n;
    return "Unknown";
}

std::span<const std::pair<std::string_view, platform::SystemLanguage>> system_languages() { return languages; }

std::string system_language_names() { return join_names(languages); }
std::string platform_names() { return join_names(platforms); }

// "ru_RU.UTF-8" is cut at the first of "_.@" to "ru"; a name with none of them is taken whole.
// Country and script play no part, so "zh_TW" gives Chinese, not ChineseTraditional.
platform::SystemLanguage system_language_of_locale(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    // These two name no language and have no row in the table, so they are settled first;
    // "C.UTF-8" arrives here already cut to "C".
    if (code == "C" || code == "POSIX") return L::English;
    for (const auto& [c, v] : locale_codes)
        if (c == code) return v;
    return L::Unknown;
}

}  // namespace engine
