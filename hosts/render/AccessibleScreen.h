#pragma once

// The accessibility tree of what the app's screen shows: the scene's nodes (engine/Accessibility.h)
// and the simulated ads above them. A full-screen ad or the consent form is a modal dialog that
// hides the scene from the reader, as it hides it from the eye; the banner is a picture after the
// scene. It also tells the keyboard and a screen reader what each node's actions do.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Accessibility.h"
#include "engine/KeyboardFocus.h"
#include "hosts/render/AdScreens.h"
#include "hosts/render/ScreenLayout.h"

namespace engine {
class Runtime;
}

namespace hosts::render {

struct AccessibleScreen {
    engine::AccessibleTree tree;
    std::map<std::uint64_t, AdControl> ad_controls;               // the ads' controls by node id
    std::map<std::uint64_t, ShareSheet::Control> share_controls;  // the share sheet's
    ShareSheet* share = nullptr;                                  // the sheet they act on
};

// The tree of the runtime's scene as `screen` lays it out, with its ads' screens above it;
// `focused` is the id of the node with the keyboard focus.
AccessibleScreen accessible_screen(const platform::Object& root, ScreenLayout& screen, const std::string& language,
                                   std::uint64_t focused);

// The screen read with the keyboard's focus following it; read again when the focus moved, so
// that the tree marks the node that has it, and the views around it scrolled to show it.
AccessibleScreen read_with_focus(engine::KeyboardFocus& focus, const platform::Object& root, ScreenLayout& screen,
                                 const std::string& language);

// The object of the scene that a node id stands for, or null (an ad's node, or gone).
platform::Object* object_of(platform::Object& root, std::uint64_t id);

// Uses the control a node of `read` stands for, as a tap does: an ad's control goes to `use_ad`,
// an object of the running scene is tapped; a node that is gone does nothing.
void activate(const AccessibleScreen& read, std::uint64_t id, engine::Runtime& rt,
              const std::function<void(const AdControl&)>& use_ad);

// Scrolls the view a node stands for by `steps` steps, forward (further down) or back: a scroll
// bar by the drags a finger makes on what takes them, a pane by its scrolling column. False when
// it does not scroll.
bool scroll(const AccessibleScreen& read, std::uint64_t id, int steps, engine::Runtime& rt, ScreenLayout& screen);

// The key of the keyboard, as both hosts read it: a move of the focus, a use of the focused
// control, a scroll of the focused view, or nothing the keyboard does.
enum class Key { Next, Previous, Left, Right, Up, Down, PageUp, PageDown, Use };

// Does what the key does on the screen: moves the focus (Up and Down scroll a focused scroll
// bar instead; Page Up and Page Down scroll it, or the screen), or uses the focused control
// (shows the focus first, when it was not shown). True when the screen may have changed.
bool press_key(Key key, engine::KeyboardFocus& focus, const AccessibleScreen& read, engine::Runtime& rt,
               ScreenLayout& screen, const std::function<void(const AdControl&)>& use_ad);

}  // namespace hosts::render
