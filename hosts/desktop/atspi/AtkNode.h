#pragma once

// The ATK objects that stand for the tree's nodes, and the application object above them. All of
// them live on the bridge thread (AtspiBridge.h): atk-bridge calls into them from there.
// Each set of interfaces a node needs is a GObject type of its own, so a screen reader sees a
// value only where there is one, an action only on the controls that have one, a table on a
// grid and a cell's place on its items, and text with its language runs on a name that mixes
// languages.

#include <atk/atk.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AccessibleTree.h"
#include "hosts/desktop/atspi/AccessiblePlacement.h"

namespace hosts::desktop::atspi {

// What every object of one bridge reads.
struct NodeContext {
    AccessiblePlacement placement;
    std::string language;
    std::function<void(std::uint64_t id, engine::AccessibleAction action)> act;  // a node's action was invoked
};

enum NodeInterface : unsigned {
    Component = 1,
    Action = 2,
    Value = 4,
    Window = 8,
    Text = 16,
    Table = 32,
    TableCell = 64
};

struct NodeData {
    engine::AccessibleNode node;           // its children are the objects below
    unsigned interfaces = 0;               // none: the application object
    AtkObject* parent = nullptr;           // not a reference: a parent holds its children
    std::vector<AtkObject*> children;      // one reference each
    AtkRectangle reported{};               // the rectangle a screen reader last heard of
    const NodeContext* context = nullptr;  // null once the object has left the tree (defunct)
};

// A new object (the caller owns its one reference) with those interfaces.
AtkObject* node_new(unsigned interfaces, const NodeContext* context);
NodeData& node_data(AtkObject* object);
// The interfaces the object of a tree node has.
unsigned node_interfaces(const engine::AccessibleNode& node);
AtkRole atk_role(engine::AccessibleRole role);
// The node's rectangle on the desktop, in its window or in its parent.
AtkRectangle node_extents(AtkObject* object, AtkCoordType coords);
// Node objects not finalized yet: none once a stopped bridge has let its tree go (atk-bridge
// keeps its reference to the application object).
std::size_t live_nodes();

}  // namespace hosts::desktop::atspi
