/*
 * Looks up a pair of description texts by selected mod and app language and writes them to two
 * labels. on_enable reads SelectMod::MOD afresh, so a selection made while the panel was hidden
 * takes effect at the next showing. The table holds views only; a text is copied into a string
 * when its label is set.
 */
#include "app/presenters/SetAbout1.h"

#include <string>
#include <string_view>

#include "app/catalog/AppLanguage.h"
#include "app/catalog/SelectMod.h"
#include "app/catalog/nouinkscnkarign.h"

namespace app {

namespace {

struct Descriptions {
    std::string_view first, second;
};

using C = nouinkscnkarign;

// [mod - 1][language], languages in AppLanguage order: English, Russian, Spanish, Portuguese, Arabic.
constexpr Descriptions table[3][5] = {
    {{C::AboutModeEN1, C::AboutModeEN1_2},
     {C::AboutModeRU1, C::AboutModeRU1_2},
     {C::AboutModeSpanish1, C::AboutModeSpanish1_2},
     {C::AboutModePortuguese1, C::AboutModePortuguese1_2},
     {C::AboutModeArabic1, C::AboutModeArabic1_2}},
    {{C::AboutModeEN2, C::AboutModeEN2_2},
     {C::AboutModeRU2, C::AboutModeRU2_2},
     {C::AboutModeSpanish2, C::AboutModeSpanish2_2},
     {C::AboutModePortuguese2, C::AboutModePortuguese2_2},
     {C::AboutModeArabic2, C::AboutModeArabic2_2}},
    {{C::AboutModeEN3, C::AboutModeEN3_2},
     {C::AboutModeRU3, C::AboutModeRU3_2},
     {C::AboutModeSpanish3, C::AboutModeSpanish3_2},
     {C::AboutModePortuguese3, C::AboutModePortuguese3_2},
     {C::AboutModeArabic3, C::AboutModeArabic3_2}},
};

}  // namespace

void SetAbout1::on_enable() {
    const int mod = SelectMod::MOD;
    // Must stay ahead of the lookup: it keeps the row index within 0 to 2, and the array checks no
    // bounds.
    if (mod < 1 || mod > 3) return;
    // Mod 2 in Russian reads table[1][1], that is AboutModeRU2 and AboutModeRU2_2.
    const Descriptions& texts = table[mod - 1][static_cast<int>(PickLanguage())];
    if (AboutMode1) AboutMode1->set_text(std::string(texts.first));
    if (AboutMode2) AboutMode2->set_text(std::string(texts.second));
}

static const platform::Registration<SetAbout1> registration("SetAbout1", [](auto& c) {
    c.field("AboutMode1", &SetAbout1::AboutMode1);
    c.field("AboutMode2", &SetAbout1::AboutMode2);
});

}  // namespace app
