/*
 * Registers ShowInterstitialScript and describes its five object fields under their own names.
 */
#include "app/startup/ShowInterstitialScript.h"

#include "platform/Registry.h"

namespace app {

// The fields are private, so the registration lambda cannot name them itself; this struct is the
// class's friend and does it instead.
struct ShowInterstitialScriptFields {
    static void describe(platform::ScriptClass<ShowInterstitialScript>& c) {
        c.field("InitText", &ShowInterstitialScript::InitText);
        c.field("LoadButton", &ShowInterstitialScript::LoadButton);
        c.field("LoadText", &ShowInterstitialScript::LoadText);
        c.field("ShowButton", &ShowInterstitialScript::ShowButton);
        c.field("ShowText", &ShowInterstitialScript::ShowText);
    }
};

static const platform::Registration<ShowInterstitialScript> registration("ShowInterstitialScript", [](auto& c) {
    ShowInterstitialScriptFields::describe(c);
});

}  // namespace app
