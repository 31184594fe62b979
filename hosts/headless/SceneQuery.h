#pragma once

// Looking things up in the loaded scene's object tree, for session commands and checks.

#include <vector>

#include "platform/Object.h"
#include "platform/Registry.h"

namespace hosts::headless {

// Calls f on `o` and every object below it, parents before their children, in scene order.
template <class F>
void walk(platform::Object& o, F&& f) {
    f(o);
    for (const auto& c : o.children()) walk(*c, f);
}

// The first instance of a class in scene order; null when there is none (or no scene).
platform::Script* first_instance(platform::Object* root, const platform::ScriptClassInfo& info);

// The main screen's panel slots: fields s1 to s18 of its controller.
constexpr int panel_slots = 18;

// The loaded scene's main controller: its class and its first instance, or nulls when the scene
// has none.
struct MainController {
    const platform::ScriptClassInfo* info = nullptr;
    platform::Script* script = nullptr;
};
MainController main_controller(platform::Object* root);

// The slots (1 to panel_slots) of `holder`, an instance of `info`, whose panels are in view, in
// order; a slot `info` lacks counts as not in view.
std::vector<int> panels_in_view(const platform::ScriptClassInfo& info, platform::Script* holder);

}  // namespace hosts::headless
