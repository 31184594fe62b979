/*
 * Copies one catalogue name into the label, chosen by the value SelectMod::MOD has when the object
 * is shown; an unbound label ends the call at once.
 */
#include "app/presenters/SetSplashName.h"

#include <string>

#include "app/catalog/SelectMod.h"
#include "app/catalog/nouinkscnkarign.h"

namespace app {

void SetSplashName::on_enable() {
    if (!Name) return;
    switch (SelectMod::MOD) {
        case 1:
            Name->set_text(std::string(nouinkscnkarign::ModName1EN));
            break;
        case 2:
            Name->set_text(std::string(nouinkscnkarign::ModName2EN));
            break;
        case 3:
            Name->set_text(std::string(nouinkscnkarign::ModName3EN));
            break;
        // Any other selection leaves the label with the text it already had.
        default:
            break;
    }
}

static const platform::Registration<SetSplashName> registration("SetSplashName",
                                                                [](auto& c) { c.field("Name", &SetSplashName::Name); });

}  // namespace app
