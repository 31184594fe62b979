/*
 * Registers load_scene and describes its two static fields, which all instances share.
 */
#include "app/startup/load_scene.h"

#include "platform/Registry.h"

namespace app {

static const platform::Registration<load_scene> registration("load_scene", [](auto& c) {
    c.static_field("INTERSTITIAL_INSTANCE_ID", &load_scene::INTERSTITIAL_INSTANCE_ID);
    c.static_field("count", &load_scene::count);
});

}  // namespace app
