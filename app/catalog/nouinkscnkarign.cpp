/*
 * Publishes the catalogue's constants to the platform's registry by name. The work is done by one
 * static object whose constructor receives the list below, so it runs during static
 * initialisation; the constants need no start-up code of their own and are ready by then. A field
 * added to the class stays unregistered until it is listed here.
 */
#include "app/catalog/nouinkscnkarign.h"

#include "platform/Registry.h"

namespace app {

// Every field, read-only, in declaration order.
static const platform::Registration<nouinkscnkarign> registration("nouinkscnkarign", [](auto& c) {
// The name is used twice, as text and as a member, so the two cannot drift apart:
// CATALOG_FIELD(Skin1) becomes c.static_field("Skin1", &nouinkscnkarign::Skin1). A misspelt name
// does not compile. Renaming a member also changes its registered name.
#define CATALOG_FIELD(name) c.static_field(#name, &nouinkscnkarign::name)
    CATALOG_FIELD(ButtonTitleColor);
    CATALOG_FIELD(LoadingBar);
    CATALOG_FIELD(LoadingBack);
    CATALOG_FIELD(ModName1);
    CATALOG_FIELD(ModName2);
    CATALOG_FIELD(ModName3);
    CATALOG_FIELD(ModName4);
    // The one bool in the list; the other fields are string views.
    CATALOG_FIELD(TESTADS);
    CATALOG_FIELD(ModName1EN);
    CATALOG_FIELD(ModName1RU);
    CATALOG_FIELD(ModName1ESP);
    CATALOG_FIELD(ModName1POR);
    CATALOG_FIELD(ModName1ARA);
    CATALOG_FIELD(ModName2EN);
    CATALOG_FIELD(ModName2RU);
    CATALOG_FIELD(ModName2ESP);
    CATALOG_FIELD(ModName2POR);
    CATALOG_FIELD(ModName2ARA);
    CATALOG_FIELD(ModName3EN);
    CATALOG_FIELD(ModName3RU);
    CATALOG_FIELD(ModName3ESP);
    CATALOG_FIELD(ModName3POR);
    CATALOG_FIELD(ModName3ARA);
    // For each mod the five introductions come first, then the five details.
    CATALOG_FIELD(AboutModeEN1);
    CATALOG_FIELD(AboutModeRU1);
    CATALOG_FIELD(AboutModeSpanish1);
    CATALOG_FIELD(AboutModePortuguese1);
    CATALOG_FIELD(AboutModeArabic1);
    CATALOG_FIELD(AboutModeEN1_2);
    CATALOG_FIELD(AboutModeRU1_2);
    CATALOG_FIELD(AboutModeSpanish1_2);
    CATALOG_FIELD(AboutModePortuguese1_2);
    CATALOG_FIELD(AboutModeArabic1_2);
    CATALOG_FIELD(AboutModeEN2);
    CATALOG_FIELD(AboutModeRU2);
    CATALOG_FIELD(AboutModeSpanish2);
    CATALOG_FIELD(AboutModePortuguese2);
    CATALOG_FIELD(AboutModeArabic2);
    CATALOG_FIELD(AboutModeEN2_2);
    CATALOG_FIELD(AboutModeRU2_2);
    CATALOG_FIELD(AboutModeSpanish2_2);
    CATALOG_FIELD(AboutModePortuguese2_2);
    CATALOG_FIELD(AboutModeArabic2_2);
    CATALOG_FIELD(AboutModeEN3);
    CATALOG_FIELD(AboutModeRU3);
    CATALOG_FIELD(AboutModeSpanish3);
    CATALOG_FIELD(AboutModePortuguese3);
    CATALOG_FIELD(AboutModeArabic3);
    CATALOG_FIELD(AboutModeEN3_2);
    CATALOG_FIELD(AboutModeRU3_2);
    CATALOG_FIELD(AboutModeSpanish3_2);
    CATALOG_FIELD(AboutModePortuguese3_2);
    CATALOG_FIELD(AboutModeArabic3_2);
    // From here on the fields have no language variants.
    CATALOG_FIELD(ironsourse);
    CATALOG_FIELD(privacyPolicyURL);
    CATALOG_FIELD(FileName1);
    CATALOG_FIELD(FileName2);
    CATALOG_FIELD(FileName3);
    CATALOG_FIELD(Skin1);
    CATALOG_FIELD(Skin2);
    CATALOG_FIELD(Skin3);
    CATALOG_FIELD(Skin4);
    CATALOG_FIELD(Skin5);
    CATALOG_FIELD(Skin6);
#undef CATALOG_FIELD
});

}  // namespace app
