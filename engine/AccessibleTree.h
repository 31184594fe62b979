#pragma once

// What a screen reader reads of the screen: the shown controls and texts with their roles, names
// in the app language, states and bounds, in reading order. Made from the scene by the engine;
// hosts print it (headless) or expose it to the platform's accessibility service (the desktop's
// AT-SPI bus, Android's accessibility nodes).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

enum class AccessibleRole { Window, Dialog, Heading, Text, Button, Image, ProgressBar, List };

// Pixels of the display, origin at its top-left corner, y down.
using AccessibleBounds = PixelRect;

struct AccessibleNode {
    // Stable while the control it stands for lives: the same control keeps its id from one tree
    // to the next, so a bridge can tell what changed.
    std::uint64_t id = 0;
    AccessibleRole role = AccessibleRole::Text;
    std::string name;  // in the app language; never empty for a control
    AccessibleBounds bounds;
    bool enabled = true;
    bool selected = false;
    bool focusable = false;  // takes keyboard focus and has a default action (a tap)
    bool focused = false;
    std::optional<int> percent;            // a progress bar's value, 0 to 100
    bool announced = false;                // spoken when it appears (a toast, an ad)
    std::vector<AccessibleNode> children;  // in reading order
    friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

struct AccessibleTree {
    AccessibleNode root;   // role Window, named after the app
    std::string language;  // the app language code ("en", "ar"): names are written in it
    friend bool operator==(const AccessibleTree&, const AccessibleTree&) = default;
};

}  // namespace engine
