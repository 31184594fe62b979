/*
 * Exposes scene loading and quitting as named operations.
 */
#include "app/startup/load_notad.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace app {

void load_notad::LoadScene(int level) { platform::scene_manager::load_scene(level); }

void load_notad::Exit() { platform::application::quit(); }

static const platform::Registration<load_notad> registration("load_notad", [](auto& c) {
    // The target scene is the operation's argument, so no fixed number is declared here.
    c.op("LoadScene", &load_notad::LoadScene).loads_scene_argument();
    c.op("Exit", &load_notad::Exit);
});

}  // namespace app
