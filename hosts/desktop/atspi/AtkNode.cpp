/*
 * Implements the accessible objects as GObject types derived from AtkObject, one type for each
 * combination of interfaces asked for. node_new() picks the type and attaches the shared context,
 * the caller fills in the NodeData, and ATK reads it back through the functions installed by the
 * class and interface init functions. The objects hold no logic of their own state: a null context
 * marks one as defunct, and an activation goes out through the context's callback. The type table
 * and the live count are unsynchronised, so everything must stay on one thread.
 */
#include "hosts/desktop/atspi/AtkNode.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hosts::desktop::atspi {

namespace {

// GObject casts between the instance and its parent type, so `parent` must come first. It
// allocates the instance as raw memory and runs no C++ constructors, hence the separately
// allocated NodeData.
struct NodeInstance {
    AtkObject parent;
    NodeData* data;
};

struct NodeClass {
    AtkObjectClass parent;
};

AtkObjectClass* base_class = nullptr;  // AtkObject's
// Counts only objects that have interfaces; node_new() and finalize() must apply the same test or
// the count drifts.
std::size_t live = 0;

NodeData& data_of(gpointer object) { return *reinterpret_cast<NodeInstance*>(object)->data; }

// GObject runs this for instances of the derived types too, so they register no init function and
// still have their NodeData before g_object_new() returns.
void instance_init(GTypeInstance* instance, gpointer) {
    reinterpret_cast<NodeInstance*>(instance)->data = new NodeData;
}

void finalize(GObject* object) {
    NodeData* data = &data_of(object);
    for (AtkObject* child : data->children) {
        // Someone else may still hold a reference to the child, which then outlives this object.
        // Its parent pointer is not a reference and would dangle if it were not cleared first.
        data_of(child).parent = nullptr;
        g_object_unref(child);
    }
    if (data->interfaces) --live;
    delete data;
    // The base finalizer goes last, since it tears down the object that the lines above still use.
    G_OBJECT_CLASS(base_class)->finalize(object);
}

gint get_n_children(AtkObject* object) { return gint(data_of(object).children.size()); }

AtkObject* ref_child(AtkObject* object, gint i) {
    const auto& children = data_of(object).children;
    if (i < 0 || std::size_t(i) >= children.size()) return nullptr;
    // The caller receives a reference of its own and must release it.
    return ATK_OBJECT(g_object_ref(children[std::size_t(i)]));
}

AtkObject* get_parent(AtkObject* object) { return data_of(object).parent; }

// Searches the parent's children, so the cost grows with their number. The answer is -1 without a
// parent or when the parent no longer lists the object.
gint get_index_in_parent(AtkObject* object) {
    AtkObject* parent = data_of(object).parent;
    if (!parent) return -1;
    const auto& siblings = data_of(parent).children;
    auto it = std::find(siblings.begin(), siblings.end(), object);
    return it == siblings.end() ? -1 : gint(it - siblings.begin());
}

AtkStateSet* ref_state_set(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    const NodeData& data = data_of(object);
    // A defunct object reports that state alone, because its node data no longer describes
    // anything in the tree. The application object, which has no interfaces, gets an empty set
    // below.
    if (!data.context) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    if (!data.interfaces) return set;
    // Hidden panels are not in the tree: whatever is in it is on screen.
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
    const engine::AccessibleNode& node = data.node;
    if (node.enabled) {
        atk_state_set_add_state(set, ATK_STATE_ENABLED);
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    }
    if (node.focusable) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    if (node.focused) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    if (node.selected) atk_state_set_add_state(set, ATK_STATE_SELECTED);
    if ((data.interfaces & Window) && data.context->placement.active) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
    return set;
}

// Names are in the app language, which need not be the process locale's.
const gchar* get_object_locale(AtkObject* object) {
    const NodeData& data = data_of(object);
    if (!data.context || data.context->language.empty()) return base_class->get_object_locale(object);
    // The text belongs to the context, so the pointer holds only until the language changes.
    return data.context->language.c_str();
}

void class_init(gpointer klass, gpointer) {
    // Runs for the base type only; the derived types inherit the filled-in class. If it ran for
    // them as well, base_class would become this file's own class and finalize() would call itself
    // without end.
    base_class = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = get_n_children;
    atk->ref_child = ref_child;
    atk->get_parent = get_parent;
    atk->get_index_in_parent = get_index_in_parent;
    atk->ref_state_set = ref_state_set;
    atk->get_object_locale = get_object_locale;
}

void get_extents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
    AtkRectangle r = node_extents(ATK_OBJECT(component), coords);
    // The caller may pass null for a value it does not want.
    if (x) *x = r.x;
    if (y) *y = r.y;
    if (w) *w = r.width;
    if (h) *h = r.height;
}

AtkLayer get_layer(AtkComponent* component) {
    return (data_of(component).interfaces & Window) ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void component_init(gpointer iface, gpointer) {
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = get_extents;
    component->get_layer = get_layer;
}

// A control's one action is what a tap does.
constexpr const char* click = "click";

gboolean do_action(AtkAction* action, gint i) {
    const NodeData& data = data_of(action);
    // FALSE tells the caller that nothing was invoked: an unknown index, a defunct object, a
    // disabled control or no handler set.
    if (i != 0 || !data.context || !data.node.enabled || !data.context->activate) return FALSE;
    data.context->activate(data.node.id);
    return TRUE;
}

gint get_n_actions(AtkAction*) { return 1; }

const gchar* action_name(AtkAction*, gint i) { return i == 0 ? click : nullptr; }

void action_init(gpointer iface, gpointer) {
    auto* action = static_cast<AtkActionIface*>(iface);
    action->do_action = do_action;
    action->get_n_actions = get_n_actions;
    action->get_name = action_name;
    action->get_localized_name = action_name;
}

// A progress bar without a known percentage reads as 0 and "0%". The text is newly allocated and
// becomes the caller's to free.
void get_value_and_text(AtkValue* value, gdouble* current, gchar** text) {
    int percent = data_of(value).node.percent.value_or(0);
    if (current) *current = percent;
    if (text) *text = g_strdup_printf("%d%%", percent);
}

AtkRange* get_range(AtkValue*) { return atk_range_new(0, 100, nullptr); }

void value_init(gpointer iface, gpointer) {
    auto* value = static_cast<AtkValueIface*>(iface);
    value->get_value_and_text = get_value_and_text;
    value->get_range = get_range;
}

// The static local registers the type once, as GObject refuses a second type of the same name.
GType base_type() {
    static const GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(NodeClass);
        info.class_init = class_init;
        info.instance_size = sizeof(NodeInstance);
        info.instance_init = instance_init;
        return g_type_register_static(ATK_TYPE_OBJECT, "ModShelfAccessible", &info, GTypeFlags(0));
    }();
    return type;
}

// Registered on first use, on the bridge thread.
GType type_for(unsigned interfaces) {
    static GType types[16] = {};
    // The four interface bits form the index, so a focusable button (Component and Action, 1 + 2)
    // uses slot 3 and is named "ModShelfAccessibleComponentAction". Slot 0 holds the base type
    // itself.
    GType& type = types[interfaces & 15];
    if (type) return type;
    if (!interfaces) return type = base_type();
    std::string name = "ModShelfAccessible";
    if (interfaces & Component) name += "Component";
    if (interfaces & Action) name += "Action";
    if (interfaces & Value) name += "Value";
    if (interfaces & Window) name += "Window";
    GTypeInfo info{};
    info.class_size = sizeof(NodeClass);
    info.instance_size = sizeof(NodeInstance);
    type = g_type_register_static(base_type(), name.c_str(), &info, GTypeFlags(0));
    // Interfaces are added straight after registration, before type_for() returns the type and an
    // instance can be made of it.
    auto add = [&](unsigned bit, GType iface, GInterfaceInitFunc init) {
        if (!(interfaces & bit)) return;
        const GInterfaceInfo info{init, nullptr, nullptr};
        g_type_add_interface_static(type, iface, &info);
    };
    add(Component, ATK_TYPE_COMPONENT, component_init);
    add(Action, ATK_TYPE_ACTION, action_init);
    add(Value, ATK_TYPE_VALUE, value_init);
    // No init function is needed, as this code overrides nothing in the window interface.
    add(Window, ATK_TYPE_WINDOW, nullptr);
    return type;
}

}  // namespace

// Parent, children and node stay at their defaults for the caller to fill in. With no interfaces
// the result is the application object, which live_nodes() leaves out.
AtkObject* node_new(unsigned interfaces, const NodeContext* context) {
    auto* object = ATK_OBJECT(g_object_new(type_for(interfaces), nullptr));
    NodeData& data = data_of(object);
    data.interfaces = interfaces;
    data.context = context;
    if (interfaces) ++live;
    return object;
}

NodeData& node_data(AtkObject* object) { return data_of(object); }

std::size_t live_nodes() { return live; }

// The bits add up: a focusable node with a percentage gets Component, Action and Value, 1 + 2 + 4
// = 7. A progress bar has Value even while its percentage is unknown.
unsigned node_interfaces(const engine::AccessibleNode& node) {
    unsigned interfaces = Component;
    if (node.focusable) interfaces |= Action;
    if (node.role == engine::AccessibleRole::ProgressBar || node.percent) interfaces |= Value;
    if (node.role == engine::AccessibleRole::Window) interfaces |= Window;
    return interfaces;
}

AtkRole atk_role(engine::AccessibleRole role) {
    switch (role) {
        case engine::AccessibleRole::Window:
            return ATK_ROLE_FRAME;
        case engine::AccessibleRole::Dialog:
            return ATK_ROLE_DIALOG;
        case engine::AccessibleRole::Heading:
            return ATK_ROLE_HEADING;
        case engine::AccessibleRole::Text:
            return ATK_ROLE_LABEL;
        case engine::AccessibleRole::Button:
            return ATK_ROLE_PUSH_BUTTON;
        case engine::AccessibleRole::Image:
            return ATK_ROLE_IMAGE;
        case engine::AccessibleRole::ProgressBar:
            return ATK_ROLE_PROGRESS_BAR;
        case engine::AccessibleRole::List:
            return ATK_ROLE_LIST;
    }
    // Reached only by a value outside the cases above.
    return ATK_ROLE_UNKNOWN;
}

AtkRectangle node_extents(AtkObject* object, AtkCoordType coords) {
    const NodeData& data = data_of(object);
    if (!data.context || !(data.interfaces & Component)) return {0, 0, 0, 0};
    const AccessiblePlacement& p = data.context->placement;
    // The window's own node ignores its bounds and covers the whole client area.
    AtkRectangle r{0, 0, p.window_w, p.window_h};
    if (!(data.interfaces & Window)) {
        // Edges are rounded, not sizes, so neighbours that touch on the app screen still touch.
        const engine::AccessibleBounds& b = data.node.bounds;
        // With screen_x 10 and scale 0.5, a node at x 5 and 5 wide runs from 13 (12.5 rounded) to
        // 15, a width of 2, and a neighbour at x 10 starts at 15. Rounding the width 2.5 to 3
        // would make them overlap.
        auto at_x = [&](int x) { return int(std::lround(p.screen_x + x * p.scale)); };
        auto at_y = [&](int y) { return int(std::lround(p.screen_y + y * p.scale)); };
        r = {at_x(b.x), at_y(b.y), at_x(b.x + b.w) - at_x(b.x), at_y(b.y + b.h) - at_y(b.y)};
    }
    if (coords == ATK_XY_WINDOW) return r;
    r.x += p.window_x;
    r.y += p.window_y;
    // Both rectangles are in desktop coordinates here, so their difference is the offset inside
    // the parent. The application object has no Component, so a window directly below it keeps its
    // desktop position.
    if (coords == ATK_XY_PARENT && data.parent && (data_of(data.parent).interfaces & Component)) {
        AtkRectangle outer = node_extents(data.parent, ATK_XY_SCREEN);
        r.x -= outer.x;
        r.y -= outer.y;
    }
    return r;
}

}  // namespace hosts::desktop::atspi
