#pragma once

// The names of accessibility roles and states, as scene files, sessions and printed trees spell
// them: one table for all of them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AccessibleTree.h"
#include "platform/Object.h"

namespace engine {

std::string_view role_name(AccessibleRole role);
std::optional<AccessibleRole> role_named(std::string_view name);
// "window, pane, …" for messages.
std::string role_names();

// The roles scene data can give an object ("none" among them), by name.
const std::vector<std::pair<std::string_view, platform::AccessRole>>& scene_roles();

// States a node can be in, as `expect accessible` and printed trees name them.
enum class AccessibleState {
    Focused,
    Selected,
    Unselected,
    Focusable,
    Actionable,
    Disabled,
    Modal,
    Busy,
    Back,
    Scrollable,
    Live
};
std::string_view state_name(AccessibleState state);
std::optional<AccessibleState> state_named(std::string_view name);
std::string state_names();
bool in_state(const AccessibleNode& node, AccessibleState state);
// The states a printed tree shows of a node, in the table's order.
std::vector<AccessibleState> states_of(const AccessibleNode& node);

}  // namespace engine
