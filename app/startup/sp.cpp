/*
 * Registers sp with its two static fields, shared by all instances.
 */
#include "app/startup/sp.h"

#include "platform/Registry.h"

namespace app {

static const platform::Registration<sp> registration("sp", [](auto& c) {
    c.static_field("SceneNumber", &sp::SceneNumber);
    c.static_field("StartApp", &sp::StartApp);
});

}  // namespace app
