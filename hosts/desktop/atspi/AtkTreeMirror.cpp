#include "hosts/desktop/atspi/AtkTreeMirror.h"

#include <algorithm>
#include <string>
#include <utility>

namespace hosts::desktop::atspi {

namespace {

engine::AccessibleNode without_children(const engine::AccessibleNode& node) {
    engine::AccessibleNode copy = node;
    copy.children.clear();
    return copy;
}

bool contains(const std::vector<AtkObject*>& objects, AtkObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// Windows are reported on the desktop, controls in their window: moving the window moves no
// control within it.
AtkCoordType reported_coords(const NodeData& data) {
    return (data.interfaces & Window) ? ATK_XY_SCREEN : ATK_XY_WINDOW;
}

void notify_state(AtkObject* object, AtkStateType state, bool before, bool now) {
    if (before != now) atk_object_notify_state_change(object, state, now);
}

}  // namespace

AtkTreeMirror::AtkTreeMirror(Act act) : application_(node_new(0, &context_)) {
    context_.act = std::move(act);
    application_->role = ATK_ROLE_APPLICATION;
    application_->name = g_strdup("ModShelf");
}

// A screen reader that heard of an object which just left the tree reads its ancestors when the
// focus moves on, to say what changed around the focus: the title of the screen that came. So an
// object that left stays alive, out of its parent's children, for five seconds; then it is
// defunct.
void AtkTreeMirror::retire(AtkObject* object) {
    retired_.push_back({object, g_get_monotonic_time() + retire_after_us});
    schedule_burial();
}

void AtkTreeMirror::schedule_burial() {
    if (retire_source_ || retired_.empty()) return;
    const gint64 wait_us = std::max<gint64>(0, retired_.front().until - g_get_monotonic_time());
    retire_source_ = g_timeout_add(
        guint(wait_us / 1000 + 1),
        [](gpointer self) -> gboolean {
            auto* mirror = static_cast<AtkTreeMirror*>(self);
            mirror->retire_source_ = 0;
            mirror->bury(false);
            mirror->schedule_burial();
            return G_SOURCE_REMOVE;
        },
        this);
}

// Retired in time order: the first ones are due first.
void AtkTreeMirror::bury(bool all) {
    const gint64 now = g_get_monotonic_time();
    std::size_t due = 0;
    while (due < retired_.size() && (all || retired_[due].until <= now)) {
        leave(retired_[due].object);
        g_object_unref(retired_[due].object);
        ++due;
    }
    retired_.erase(retired_.begin(), retired_.begin() + std::ptrdiff_t(due));
}

AtkTreeMirror::~AtkTreeMirror() {
    if (retire_source_) g_source_remove(retire_source_);
    bury(true);
    leave(application_);
    g_object_unref(application_);
}

AtkObject* AtkTreeMirror::window() const {
    const auto& children = node_data(application_).children;
    return children.empty() ? nullptr : children.front();
}

// What the screen says comes before the focus moves on: a screen reader speaks what came ("Install
// complete"), then the control the focus lands on.
void AtkTreeMirror::apply(std::optional<engine::AccessibleTree> tree, const AccessiblePlacement& placement,
                          const std::vector<engine::Announcement>& said) {
    bool changed = context_.placement != placement;
    context_.placement = placement;
    if (tree && tree != tree_) {
        tree_ = std::move(tree);
        context_.language = tree_->language;
        changed = true;
    }
    if (changed && tree_) {
        sync_children(application_, std::span(&tree_->root, 1));
        report_window_activation();
    }
    for (const engine::Announcement& a : said) announce(a);
    for (AtkObject* object : focus_gained_) atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
    focus_gained_.clear();
}

// A notification in the tree (a toast) is spoken as it shows; what else is announced shows on a
// notification of its own, made for it, in no tree, and defunct a few seconds later: Orca speaks
// a notification whose showing state turns on, and newer readers the window's announcement signal.
void AtkTreeMirror::announce(const engine::Announcement& said) {
    AtkObject* target = window();
    if (said.kind == engine::Announcement::Kind::Live) {
        AtkObject* source = said.role == engine::AccessibleRole::Notification ? find(said.source) : nullptr;
        if (!source) {
            source = node_new(Component, &context_);
            NodeData& data = node_data(source);
            data.node.role = engine::AccessibleRole::Notification;
            data.node.name = said.text;
            data.parent = target;
            source->role = ATK_ROLE_NOTIFICATION;
            source->name = g_strdup(said.text.c_str());
            retire(source);
        }
        atk_object_notify_state_change(source, ATK_STATE_SHOWING, TRUE);
    }
    g_signal_emit_by_name(target ? target : application_, "announcement", said.text.c_str());
}

AtkObject* AtkTreeMirror::find(std::uint64_t id) const {
    auto search = [&](auto&& self, AtkObject* o) -> AtkObject* {
        if (node_data(o).interfaces && node_data(o).node.id == id) return o;
        for (AtkObject* c : node_data(o).children)
            if (AtkObject* found = self(self, c)) return found;
        return nullptr;
    };
    return search(search, application_);
}

void AtkTreeMirror::report_window_activation() {
    AtkObject* active = context_.placement.active ? window() : nullptr;
    if (active == active_window_) return;
    if (active_window_) {
        atk_object_notify_state_change(active_window_, ATK_STATE_ACTIVE, FALSE);
        g_signal_emit_by_name(active_window_, "deactivate");
    }
    active_window_ = active;
    if (active) {
        atk_object_notify_state_change(active, ATK_STATE_ACTIVE, TRUE);
        g_signal_emit_by_name(active, "activate");
    }
}

// The objects of nodes that stayed under the same parent, with the same interfaces, are kept;
// the others are new. Each event's index holds for the children as they are at that moment, so
// a screen reader's copy of the children follows them step by step.
void AtkTreeMirror::sync_children(AtkObject* parent, std::span<const engine::AccessibleNode> nodes) {
    NodeData& data = node_data(parent);
    std::vector<AtkObject*> next;
    next.reserve(nodes.size());
    for (const engine::AccessibleNode& node : nodes) {
        auto kept = std::find_if(data.children.begin(), data.children.end(), [&](AtkObject* child) {
            const NodeData& c = node_data(child);
            return c.node.id == node.id && c.interfaces == node_interfaces(node) && !contains(next, child);
        });
        if (kept != data.children.end()) {
            sync(*kept, node);
            next.push_back(*kept);
        } else {
            next.push_back(create(node, parent));
        }
    }
    std::vector<AtkObject*> old_order, new_order;
    for (AtkObject* child : data.children)
        if (contains(next, child)) old_order.push_back(child);
    for (AtkObject* child : next)
        if (contains(data.children, child)) new_order.push_back(child);
    // Kept children that changed places are taken out and put back in their new places.
    const bool reordered = old_order != new_order;

    std::vector<AtkObject*> gone;  // their references, until they are back or let go
    for (std::size_t i = data.children.size(); i-- > 0;) {
        AtkObject* child = data.children[i];
        if (!reordered && contains(next, child)) continue;
        data.children.erase(data.children.begin() + std::ptrdiff_t(i));
        gone.push_back(child);
        g_signal_emit_by_name(parent, "children-changed::remove", guint(i), child);
    }
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (i < data.children.size() && data.children[i] == next[i]) continue;
        data.children.insert(data.children.begin() + std::ptrdiff_t(i), next[i]);
        std::erase(gone, next[i]);
        g_signal_emit_by_name(parent, "children-changed::add", guint(i), next[i]);
    }
    for (AtkObject* child : gone) retire(child);
}

void AtkTreeMirror::sync(AtkObject* object, const engine::AccessibleNode& node) {
    NodeData& data = node_data(object);
    const engine::AccessibleNode before = std::exchange(data.node, without_children(node));
    if (before.role != node.role) atk_object_set_role(object, atk_role(node.role));
    if (before.name != node.name) atk_object_set_name(object, node.name.c_str());
    if (before.description != node.description) atk_object_set_description(object, node.description.c_str());
    notify_state(object, ATK_STATE_ENABLED, before.enabled, node.enabled);
    notify_state(object, ATK_STATE_SENSITIVE, before.enabled, node.enabled);
    notify_state(object, ATK_STATE_SELECTED, before.selected, node.selected);
    if (node.role == engine::AccessibleRole::RadioButton)
        notify_state(object, ATK_STATE_CHECKED, before.selected, node.selected);
    notify_state(object, ATK_STATE_FOCUSABLE, before.focusable, node.focusable);
    notify_state(object, ATK_STATE_MODAL, before.modal, node.modal);
    notify_state(object, ATK_STATE_BUSY, before.busy, node.busy);
    if (before.focused && !node.focused) atk_object_notify_state_change(object, ATK_STATE_FOCUSED, FALSE);
    if (!before.focused && node.focused) focus_gained_.push_back(object);
    // A value change reaches the bus both ways screen readers listen for it: as a change of
    // the accessible-value property and as AtkValue's value-changed (object:value-changed).
    if (before.value != node.value) {
        g_object_notify(G_OBJECT(object), "accessible-value");
        if (node.value) g_signal_emit_by_name(object, "value-changed", node.value->now, node.value->text.c_str());
    }
    report_bounds(object);
    sync_children(object, node.children);
}

// Nobody has heard of a new object yet: its fields are set without events, and the event that
// adds it to its parent brings it to a screen reader with its whole subtree.
AtkObject* AtkTreeMirror::create(const engine::AccessibleNode& node, AtkObject* parent) {
    AtkObject* object = node_new(node_interfaces(node), &context_);
    NodeData& data = node_data(object);
    data.node = without_children(node);
    data.parent = parent;
    object->role = atk_role(node.role);
    object->name = g_strdup(node.name.c_str());
    if (!node.description.empty()) object->description = g_strdup(node.description.c_str());
    atk_object_set_accessible_id(object, std::to_string(node.id).c_str());
    data.reported = node_extents(object, reported_coords(data));
    if (node.focused) focus_gained_.push_back(object);
    for (const engine::AccessibleNode& child : node.children) data.children.push_back(create(child, object));
    return object;
}

void AtkTreeMirror::report_bounds(AtkObject* object) {
    NodeData& data = node_data(object);
    AtkRectangle now = node_extents(object, reported_coords(data));
    const AtkRectangle& was = data.reported;
    if (now.x == was.x && now.y == was.y && now.width == was.width && now.height == was.height) return;
    data.reported = now;
    AtkRectangle on_screen = node_extents(object, ATK_XY_SCREEN);
    g_signal_emit_by_name(object, "bounds-changed", &on_screen);
}

// An object that left the tree is defunct: a screen reader that still holds it learns so.
void AtkTreeMirror::leave(AtkObject* object) {
    NodeData& data = node_data(object);
    for (AtkObject* child : data.children) {
        leave(child);
        g_object_unref(child);
    }
    data.children.clear();
    data.parent = nullptr;
    const bool was_alive = data.context != nullptr;
    data.context = nullptr;
    if (was_alive) atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    if (object == active_window_) active_window_ = nullptr;
}

}  // namespace hosts::desktop::atspi
