// The catalogue as every other script sees it: through the script registry, by field name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace {

const platform::ScriptClassInfo& catalog() {
    const auto* info = platform::ScriptRegistry::instance().find("nouinkscnkarign");
    // Throwing instead of returning null makes a missing registration fail the running test with a
    // message, as GoogleTest reports the exception.
    if (!info) throw std::runtime_error("nouinkscnkarign is not registered");
    return *info;
}

std::string text_of(const std::string& field) {
    const auto* f = catalog().field(field);
    if (!f) throw std::runtime_error("no catalogue field " + field);
    // Passing nullptr works because the fields are class-wide and need no instance. A Bool field
    // comes back as text too, TESTADS as false.
    return f->text(nullptr);
}

// Decodes UTF-8 into code points; an invalid sequence fails the test that reads it.
std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte tell how many bytes follow; -1 marks one that cannot
        // start a character, such as a stray continuation byte.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // i + extra is the index of the character's last byte, so a text cut off in the middle is
        // refused before the bytes past its end are read.
        if (extra < 0 || i + extra >= s.size()) throw std::runtime_error("bad UTF-8: " + s);
        // Keeps the payload bits of the first byte: five, four or three of them for one, two or
        // three following bytes. D0 9C, for example, gives 0x10 here, then 0x10 << 6 | 0x1C =
        // 0x41C, a Cyrillic letter.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) throw std::runtime_error("bad UTF-8: " + s);
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

enum class Script { Latin, Cyrillic, Arabic };

Script script_of(char32_t cp) {
    if (cp >= 0x0400 && cp <= 0x04FF) return Script::Cyrillic;
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0xFB50 && cp <= 0xFEFF))
        return Script::Arabic;
    // Digits, blanks and punctuation end up here as well, so callers have to sort out the
    // non-letters with is_letter first.
    return Script::Latin;
}

bool is_letter(char32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    // The multiplication and division signs lie among the accented Latin letters.
    if (cp >= 0x00C0 && cp <= 0x024F) return cp != 0x00D7 && cp != 0x00F7;
    if (cp >= 0x0400 && cp <= 0x04FF) return true;
    // Arabic letters, without punctuation, digits and the combining marks.
    return (cp >= 0x0620 && cp <= 0x064A) || (cp >= 0x0671 && cp <= 0x06D3);
}

// Share of the text's letters that belong to `script`.
double share_of_letters(const std::string& text, Script script) {
    int letters = 0, in_script = 0;
    for (char32_t cp : code_points(text)) {
        if (!is_letter(cp)) continue;
        ++letters;
        if (script_of(cp) == script) ++in_script;
    }
    // Without letters the share is 0, which avoids dividing by zero and misses the limits of the
    // test below.
    return letters == 0 ? 0.0 : double(in_script) / letters;
}

// Compared as a whole, order included: a field that is added, renamed or moved in the catalogue
// class needs the same change here. Mod names carry the language after the number, descriptions
// before it, with _2 for the second text.
const std::vector<std::string> kExpectedOrder = {
    "ButtonTitleColor",
    "LoadingBar",
    "LoadingBack",
    "ModName1",
    "ModName2",
    "ModName3",
    "ModName4",
    "TESTADS",
    "ModName1EN",
    "ModName1RU",
    "ModName1ESP",
    "ModName1POR",
    "ModName1ARA",
    "ModName2EN",
    "ModName2RU",
    "ModName2ESP",
    "ModName2POR",
    "ModName2ARA",
    "ModName3EN",
    "ModName3RU",
    "ModName3ESP",
    "ModName3POR",
    "ModName3ARA",
    "AboutModeEN1",
    "AboutModeRU1",
    "AboutModeSpanish1",
    "AboutModePortuguese1",
    "AboutModeArabic1",
    "AboutModeEN1_2",
    "AboutModeRU1_2",
    "AboutModeSpanish1_2",
    "AboutModePortuguese1_2",
    "AboutModeArabic1_2",
    "AboutModeEN2",
    "AboutModeRU2",
    "AboutModeSpanish2",
    "AboutModePortuguese2",
    "AboutModeArabic2",
    "AboutModeEN2_2",
    "AboutModeRU2_2",
    "AboutModeSpanish2_2",
    "AboutModePortuguese2_2",
    "AboutModeArabic2_2",
    "AboutModeEN3",
    "AboutModeRU3",
    "AboutModeSpanish3",
    "AboutModePortuguese3",
    "AboutModeArabic3",
    "AboutModeEN3_2",
    "AboutModeRU3_2",
    "AboutModeSpanish3_2",
    "AboutModePortuguese3_2",
    "AboutModeArabic3_2",
    "ironsourse",
    "privacyPolicyURL",
    "FileName1",
    "FileName2",
    "FileName3",
    "Skin1",
    "Skin2",
    "Skin3",
    "Skin4",
    "Skin5",
    "Skin6",
};

TEST(Catalog, RegistersAllSixtyFourFieldsInDeclarationOrderAsReadOnlyClassWideFields) {
    const auto& fields = catalog().fields;
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.name);
    EXPECT_EQ(names, kExpectedOrder);
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(f.is_static);
        EXPECT_TRUE(f.read_only);
        EXPECT_FALSE(f.snapshot) << "a constant needs no restore";
        EXPECT_EQ(f.kind, f.name == "TESTADS" ? platform::FieldKind::Bool : platform::FieldKind::String);
    }
    EXPECT_TRUE(catalog().operations.empty());
}

TEST(Catalog, FixedValuesAreExactlyAsListed) {
    // Not the whole catalogue: of the descriptions only AboutModeEN2_2 is fixed word for word, the
    // others are held to script and length by the tests further down.
    const std::map<std::string, std::string> expected = {
        {"ButtonTitleColor", "#FE9CFF"},
        {"LoadingBar", "#19AEB3"},
        {"LoadingBack", "#B21818"},
        {"ModName1", "1"},
        {"ModName2", "1"},
        {"ModName3", "1"},
        {"ModName4", "1"},
        {"TESTADS", "false"},
        {"ModName1EN", "Mod Modern Tools Addon"},
        {"ModName2EN", "Mod Camouflaged Ores"},
        {"ModName3EN", "Mod Ender Portal"},
        {"AboutModeEN2_2", "Ancient Debris, Quartz and Nether Gold ore will have netherrack textures."},
        {"FileName1", "odntoos.mcpack"},
        {"FileName2", "moufledoe.mcpack"},
        {"FileName3", "vrewsac.mcpack"},
        {"Skin1", "Skmoderart1.png"},
        {"Skin2", "Skmoderart2.png"},
        {"Skin3", "Skmoderart3.png"},
        {"Skin4", "Skmoderart4.png"},
        {"Skin5", "Skmoderart5.png"},
        {"Skin6", "Skmoderart6.png"},
    };
    for (const auto& [field, value] : expected) EXPECT_EQ(text_of(field), value) << field;
}

TEST(Catalog, DeploymentSettingsHaveTheirRequiredForm) {
    const std::string key = text_of("ironsourse");
    // Checks the form, not the value: another key passes as long as it has 48 lower-case
    // hexadecimal digits.
    EXPECT_EQ(key.size(), 48u) << key;
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    })) << key;
    const std::string policy = text_of("privacyPolicyURL");
    // A backward search from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(policy.rfind("https://", 0), 0u) << policy;
    EXPECT_GT(policy.size(), std::string("https://").size() + 3) << policy;
}

// Names and descriptions spell the language differently, hence two parts. Spanish for mod 2 gives
// ModName2ESP, AboutModeSpanish2 and AboutModeSpanish2_2.
struct Variant {
    const char* name_part;   // suffix of the mod names
    const char* about_part;  // infix of the descriptions
    Script script;
};

const Variant kVariants[] = {
    {"EN", "EN", Script::Latin},          {"RU", "RU", Script::Cyrillic},    {"ESP", "Spanish", Script::Latin},
    {"POR", "Portuguese", Script::Latin}, {"ARA", "Arabic", Script::Arabic},
};

TEST(Catalog, EveryLocalizedTextIsWrittenInItsLanguagesScript) {
    for (int mod = 1; mod <= 3; ++mod)
        for (const auto& v : kVariants) {
            const std::string n = std::to_string(mod);
            for (const std::string& field :
                 {std::string("ModName") + n + v.name_part, std::string("AboutMode") + v.about_part + n,
                  std::string("AboutMode") + v.about_part + n + "_2"}) {
                SCOPED_TRACE(field);
                const std::string text = text_of(field);
                // Has to stop the test here, since back() on an empty string is undefined.
                ASSERT_FALSE(text.empty());
                EXPECT_EQ(text.find_first_not_of(' '), 0u) << "leading blank";
                EXPECT_NE(text.back(), ' ') << "trailing blank";
                // Latin texts may hold no Cyrillic or Arabic letter at all. The others may keep a
                // few Latin ones, up to 10 in 200 letters. Script alone cannot tell Spanish or
                // Portuguese from English, so the next test compares the texts.
                EXPECT_GE(share_of_letters(text, v.script), v.script == Script::Latin ? 1.0 : 0.95) << text;
            }
        }
}

TEST(Catalog, TranslationsDifferFromTheEnglishAndFitAPhoneScreen) {
    for (int mod = 1; mod <= 3; ++mod) {
        const std::string n = std::to_string(mod);
        for (const std::string& suffix : {n, n + "_2"}) {
            const std::string english = text_of("AboutModeEN" + suffix);
            // Counted in code points: in bytes, a Cyrillic letter would count twice and upset the
            // limits.
            const auto first_length = code_points(english).size();
            for (const auto& v : kVariants) {
                const std::string field = std::string("AboutMode") + v.about_part + suffix;
                SCOPED_TRACE(field);
                const std::string text = text_of(field);
                // English is among the variants and cannot differ from itself; the length limits
                // still apply to it.
                if (std::string(v.about_part) != "EN") {
                    EXPECT_NE(text, english);
                }
                const auto length = code_points(text).size();
                // First texts introduce the add-on in a few sentences, second ones add a detail.
                if (suffix == n) {
                    EXPECT_GE(length, 150u);
                    EXPECT_LE(length, 350u);
                } else {
                    EXPECT_LE(length, 200u);
                }
                // A translation of the same text is of a comparable length.
                EXPECT_LE(length, first_length * 3 / 2);
                // Integer arithmetic: an English text of 200 characters allows 133 to 300. For
                // first texts the fixed limits apply as well, which narrows that to 150 to 300.
                EXPECT_GE(length, first_length * 2 / 3);
            }
        }
        for (const auto* part : {"RU", "ESP", "POR", "ARA"})
            EXPECT_NE(text_of("ModName" + n + part), text_of("ModName" + n + "EN")) << part;
    }
}

}  // namespace
