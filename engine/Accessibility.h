#pragma once

// The accessibility tree of a laid-out scene: its shown objects as a screen reader reads them, in
// reading order (the scene's order, children of a stack in the order it places them; a
// right-to-left layout mirrors rows, so their first child is read first in either direction),
// each where the layout draws it. Buttons are named by the texts under it unless scene data names
// them (image-only controls); labels are texts; pictures and containers are left out, their
// children read in their place, unless scene data gives them a role and a name (screens, content
// pictures, lists, grids, dialogs, progress bars). The buttons of a list, a grid or a radio group
// are its items, with their place in it; a dialog is modal and described by its question.

#include <cstdint>
#include <string>

#include "engine/AccessibleTree.h"
#include "engine/Layout.h"
#include "platform/Object.h"

namespace engine {

// The window node keeps this id from scene to scene: the window stays as screens change.
inline constexpr std::uint64_t window_node_id = ~std::uint64_t(0);

// The id of the node an object stands for: the same for the same object path, in every load of
// its scene.
std::uint64_t accessible_id(const platform::Object& o);

// The window node (named `app_name`, the size of the screen) with the scene's nodes under it,
// names in `language`; the node of `focused` is marked focused.
AccessibleNode accessible_scene(const platform::Object& root, const Layout& layout, const std::string& language,
                                const std::string& app_name, std::uint64_t focused = 0);

// Bounds in pixels of the display of a canvas rectangle of that layout.
AccessibleBounds accessible_bounds(const Layout& layout, const CanvasRect& r);

// The node with that id, or null.
const AccessibleNode* find_accessible(const AccessibleNode& root, std::uint64_t id);
AccessibleNode* find_accessible(AccessibleNode& root, std::uint64_t id);

// Texts joined into one name the way the language writes a list: "A, B", or "A، B" in Arabic.
std::string join_names(const std::string& a, const std::string& b, const std::string& language);

// Runs of Latin script inside a name written in a language of another script (Arabic,
// Russian), marked English: the catalogue's pack names and the game's words.
std::vector<LanguageRun> latin_runs(const std::string& name, const std::string& language);

// The tree as text, a node a line, indented by depth: ROLE "NAME" [x,y WxH], its value and states.
std::string describe(const AccessibleTree& tree);

}  // namespace engine
