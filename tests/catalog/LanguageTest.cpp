/*
 * Checks how the platform's system language becomes one of the app's five languages, and with it a
 * language code and a text. The engine tests set the language on the running engine, then call the
 * app functions that take no language and so have to ask the engine for it. The last test hands
 * the language over directly, so it needs no engine and checks the code and text lookup apart from
 * the mapping.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/catalog/AppLanguage.h"
#include "platform/Engine.h"
#include "tests/catalog/EngineFixture.h"

using namespace app;

namespace {

using platform::SystemLanguage;

struct RuleCase {
    SystemLanguage system;
    AppLanguage app;
    const char* code;
    const char* text;  // picked from kSample
};

// Each text differs from the others, so a pick from the wrong member cannot pass.
const LocalizedText kSample{.en = "english", .ru = "русский", .es = "español", .pt = "português", .ar = "عربي"};

const RuleCase kRule[] = {
    {SystemLanguage::English, AppLanguage::English, "en", "english"},
    {SystemLanguage::Russian, AppLanguage::Russian, "ru", "русский"},
    {SystemLanguage::Spanish, AppLanguage::Spanish, "es", "español"},
    {SystemLanguage::Portuguese, AppLanguage::Portuguese, "pt", "português"},
    {SystemLanguage::Arabic, AppLanguage::Arabic, "ar", "عربي"},
    {SystemLanguage::French, AppLanguage::English, "en", "english"},
    {SystemLanguage::German, AppLanguage::English, "en", "english"},
    {SystemLanguage::Chinese, AppLanguage::English, "en", "english"},
    {SystemLanguage::ChineseSimplified, AppLanguage::English, "en", "english"},
    {SystemLanguage::Unknown, AppLanguage::English, "en", "english"},
    // Close relatives of Russian still get English.
    {SystemLanguage::Ukrainian, AppLanguage::English, "en", "english"},
    {SystemLanguage::Belarusian, AppLanguage::English, "en", "english"},
    // Neighbours of Spanish and Portuguese in the enumeration.
    {SystemLanguage::Catalan, AppLanguage::English, "en", "english"},
    {SystemLanguage::Romanian, AppLanguage::English, "en", "english"},
    {SystemLanguage::Afrikaans, AppLanguage::English, "en", "english"},
};

class Language : public EngineTest {};

TEST_F(Language, RuleMapsEverySystemLanguageToOneOfFive) {
    for (const auto& c : kRule) {
        // The number of the system language marks the failing row, as the three checks below do
        // not print it.
        SCOPED_TRACE(static_cast<int>(c.system));
        set_language(c.system);
        EXPECT_EQ(PickLanguage(), c.app);
        EXPECT_EQ(language_code(), c.code);
        EXPECT_EQ(pick_text(kSample), c.text);
    }
}

// Counts up from 0 to Unknown, so Unknown has to stay the highest value or those after it go
// untested. The check works both ways: Ukrainian must give English and Arabic must not, though
// which other language Arabic gets is left to the table above.
TEST_F(Language, EveryEnumerationValueOutsideTheFourGivesEnglish) {
    for (int v = 0; v <= static_cast<int>(SystemLanguage::Unknown); ++v) {
        const auto system = static_cast<SystemLanguage>(v);
        set_language(system);
        const bool own = system == SystemLanguage::Russian || system == SystemLanguage::Spanish ||
                         system == SystemLanguage::Portuguese || system == SystemLanguage::Arabic;
        EXPECT_EQ(PickLanguage() == AppLanguage::English, !own) << v;
    }
}

// No pick may be remembered: after Russian, Ukrainian has to fall back to English instead of
// keeping the last supported language.
TEST_F(Language, FollowsAChangeOfTheSystemLanguageAtTheNextPick) {
    set_language(SystemLanguage::Arabic);
    EXPECT_EQ(pick_text(kSample), "عربي");
    set_language(SystemLanguage::Russian);
    EXPECT_EQ(pick_text(kSample), "русский");
    set_language(SystemLanguage::Ukrainian);
    EXPECT_EQ(pick_text(kSample), "english");
}

TEST(LanguageTable, CodesAndTextsPerLanguage) {
    const struct {
        AppLanguage language;
        const char* code;
        const char* text;
    } table[] = {
        {AppLanguage::English, "en", "english"}, {AppLanguage::Russian, "ru", "русский"},
        {AppLanguage::Spanish, "es", "español"}, {AppLanguage::Portuguese, "pt", "português"},
        {AppLanguage::Arabic, "ar", "عربي"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(language_code(row.language), row.code);
        EXPECT_EQ(pick_text(kSample, row.language), row.text);
    }
}

}  // namespace
