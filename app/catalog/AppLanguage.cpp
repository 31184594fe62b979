/*
 * Maps the device's language to one of the app's five and picks codes and texts by it. The
 * overloads without a language argument call PickLanguage() anew each time, so a changed system
 * language takes effect at the next call.
 */
#include "app/catalog/AppLanguage.h"

#include "platform/Engine.h"

namespace app {

AppLanguage PickLanguage() {
    const platform::SystemLanguage system = platform::application::system_language();
    for (const auto& [app, picked_by] : text_languages)
        if (picked_by == system) return app;
    // Reached when no row matches: a German device, for example, gets English.
    return AppLanguage::English;
}

std::string_view language_code(AppLanguage language) {
    switch (language) {
        case AppLanguage::Russian:
            return "ru";
        case AppLanguage::Spanish:
            return "es";
        case AppLanguage::Portuguese:
            return "pt";
        case AppLanguage::Arabic:
            return "ar";
        case AppLanguage::English:
            // English shares the final return with any value outside the enum, so the function
            // always yields a valid code.
            break;
    }
    return "en";
}

std::string_view language_code() { return language_code(PickLanguage()); }

std::string_view pick_text(const LocalizedText& text, AppLanguage language) {
    switch (language) {
        case AppLanguage::Russian:
            return text.ru;
        case AppLanguage::Spanish:
            return text.es;
        case AppLanguage::Portuguese:
            return text.pt;
        case AppLanguage::Arabic:
            return text.ar;
        case AppLanguage::English:
            break;
    }
    return text.en;
}

std::string_view pick_text(const LocalizedText& text) { return pick_text(text, PickLanguage()); }

}  // namespace app
