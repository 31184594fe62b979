#pragma once

// The app language: one of the five languages every visible text exists in, chosen from the
// device's system language each time a text is filled (nothing is cached or stored).

#include <string_view>
#include <utility>

#include "platform/Engine.h"

namespace app {

enum class AppLanguage { English, Russian, Spanish, Portuguese, Arabic };

// The system language that picks each app language, in the order the texts list them.
inline constexpr std::pair<AppLanguage, platform::SystemLanguage> text_languages[] = {
    {AppLanguage::English, platform::SystemLanguage::English},
    {AppLanguage::Russian, platform::SystemLanguage::Russian},
    {AppLanguage::Spanish, platform::SystemLanguage::Spanish},
    {AppLanguage::Portuguese, platform::SystemLanguage::Portuguese},
    {AppLanguage::Arabic, platform::SystemLanguage::Arabic},
};

// Russian, Spanish, Portuguese and Arabic are tested in that order; any other system language
// (Ukrainian and Belarusian included) gives English.
AppLanguage PickLanguage();

// Two-letter code of a language: "en", "ru", "es", "pt" or "ar" (the keys of localized label
// texts in scene files).
std::string_view language_code(AppLanguage language);
// Code of the language the rule picks now.
std::string_view language_code();

// One text in the five languages; a script writes its table once and picks from it.
struct LocalizedText {
    std::string_view en;
    std::string_view ru;
    std::string_view es;
    std::string_view pt;
    std::string_view ar;
};

std::string_view pick_text(const LocalizedText& text, AppLanguage language);
// The variant for the language the rule picks now.
std::string_view pick_text(const LocalizedText& text);

}  // namespace app
