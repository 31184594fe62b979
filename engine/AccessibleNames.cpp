/*
 * Translates accessibility roles and states to and from their spelled names, using two constant
 * tables. Lookups in either direction scan a table and take the first match, so names and enum
 * values must be unique within it. The same tables supply the joined lists for messages, the roles
 * that scene data may use and the order in which states are reported. A new role or state
 * therefore needs its row here, and a state also needs its case in in_state.
 */
#include "engine/AccessibleNames.h"

#include <array>

namespace engine {

namespace {

using platform::AccessRole;

struct RoleRow {
    AccessibleRole role;
    std::string_view name;
    AccessRole scene;  // Default: a role the tree gives by itself, not scene data
};

// The row order is also the order of role_names and scene_roles. Rows whose last column is Default
// can be looked up by name but are kept out of scene_roles: "item", for example, is known to
// role_named yet is not offered to scene data.
constexpr std::array roles{
    RoleRow{AccessibleRole::Window, "window", AccessRole::Default},
    RoleRow{AccessibleRole::Pane, "pane", AccessRole::Pane},
    RoleRow{AccessibleRole::Dialog, "dialog", AccessRole::Dialog},
    RoleRow{AccessibleRole::Heading, "heading", AccessRole::Heading},
    RoleRow{AccessibleRole::Text, "text", AccessRole::Text},
    RoleRow{AccessibleRole::Button, "button", AccessRole::Button},
    RoleRow{AccessibleRole::Link, "link", AccessRole::Link},
    RoleRow{AccessibleRole::Image, "image", AccessRole::Image},
    RoleRow{AccessibleRole::ProgressBar, "progress", AccessRole::ProgressBar},
    RoleRow{AccessibleRole::List, "list", AccessRole::List},
    RoleRow{AccessibleRole::ListItem, "item", AccessRole::Default},
    RoleRow{AccessibleRole::Grid, "grid", AccessRole::Grid},
    RoleRow{AccessibleRole::GridCell, "cell", AccessRole::Default},
    RoleRow{AccessibleRole::RadioGroup, "radiogroup", AccessRole::RadioGroup},
    RoleRow{AccessibleRole::RadioButton, "radio", AccessRole::Default},
    RoleRow{AccessibleRole::ScrollBar, "scrollbar", AccessRole::ScrollBar},
    RoleRow{AccessibleRole::Notification, "notification", AccessRole::Notification},
};

// The size is written out and must match the rows. Too small does not compile; too large leaves
// trailing rows of zero value, which read as Focused with an empty name, so states_of would list a
// focused node's state twice.
constexpr std::array<std::pair<AccessibleState, std::string_view>, 11> states{{
    {AccessibleState::Focused, "focused"},
    {AccessibleState::Selected, "selected"},
    {AccessibleState::Unselected, "unselected"},
    {AccessibleState::Focusable, "focusable"},
    {AccessibleState::Actionable, "actionable"},
    {AccessibleState::Disabled, "disabled"},
    {AccessibleState::Modal, "modal"},
    {AccessibleState::Busy, "busy"},
    {AccessibleState::Back, "back"},
    {AccessibleState::Scrollable, "scrollable"},
    {AccessibleState::Live, "live"},
}};

// The name argument picks the text out of a row, which lets one loop serve both tables. It gives a
// string_view, so it is made a string before being appended. The result begins "window, pane,
// dialog" for the roles.
template <class Rows, class Name>
std::string joined(const Rows& rows, Name name) {
    std::string out;
    for (const auto& row : rows) out += (out.empty() ? "" : ", ") + std::string(name(row));
    return out;
}

}  // namespace

std::string_view role_name(AccessibleRole role) {
    for (const auto& row : roles)
        if (row.role == role) return row.name;
    return "text";
}

// The match is exact, including case. An unknown name gives nullopt, leaving the caller to report
// it.
std::optional<AccessibleRole> role_named(std::string_view name) {
    for (const auto& row : roles)
        if (row.name == name) return row.role;
    return std::nullopt;
}

std::string role_names() {
    return joined(roles, [](const RoleRow& r) { return r.name; });
}

const std::vector<std::pair<std::string_view, AccessRole>>& scene_roles() {
    // Built once, on the first call, and kept, so the returned reference stays valid. The views in
    // it point at string literals. "none" is added by hand because it stands for having no node
    // and so has no row in the table.
    static const auto table = [] {
        std::vector<std::pair<std::string_view, AccessRole>> out{{"none", AccessRole::None}};
        for (const auto& row : roles)
            if (row.scene != AccessRole::Default) out.emplace_back(row.name, row.scene);
        return out;
    }();
    return table;
}

std::string_view state_name(AccessibleState state) {
    for (const auto& [s, name] : states)
        if (s == state) return name;
    return "";
}

std::optional<AccessibleState> state_named(std::string_view name) {
    for (const auto& [s, n] : states)
        if (n == name) return s;
    return std::nullopt;
}

std::string state_names() {
    return joined(states, [](const auto& s) { return s.second; });
}

// Some states are the reverse of a field or cover several values. Unselected holds for every node
// that is not selected, including kinds that are never selectable, and Live holds for any setting
// but Off.
bool in_state(const AccessibleNode& n, AccessibleState state) {
    switch (state) {
        case AccessibleState::Focused:
            return n.focused;
        case AccessibleState::Selected:
            return n.selected;
        case AccessibleState::Unselected:
            return !n.selected;
        case AccessibleState::Focusable:
            return n.focusable;
        case AccessibleState::Actionable:
            return n.actionable;
        case AccessibleState::Disabled:
            return !n.enabled;
        case AccessibleState::Modal:
            return n.modal;
        case AccessibleState::Busy:
            return n.busy;
        case AccessibleState::Back:
            return n.back;
        case AccessibleState::Scrollable:
            return n.scrollable;
        case AccessibleState::Live:
            return n.live != Live::Off;
    }
    return false;
}

// Results follow the table, not the order in which fields were set: a focusable, selected and
// focused node gives Focused, Selected, Focusable.
std::vector<AccessibleState> states_of(const AccessibleNode& n) {
    std::vector<AccessibleState> out;
    // Printed trees say what a control does by its role, and what is not selected by no word.
    for (const auto& [state, name] : states)
        if (state != AccessibleState::Actionable && state != AccessibleState::Unselected && in_state(n, state))
            out.push_back(state);
    return out;
}

}  // namespace engine
