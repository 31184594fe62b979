#pragma once

// The accessibility tree of a laid-out scene: its shown objects as a screen reader reads them, in
// the scene's order (which is the reading order: a right-to-left layout mirrors rows, so their
// first child is read first in either direction), each where the layout draws it. Buttons are
// named by the texts under them unless scene data names them (image-only controls); labels are
// texts; pictures and containers are left out, their children read in their place, unless scene
// data gives them a role and a name (content pictures, lists, dialogs, progress bars).

#include <cstdint>
#include <string>

#include "engine/AccessibleTree.h"
#include "engine/Layout.h"
#include "platform/Object.h"

namespace engine {

// The id of the node an object stands for.
std::uint64_t accessible_id(const platform::Object& o);

// The window node (named `app_name`, the size of the screen) with the scene's nodes under it,
// names in `language`; the node of `focused` is marked focused.
AccessibleNode accessible_scene(const platform::Object& root, const Layout& layout, const std::string& language,
                                const std::string& app_name, std::uint64_t focused = 0);

// Bounds in pixels of the display of a canvas rectangle of that layout.
AccessibleBounds accessible_bounds(const Layout& layout, const CanvasRect& r);

// The node with that id, or null.
const AccessibleNode* find_accessible(const AccessibleNode& root, std::uint64_t id);

// The tree as text, a node a line, indented by depth: ROLE "NAME" [x,y WxH] and its states.
std::string describe(const AccessibleTree& tree);

}  // namespace engine
