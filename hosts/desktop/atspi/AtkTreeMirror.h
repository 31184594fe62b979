#pragma once

// The ATK objects of the current accessibility tree, kept by the nodes' stable ids: each new
// tree updates the objects of the nodes that stayed and tells a screen reader what changed
// (children added and removed, names, roles, states, bounds, values), the way a toolkit
// reports its widgets. Bridge thread only.

#include <atk/atk.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/AccessibleTree.h"
#include "engine/Announcer.h"
#include "hosts/desktop/atspi/AccessiblePlacement.h"
#include "hosts/desktop/atspi/AtkNode.h"

namespace hosts::desktop::atspi {

class AtkTreeMirror {
public:
    using Act = std::function<void(std::uint64_t id, engine::AccessibleAction action)>;
    // `act` runs when a screen reader invokes a node's action, with the node's id.
    explicit AtkTreeMirror(Act act);
    ~AtkTreeMirror();
    AtkTreeMirror(const AtkTreeMirror&) = delete;
    AtkTreeMirror& operator=(const AtkTreeMirror&) = delete;

    // The application object ("ModShelf"), whose one child is the window, the tree's root.
    AtkObject* application() const { return application_; }
    // Brings the objects up to date with a new tree (none: the same tree) and placement, and
    // speaks what the screen says.
    void apply(std::optional<engine::AccessibleTree> tree, const AccessiblePlacement& placement,
               const std::vector<engine::Announcement>& said = {});
    const AccessiblePlacement& placement() const { return context_.placement; }

private:
    // Speaks what the screen says without moving the focus (a toast, a completed install).
    void announce(const engine::Announcement& said);
    void sync_children(AtkObject* parent, std::span<const engine::AccessibleNode> nodes);
    void sync(AtkObject* object, const engine::AccessibleNode& node);
    AtkObject* create(const engine::AccessibleNode& node, AtkObject* parent);
    void report_bounds(AtkObject* object);
    void report_window_activation();
    void leave(AtkObject* object);
    void retire(AtkObject* object);
    void schedule_burial();
    // Makes defunct the objects whose time is up (all of them with `all`).
    void bury(bool all);
    AtkObject* window() const;
    AtkObject* find(std::uint64_t id) const;

    NodeContext context_;
    AtkObject* application_;
    std::optional<engine::AccessibleTree> tree_;
    std::vector<AtkObject*> focus_gained_;  // told once the tree has its new shape
    AtkObject* active_window_ = nullptr;    // the window a screen reader was told is active
    struct Retired {
        AtkObject* object;
        gint64 until;  // monotonic microseconds
    };
    static constexpr gint64 retire_after_us = 5 * G_USEC_PER_SEC;
    std::vector<Retired> retired_;  // left the tree, alive until their time is up
    guint retire_source_ = 0;
};

}  // namespace hosts::desktop::atspi
