#pragma once

// What a screen reader reads of the screen: the shown controls and texts with their roles, names
// in the app language, states and bounds, in reading order. Made from the scene by the engine;
// hosts print it (headless) or expose it to the platform's accessibility service (the desktop's
// AT-SPI bus, Android's accessibility nodes).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// Pane: one screen of the app (a main-scene panel, a scene of its own), named by its title, which
// a screen reader says when the screen changes. ListItem, GridCell and RadioButton are the
// controls of a List, a Grid and a RadioGroup; ScrollBar a view that scrolls, by its actions.
// Notification: a short message (a toast) spoken as it appears.
enum class AccessibleRole {
    Window,
    Pane,
    Dialog,
    Heading,
    Text,
    Button,
    Link,
    Image,
    ProgressBar,
    List,
    ListItem,
    Grid,
    GridCell,
    RadioGroup,
    RadioButton,
    ScrollBar,
    Notification
};

// Pixels of the display, origin at its top-left corner, y down.
using AccessibleBounds = PixelRect;

// A value from `min` to `max` (a progress bar's percent, the seconds left of a countdown, how far
// a view is scrolled), and how it reads.
struct AccessibleValue {
    double min = 0, max = 100, now = 0;
    std::string text;
    friend bool operator==(const AccessibleValue&, const AccessibleValue&) = default;
};

// A list or grid: its rows and columns (a list has one column).
struct AccessibleCollection {
    int rows = 0, columns = 1;
    friend bool operator==(const AccessibleCollection&, const AccessibleCollection&) = default;
};

// An item of a list, grid or radio group: its row and column, and its place in the set (from 0)
// of `count` items.
struct AccessibleItem {
    int row = 0, column = 0, index = 0, count = 0;
    friend bool operator==(const AccessibleItem&, const AccessibleItem&) = default;
};

// A run of a name in a language other than the tree's (an English pack title in an Arabic
// name): bytes [begin, end) of the name.
struct LanguageRun {
    std::size_t begin = 0, end = 0;
    std::string language;
    friend bool operator==(const LanguageRun&, const LanguageRun&) = default;
};

// How a change of the node is spoken without moving the focus: a live node is announced when it
// appears and when its name changes.
enum class Live { Off, Polite, Assertive };

struct AccessibleNode {
    // Stable while the control it stands for lives: the same control keeps its id from one tree
    // to the next, so a bridge can tell what changed.
    std::uint64_t id = 0;
    AccessibleRole role = AccessibleRole::Text;
    std::string name;         // in the app language; never empty for a control
    std::string description;  // what a dialog asks, said after its name
    std::vector<LanguageRun> runs;
    AccessibleBounds bounds;
    bool enabled = true;
    bool selected = false;    // a lit star, the checked radio button
    bool focusable = false;   // takes the keyboard focus
    bool actionable = false;  // has a default action, which does what a tap does
    bool focused = false;
    bool modal = false;       // a dialog that hides everything else
    bool busy = false;        // working: its content changes on its own (the app starting)
    bool back = false;        // the screen's way back (its back arrow)
    bool scrollable = false;  // scrolls by its actions, forward and back
    std::optional<AccessibleValue> value;
    std::optional<AccessibleCollection> collection;
    std::optional<AccessibleItem> item;
    Live live = Live::Off;
    double announce_every = 0;             // a live value is also spoken each time it passes a multiple of this
    std::vector<AccessibleNode> children;  // in reading order
    friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

// What a screen reader can do with a node: its default action (what a tap does), and scrolling
// a view that scrolls.
enum class AccessibleAction { Activate, ScrollForward, ScrollBack };

struct AccessibleTree {
    AccessibleNode root;   // role Window, named after the app
    std::string language;  // the app language code ("en", "ar"): names are written in it
    friend bool operator==(const AccessibleTree&, const AccessibleTree&) = default;
};

}  // namespace engine
