#pragma once

// Looking things up in the loaded scene's object tree, for session commands and checks.

#include "app/platform/Object.h"
#include "app/platform/Registry.h"

namespace headless {

// Calls f on `o` and every object below it, parents before their children, in scene order.
template <class F>
void walk(platform::Object& o, F&& f) {
    f(o);
    for (const auto& c : o.children()) walk(*c, f);
}

// The first instance of a class in scene order; null when there is none (or no scene).
platform::Script* first_instance(platform::Object* root, const platform::ScriptClassInfo& info);

}  // namespace headless
