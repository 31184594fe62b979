/*
 * Registers both static markers; start sets just StartApp.
 */
#include "app/startup/sp.h"

#include "app/platform/Registry.h"

static const platform::Registration<sp> registration("sp", [](auto& c) {
    c.static_field("SceneNumber", &sp::SceneNumber);
    c.static_field("StartApp", &sp::StartApp);
});
