/*
 * Starts a timed handover to scene 1, guarded by a class-wide number.
 */
#include "app/startup/Splash.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace app {

void Splash::start() {
    if (SceneNumber != 0) return;
    platform::start_routine(*object(), Splash1());
}

platform::Routine Splash::Splash1() {
    co_await platform::wait_seconds{5.0};
    // Raised before the load, so a later Splash sees 1 in start() and does nothing.
    SceneNumber = 1;
    platform::scene_manager::load_scene(1);
}

static const platform::Registration<Splash> registration("Splash", [](auto& c) {
    c.static_field("SceneNumber", &Splash::SceneNumber);
    c.loads_scene(1);
});

}  // namespace app
