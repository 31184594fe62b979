#pragma once

// The accessibility tree of what the app's screen shows: the scene's nodes (engine/Accessibility.h)
// and the simulated ads above them. A full-screen ad or the consent form is a dialog that hides
// the scene from the reader, as it hides it from the eye; the banner is a picture after the
// scene. It also tells the keyboard what each node's action does.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Accessibility.h"
#include "hosts/render/AdScreens.h"
#include "hosts/render/KeyboardFocus.h"
#include "hosts/render/ScreenLayout.h"

namespace engine {
class Runtime;
}

namespace hosts::render {

struct AccessibleScreen {
    engine::AccessibleTree tree;
    std::map<std::uint64_t, AdControl> ad_controls;  // the ads' controls by node id
    bool modal = false;                              // a full-screen ad or the consent form is up
};

// The tree of the runtime's scene as `screen` lays it out, with its ads' screens above it;
// `focused` is the id of the node with the keyboard focus.
AccessibleScreen accessible_screen(const platform::Object& root, const ScreenLayout& screen,
                                   const std::string& language, std::uint64_t focused);

// The screen read with the keyboard's focus following it; read again when the focus moved, so
// that the tree marks the node that has it.
AccessibleScreen read_with_focus(KeyboardFocus& focus, const platform::Object& root, const ScreenLayout& screen,
                                 const std::string& language);

// The object of the scene that a node id stands for, or null (an ad's node, or gone).
platform::Object* object_of(platform::Object& root, std::uint64_t id);

// Uses the control a node of `read` stands for, as a tap does: an ad's control goes to `use_ad`,
// an object of the running scene is tapped; a node that is gone does nothing.
void activate(const AccessibleScreen& read, std::uint64_t id, engine::Runtime& rt,
              const std::function<void(const AdControl&)>& use_ad);

}  // namespace hosts::render
