/*
 * Presents the app's accessible nodes to ATK as GObjects whose answers are read from a NodeData
 * attached to each object. node_interfaces() picks the interfaces a node needs, and node_new()
 * creates an object of a GType registered for just that combination. ATK's calls then arrive at
 * the functions installed by the init functions, which look up the NodeData and translate it.
 * Nodes share a NodeContext for placement, language and the action callback; a node without one
 * answers as defunct. A parent owns references to its children, while a child points back without
 * owning.
 */
#include "hosts/desktop/atspi/AtkNode.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hosts::desktop::atspi {

namespace {

// GObject allocates this block and casts it to its parent type, so the AtkObject must stay the
// first member.
struct NodeInstance {
    AtkObject parent;
    // Held by pointer because GObject runs no C++ constructors or destructors; instance_init()
    // creates it and finalize() deletes it.
    NodeData* data;
};

// Adds nothing to the parent's class, but GType needs a class size that covers it.
struct NodeClass {
    AtkObjectClass parent;
};

// Set in class_init() and used to chain up, for finalizing and for the default locale.
AtkObjectClass* base_class = nullptr;  // AtkObject's
// Counts only objects made with some interface; node_new() and finalize() test the same condition,
// so `interfaces` must not switch between zero and nonzero during an object's life.
std::size_t live = 0;

// An unchecked cast: the object must be of a type made by type_for(), or the pointer read is
// garbage.
NodeData& data_of(gpointer object) { return *reinterpret_cast<NodeInstance*>(object)->data; }

void instance_init(GTypeInstance* instance, gpointer) {
    reinterpret_cast<NodeInstance*>(instance)->data = new NodeData;
}

// Runs when the last reference goes. A child may outlive its parent if someone else still holds a
// reference, so its back pointer is cleared before the parent's own reference is dropped.
void finalize(GObject* object) {
    NodeData* data = &data_of(object);
    for (AtkObject* child : data->children) {
        data_of(child).parent = nullptr;
        g_object_unref(child);
    }
    if (data->interfaces) --live;
    delete data;
    // Must come last: the parent class goes on to release the instance itself, and `data` has to
    // be deleted before that.
    G_OBJECT_CLASS(base_class)->finalize(object);
}

gint get_n_children(AtkObject* object) { return gint(data_of(object).children.size()); }

// The caller receives a reference of its own and must release it; an index out of range gives
// null.
AtkObject* ref_child(AtkObject* object, gint i) {
    const auto& children = data_of(object).children;
    if (i < 0 || std::size_t(i) >= children.size()) return nullptr;
    return ATK_OBJECT(g_object_ref(children[std::size_t(i)]));
}

// Borrowed, unlike the result of ref_child(): ATK callers do not release a parent.
AtkObject* get_parent(AtkObject* object) { return data_of(object).parent; }

// Searches the siblings each time, so the cost grows with their number. The answer is -1 without a
// parent, and also when the parent does not list this object.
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
    // A client may hold a reference after the node has lost its context; it is told only that the
    // object is defunct, and the stale node data is not consulted.
    if (!data.context) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    // An object made without interfaces carries no node states, so its set stays empty.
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
    if (node.role == engine::AccessibleRole::RadioButton) {
        // A radio button is checked; the star it stands for is lit (selected) too.
        atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
        if (node.selected) atk_state_set_add_state(set, ATK_STATE_CHECKED);
    }
    if (node.selected) atk_state_set_add_state(set, ATK_STATE_SELECTED);
    if (node.modal) atk_state_set_add_state(set, ATK_STATE_MODAL);
    if (node.busy) atk_state_set_add_state(set, ATK_STATE_BUSY);
    if (node.role == engine::AccessibleRole::ScrollBar) atk_state_set_add_state(set, ATK_STATE_VERTICAL);
    // Focus is read from the shared placement at the time of the call, so a change there needs no
    // update to the node.
    if ((data.interfaces & Window) && data.context->placement.active) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
    return set;
}

// Names are in the app language, which need not be the process locale's.
const gchar* get_object_locale(AtkObject* object) {
    const NodeData& data = data_of(object);
    // Without a context or a language, AtkObject's own answer is used.
    if (!data.context || data.context->language.empty()) return base_class->get_object_locale(object);
    return data.context->language.c_str();
}

// Appending to an empty list creates its head, so callers must keep the returned pointer. Name and
// value are GLib copies because ATK frees the set, strings included, with g_free.
AtkAttributeSet* add_attribute(AtkAttributeSet* set, const char* name, const std::string& value) {
    auto* a = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    a->name = g_strdup(name);
    a->value = g_strdup(value.c_str());
    return g_slist_append(set, a);
}

// Where an item is in its list, grid or radio group, and how a live node is spoken, as web
// content and toolkits say it.
AtkAttributeSet* get_attributes(AtkObject* object) {
    AtkAttributeSet* set = nullptr;
    const NodeData& data = data_of(object);
    if (!data.context) return set;
    const engine::AccessibleNode& node = data.node;
    if (node.item) {
        // Positions are spoken from 1 while index starts at 0: index 0 of 5 gives posinset 1 and
        // setsize 5.
        set = add_attribute(set, "posinset", std::to_string(node.item->index + 1));
        set = add_attribute(set, "setsize", std::to_string(node.item->count));
    }
    if (node.live != engine::Live::Off) {
        const std::string live = node.live == engine::Live::Assertive ? "assertive" : "polite";
        set = add_attribute(set, "live", live);
        set = add_attribute(set, "container-live", live);
        set = add_attribute(set, "atomic", "true");
    }
    if (node.value) set = add_attribute(set, "valuetext", node.value->text);
    return set;
}

// Runs for the base type only; derived types inherit the filled-in class. If they ran it too,
// base_class would become our own class and finalize() would call itself without end.
void class_init(gpointer klass, gpointer) {
    base_class = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = get_n_children;
    atk->ref_child = ref_child;
    atk->get_parent = get_parent;
    atk->get_index_in_parent = get_index_in_parent;
    atk->ref_state_set = ref_state_set;
    atk->get_object_locale = get_object_locale;
    atk->get_attributes = get_attributes;
}

void get_extents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
    AtkRectangle r = node_extents(ATK_OBJECT(component), coords);
    // ATK allows null for results the caller does not want.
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

// A control's first action is what a tap does; a view that scrolls has two more.
struct ActionRow {
    engine::AccessibleAction action;
    const char* name;
};
constexpr ActionRow click{engine::AccessibleAction::Activate, "click"};
constexpr ActionRow scrolls[] = {{engine::AccessibleAction::ScrollForward, "scroll forward"},
                                 {engine::AccessibleAction::ScrollBack, "scroll backward"}};

// The order here defines the action indices ATK uses, so the count, name and do functions all go
// through it. A view that is both actionable and scrollable has 0 click, 1 scroll forward and 2
// scroll backward; one that only scrolls has scroll forward at 0.
std::vector<ActionRow> actions_of(const engine::AccessibleNode& node) {
    std::vector<ActionRow> out;
    if (node.actionable) out.push_back(click);
    if (node.scrollable) out.insert(out.end(), std::begin(scrolls), std::end(scrolls));
    return out;
}

// TRUE means that the action was handed to the context's callback, not that it has taken effect.
// Defunct or disabled nodes, a missing callback and a bad index are refused with FALSE.
gboolean do_action(AtkAction* action, gint i) {
    const NodeData& data = data_of(action);
    if (!data.context || !data.node.enabled || !data.context->act) return FALSE;
    const auto rows = actions_of(data.node);
    if (i < 0 || std::size_t(i) >= rows.size()) return FALSE;
    data.context->act(data.node.id, rows[std::size_t(i)].action);
    return TRUE;
}

gint get_n_actions(AtkAction* action) { return gint(actions_of(data_of(action).node).size()); }

const gchar* action_name(AtkAction* action, gint i) {
    const auto rows = actions_of(data_of(action).node);
    // The names are string literals, so the pointer stays valid after `rows` is gone.
    return i >= 0 && std::size_t(i) < rows.size() ? rows[std::size_t(i)].name : nullptr;
}

void action_init(gpointer iface, gpointer) {
    auto* action = static_cast<AtkActionIface*>(iface);
    action->do_action = do_action;
    action->get_n_actions = get_n_actions;
    action->get_name = action_name;
    action->get_localized_name = action_name;
}

// The text is a fresh copy the caller frees. A node without a value gives 0 and an empty string,
// which lies within the default range of get_range().
void get_value_and_text(AtkValue* value, gdouble* current, gchar** text) {
    const auto& v = data_of(value).node.value;
    if (current) *current = v ? v->now : 0;
    if (text) *text = g_strdup(v ? v->text.c_str() : "");
}

AtkRange* get_range(AtkValue* value) {
    const auto& v = data_of(value).node.value;
    // The caller owns the new range; 0 to 100 stands in when the node has no value.
    return atk_range_new(v ? v->min : 0, v ? v->max : 100, nullptr);
}

void value_init(gpointer iface, gpointer) {
    auto* value = static_cast<AtkValueIface*>(iface);
    value->get_value_and_text = get_value_and_text;
    value->get_range = get_range;
}

// A name's text, in characters, with the language of each run: ATK counts characters, the
// runs count bytes of UTF-8.
glong characters(const std::string& s, std::size_t bytes) {
    // The byte count is clamped so that a run ending beyond the name cannot lead past its end. In
    // \"é!\", which is three bytes, 2 bytes count as 1 character and 3 bytes as 2.
    return g_utf8_strlen(s.c_str(), gssize(std::min(bytes, s.size())));
}

gchar* get_text(AtkText* text, gint start, gint end) {
    const std::string& name = data_of(text).node.name;
    const glong count = characters(name, name.size());
    // A negative end means the end of the text, and one too large is cut to it. A start that is
    // negative or beyond the end gives an empty string, allocated like the normal result because
    // the caller frees either.
    if (end < 0 || end > count) end = gint(count);
    if (start < 0 || start > end) return g_strdup("");
    return g_utf8_substring(name.c_str(), start, end);
}

gint get_character_count(AtkText* text) {
    const std::string& name = data_of(text).node.name;
    return gint(characters(name, name.size()));
}

gunichar get_character_at_offset(AtkText* text, gint offset) {
    const std::string& name = data_of(text).node.name;
    // The offset just past the last character is out of range too and gives 0.
    if (offset < 0 || offset >= gint(characters(name, name.size()))) return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(name.c_str(), offset));
}

// There is no caret in these texts, which -1 tells ATK.
gint get_caret_offset(AtkText*) { return -1; }

// Finds the stretch around `offset` that has one language: either the run containing it, or the
// gap between the nearest runs, spoken in the context's language. With 10 characters and runs at
// 2-4 and 7-9, offset 3 gives 2 to 4 and offset 5 gives 4 to 7.
AtkAttributeSet* get_run_attributes(AtkText* text, gint offset, gint* start, gint* end) {
    const NodeData& data = data_of(text);
    const std::string& name = data.node.name;
    const gint count = gint(characters(name, name.size()));
    std::string language = data.context ? data.context->language : "";
    gint from = 0, to = count;
    for (const engine::LanguageRun& run : data.node.runs) {
        const gint b = gint(characters(name, run.begin)), e = gint(characters(name, run.end));
        if (offset >= b && offset < e) {
            language = run.language;
            from = b;
            to = e;
            break;
        }
        // Runs before the offset push the gap's start forward and runs after it pull its end back,
        // so the runs need not be sorted.
        if (e <= offset) from = std::max(from, e);
        if (b > offset) to = std::min(to, b);
    }
    if (start) *start = from;
    if (end) *end = to;
    return add_attribute(nullptr, "language", language);
}

AtkAttributeSet* get_default_attributes(AtkText* text) {
    const NodeData& data = data_of(text);
    return add_attribute(nullptr, "language", data.context ? data.context->language : "");
}

void text_init(gpointer iface, gpointer) {
    auto* t = static_cast<AtkTextIface*>(iface);
    t->get_text = get_text;
    t->get_character_count = get_character_count;
    t->get_character_at_offset = get_character_at_offset;
    t->get_caret_offset = get_caret_offset;
    t->get_run_attributes = get_run_attributes;
    t->get_default_attributes = get_default_attributes;
}

// A grid's cells by row and column: its children that are items.
AtkObject* cell_at(AtkObject* table, gint row, gint column) {
    // A linear search that takes the first match; children that are not items are passed over, and
    // an empty place gives null. The result is borrowed, so ref_at() adds the reference its caller
    // expects.
    for (AtkObject* child : data_of(table).children) {
        const auto& item = data_of(child).node.item;
        if (item && item->row == row && item->column == column) return child;
    }
    return nullptr;
}

AtkObject* ref_at(AtkTable* table, gint row, gint column) {
    AtkObject* cell = cell_at(ATK_OBJECT(table), row, column);
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

gint get_n_rows(AtkTable* table) {
    const auto& c = data_of(table).node.collection;
    return c ? c->rows : 0;
}

gint get_n_columns(AtkTable* table) {
    const auto& c = data_of(table).node.collection;
    return c ? c->columns : 0;
}

gint get_index_at(AtkTable* table, gint row, gint column) {
    AtkObject* cell = cell_at(ATK_OBJECT(table), row, column);
    // The index counts all of the grid's children, not row times columns plus column, so it agrees
    // with ref_child() and item_at_index() even when some children are not items.
    return cell ? get_index_in_parent(cell) : -1;
}

// The place in the grid of its child at `index`, if that is an item.
const engine::AccessibleItem* item_at_index(AtkTable* table, gint index) {
    const auto& children = data_of(table).children;
    if (index < 0 || std::size_t(index) >= children.size()) return nullptr;
    const auto& item = data_of(children[std::size_t(index)]).node.item;
    // Points into the child's own data, so it must be used before that node changes or goes.
    return item ? &*item : nullptr;
}

gint get_row_at_index(AtkTable* table, gint index) {
    const auto* item = item_at_index(table, index);
    return item ? item->row : -1;
}

gint get_column_at_index(AtkTable* table, gint index) {
    const auto* item = item_at_index(table, index);
    return item ? item->column : -1;
}

// Each cell covers one row and one column, whatever the position asked about.
gint span_of_one(AtkTable*, gint, gint) { return 1; }

void table_init(gpointer iface, gpointer) {
    auto* t = static_cast<AtkTableIface*>(iface);
    t->ref_at = ref_at;
    t->get_n_rows = get_n_rows;
    t->get_n_columns = get_n_columns;
    t->get_index_at = get_index_at;
    t->get_row_at_index = get_row_at_index;
    t->get_column_at_index = get_column_at_index;
    t->get_row_extent_at = span_of_one;
    t->get_column_extent_at = span_of_one;
}

gboolean get_cell_position(AtkTableCell* cell, gint* row, gint* column) {
    const auto& item = data_of(cell).node.item;
    if (!item) return FALSE;
    if (row) *row = item->row;
    if (column) *column = item->column;
    return TRUE;
}

gint one_cell(AtkTableCell*) { return 1; }

gboolean get_row_column_span(AtkTableCell* cell, gint* row, gint* column, gint* row_span, gint* column_span) {
    // The spans are filled in even when the position is unknown and the call returns FALSE.
    if (row_span) *row_span = 1;
    if (column_span) *column_span = 1;
    return get_cell_position(cell, row, column);
}

AtkObject* get_table(AtkTableCell* cell) {
    // The direct parent is taken as the table without checking its role, so grid cells must be
    // immediate children of their grid.
    AtkObject* parent = data_of(cell).parent;
    return parent ? ATK_OBJECT(g_object_ref(parent)) : nullptr;
}

void table_cell_init(gpointer iface, gpointer) {
    auto* t = static_cast<AtkTableCellIface*>(iface);
    t->get_position = get_cell_position;
    t->get_row_column_span = get_row_column_span;
    t->get_column_span = one_cell;
    t->get_row_span = one_cell;
    t->get_table = get_table;
}

GType base_type() {
    // GType names can be registered only once per process; the static keeps later calls from
    // trying again.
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
    // GObject ties interfaces to a type, not to an instance, so each combination of bits in use
    // gets its own type, cached here under its mask. The table has no lock and relies on
    // single-threaded use.
    static GType types[128] = {};
    GType& type = types[interfaces & 127];
    if (type) return type;
    if (!interfaces) return type = base_type();
    // The name must differ for each combination: Component with Action gives
    // ModShelfAccessibleComponentAction.
    std::string name = "ModShelfAccessible";
    if (interfaces & Component) name += "Component";
    if (interfaces & Action) name += "Action";
    if (interfaces & Value) name += "Value";
    if (interfaces & Window) name += "Window";
    if (interfaces & Text) name += "Text";
    if (interfaces & Table) name += "Table";
    if (interfaces & TableCell) name += "TableCell";
    GTypeInfo info{};
    info.class_size = sizeof(NodeClass);
    info.instance_size = sizeof(NodeInstance);
    // Deriving from the base type brings its instance setup, finalize and AtkObject functions
    // along, so this GTypeInfo needs no init functions.
    type = g_type_register_static(base_type(), name.c_str(), &info, GTypeFlags(0));
    // Interfaces are added right after registration, before an instance of the type can exist.
    // GLib copies the info, so a local one is enough.
    auto add = [&](unsigned bit, GType iface, GInterfaceInitFunc init) {
        if (!(interfaces & bit)) return;
        const GInterfaceInfo info{init, nullptr, nullptr};
        g_type_add_interface_static(type, iface, &info);
    };
    add(Component, ATK_TYPE_COMPONENT, component_init);
    add(Action, ATK_TYPE_ACTION, action_init);
    add(Value, ATK_TYPE_VALUE, value_init);
    add(Window, ATK_TYPE_WINDOW, nullptr);
    add(Text, ATK_TYPE_TEXT, text_init);
    add(Table, ATK_TYPE_TABLE, table_init);
    add(TableCell, ATK_TYPE_TABLE_CELL, table_cell_init);
    return type;
}

}  // namespace

// The caller owns the returned reference. The context is kept as a bare pointer, so it must
// outlive the object or be cleared in its data first. Node, parent and children start empty and
// are filled in through node_data().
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

// An object's interfaces are fixed when it is created, so if a changed node gives a different mask
// here, its existing object cannot take on the new set.
unsigned node_interfaces(const engine::AccessibleNode& node) {
    using R = engine::AccessibleRole;
    unsigned interfaces = Component;
    if (node.actionable || node.scrollable) interfaces |= Action;
    // Progress and scroll bars offer Value even when the node holds none; get_value_and_text() and
    // get_range() then give their defaults.
    if (node.role == R::ProgressBar || node.role == R::ScrollBar || node.value) interfaces |= Value;
    if (node.role == R::Window) interfaces |= Window;
    // Text is offered only for names with language runs, which is what get_run_attributes()
    // reports; other names are read through the object's name alone.
    if (!node.runs.empty()) interfaces |= Text;
    if (node.role == R::Grid) interfaces |= Table;
    if (node.role == R::GridCell) interfaces |= TableCell;
    return interfaces;
}

AtkRole atk_role(engine::AccessibleRole role) {
    using R = engine::AccessibleRole;
    switch (role) {
        case R::Window:
            return ATK_ROLE_FRAME;
        case R::Pane:
            return ATK_ROLE_PANEL;
        case R::Dialog:
            return ATK_ROLE_DIALOG;
        case R::Heading:
            return ATK_ROLE_HEADING;
        case R::Text:
            return ATK_ROLE_LABEL;
        case R::Button:
            return ATK_ROLE_PUSH_BUTTON;
        case R::Link:
            return ATK_ROLE_LINK;
        case R::Image:
            return ATK_ROLE_IMAGE;
        case R::ProgressBar:
            return ATK_ROLE_PROGRESS_BAR;
        case R::List:
            return ATK_ROLE_LIST;
        case R::ListItem:
            return ATK_ROLE_LIST_ITEM;
        case R::Grid:
            return ATK_ROLE_TABLE;
        case R::GridCell:
            return ATK_ROLE_TABLE_CELL;
        case R::RadioGroup:
            return ATK_ROLE_PANEL;
        case R::RadioButton:
            return ATK_ROLE_RADIO_BUTTON;
        case R::ScrollBar:
            return ATK_ROLE_SCROLL_BAR;
        case R::Notification:
            return ATK_ROLE_NOTIFICATION;
    }
    // Reached only by a value outside the cases above.
    return ATK_ROLE_UNKNOWN;
}

// Bounds are first worked out relative to the window, then moved to the desktop, then made
// relative to the parent if asked. A window node ignores its own bounds and covers the whole
// client area.
AtkRectangle node_extents(AtkObject* object, AtkCoordType coords) {
    const NodeData& data = data_of(object);
    if (!data.context || !(data.interfaces & Component)) return {0, 0, 0, 0};
    const AccessiblePlacement& p = data.context->placement;
    AtkRectangle r{0, 0, p.window_w, p.window_h};
    if (!(data.interfaces & Window)) {
        // Edges are rounded, not sizes, so neighbours that touch on the app screen still touch.
        const engine::AccessibleBounds& b = data.node.bounds;
        auto at_x = [&](int x) { return int(std::lround(p.screen_x + x * p.scale)); };
        auto at_y = [&](int y) { return int(std::lround(p.screen_y + y * p.scale)); };
        // With scale 0.5 and origin 0, neighbours at 0 and 3, each 3 wide, become 0 to 2 and 2 to
        // 3. Rounding the widths instead would make both 2 and push the second one's end to 4.
        r = {at_x(b.x), at_y(b.y), at_x(b.x + b.w) - at_x(b.x), at_y(b.y + b.h) - at_y(b.y)};
    }
    if (coords == ATK_XY_WINDOW) return r;
    r.x += p.window_x;
    r.y += p.window_y;
    // Both rectangles are in desktop coordinates when subtracted. The inner call asks for screen
    // coordinates, so it does not recurse further. Without a parent that has extents, the desktop
    // position is returned as it is.
    if (coords == ATK_XY_PARENT && data.parent && (data_of(data.parent).interfaces & Component)) {
        AtkRectangle outer = node_extents(data.parent, ATK_XY_SCREEN);
        r.x -= outer.x;
        r.y -= outer.y;
    }
    return r;
}

}  // namespace hosts::desktop::atspi
