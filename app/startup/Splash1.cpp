/*
 * Starts a timed handover to scene 2, guarded by a class-wide number.
 */
#include "app/startup/Splash1.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace app {

void Splash1::start() {
    if (SceneNumber1 != 1) return;
    platform::start_routine(*object(), Splash2());
}

platform::Routine Splash1::Splash2() {
    co_await platform::wait_seconds{5.0};
    // Raised before the load, so a later Splash1 sees 2 in start() and does nothing.
    SceneNumber1 = 2;
    platform::scene_manager::load_scene(2);
}

static const platform::Registration<Splash1> registration("Splash1", [](auto& c) {
    c.static_field("SceneNumber1", &Splash1::SceneNumber1);
    c.loads_scene(2);
});

}  // namespace app
