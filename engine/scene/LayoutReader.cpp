/*
 * Reads the layout keys of a node into its object's rect. read_rect() runs each key through a
 * table of small readers, then checks the finished rect against itself and against the stack of
 * the parent, which therefore has to be read before its children. read_stack() fills the stack
 * that those later checks look at, and read_mirror() only translates a name, leaving the caller to
 * store it.
 */
#include "engine/scene/LayoutReader.h"

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Table.h"

namespace engine::scene {

using nlohmann::json;

namespace {

// One key of "rect": reads `v`, named `field` in messages, into the rect.
using RectKey = void (*)(const Place& at, const json& v, const std::string& field, platform::RectTransform& r);

// The keys "rect" may have, each with the range it takes. The lambdas capture nothing, so they
// convert to the plain function pointer RectKey. An entry sees only its own value; rules that join
// several fields belong after the loop in read_rect().
const std::map<std::string_view, RectKey> rect_keys = {
    {"anchor", [](auto& at, auto& v, auto& f, auto& r) { r.anchor_min = r.anchor_max = at.vec2(v, f); }},
    {"anchor_min", [](auto& at, auto& v, auto& f, auto& r) { r.anchor_min = at.vec2(v, f); }},
    {"anchor_max", [](auto& at, auto& v, auto& f, auto& r) { r.anchor_max = at.vec2(v, f); }},
    {"pivot", [](auto& at, auto& v, auto& f, auto& r) { r.pivot = at.vec2(v, f); }},
    {"size", [](auto& at, auto& v, auto& f, auto& r) { r.size = at.vec2(v, f); }},
    {"pos",
     [](auto& at, auto& v, auto& f, auto& r) {
         const auto p = at.vec2(v, f);
         // Positions in scene data are flat, so z is set to 0.
         r.local_position = {p.x, p.y, 0};
     }},
    {"margin", [](auto& at, auto& v, auto& f, auto& r) { r.margin = at.margins(v, f); }},
    {"flex", [](auto& at, auto& v, auto& f, auto& r) { r.flex = at.number(v, f, 0, scene_limits::coordinate); }},
    {"area",
     [](auto& at, auto& v, auto& f, auto& r) {
         // The type of `at` is deduced, so the compiler needs the word "template" to read
         // choice<...> as a template call.
         r.area = at.template choice<platform::Area>(
             v, f,
             {{"parent", platform::Area::Parent}, {"safe", platform::Area::Safe}, {"screen", platform::Area::Screen}});
     }},
    {"cell", [](auto& at, auto& v, auto& f, auto& r) { r.cell = at.number(v, f, 0, scene_limits::coordinate); }},
    {"cell_max",
     [](auto& at, auto& v, auto& f, auto& r) { r.cell_max = at.number(v, f, 0, scene_limits::coordinate); }},
    {"aspect", [](auto& at, auto& v, auto& f, auto& r) { r.aspect = at.number(v, f, 0, scene_limits::coordinate); }},
    {"order", [](auto& at, auto& v, auto& f, auto& r) { r.order = at.whole(v, f, -1000, 1000); }},
    {"overlays", [](auto& at, auto& v, auto& f, auto& r) { r.overlays = at.boolean(v, f); }},
    {"float", [](auto& at, auto& v, auto& f, auto& r) { r.floating = at.boolean(v, f); }},
    {"keep_clear", [](auto& at, auto& v, auto& f, auto& r) { r.keep_clear = at.boolean(v, f); }},
};

}  // namespace

void read_rect(const json& r, const Place& place, platform::Object& o) {
    if (!r.is_object()) place.fail("\"rect\" must be an object");
    auto& rect = o.rect();
    // Has to be tested on the JSON itself, since the rect no longer shows which key set an anchor.
    // The keys come sorted, so "anchor" would be applied first and then silently overwritten by
    // the other two.
    if (r.contains("anchor") && (r.contains("anchor_min") || r.contains("anchor_max")))
        place.fail("rect: \"anchor\" sets both anchors; give it or anchor_min and anchor_max, not both");
    for (auto it = r.begin(); it != r.end(); ++it) {
        const auto key = rect_keys.find(it.key());
        if (key == rect_keys.end()) place.fail(fmt::format("rect: unknown key \"{}\"", it.key()));
        // May fail inside the reader; the prefix makes the message say "rect.size", for example.
        key->second(place, *it, "rect." + it.key(), rect);
    }
    // A margin where the anchors meet would do nothing: most likely a missing anchor.
    if ((rect.margin.left != 0 || rect.margin.right != 0) && rect.anchor_min.x == rect.anchor_max.x)
        place.fail("rect.margin: left and right margins need anchor_min and anchor_max that differ in x");
    // The axes are judged apart. Anchors [0, 0] and [1, 0] differ in x and agree in y, so a left
    // margin of 10 is accepted and a top margin of 10 is refused.
    if ((rect.margin.top != 0 || rect.margin.bottom != 0) && rect.anchor_min.y == rect.anchor_max.y)
        place.fail("rect.margin: top and bottom margins need anchor_min and anchor_max that differ in y");
    // The root has no parent and counts as having no stack, so the keys below that need one are
    // refused on it.
    const platform::StackAxis parent_axis = o.parent() ? o.parent()->rect().stack.axis : platform::StackAxis::None;
    // A row or a column will do here, while "cell" and "overlays" below need a column. A flex of 0
    // asks for nothing and passes anywhere.
    if (rect.flex > 0 && parent_axis == platform::StackAxis::None)
        place.fail("rect.flex shares a stack's room: the parent has no \"stack\"");
    if (rect.floating && parent_axis == platform::StackAxis::None)
        place.fail("rect.float takes an object out of a stack: the parent has no \"stack\"");
    // The key table admits a cell up to the coordinate limit; the real bound of 1 is set here,
    // with a message that explains the unit. A cell of 0.25 is a quarter of the line.
    if (rect.cell > 1) place.fail(fmt::format("rect.cell is a share of a line, from 0 to 1, got {}", rect.cell));
    if (rect.overlays && parent_axis != platform::StackAxis::Column)
        place.fail("rect.overlays shares a column's line: the parent's stack is no column");
    // A cell of 0 counts as no cell, so it cannot carry a cell_max either.
    if (rect.cell_max > 0 && rect.cell <= 0) place.fail("rect.cell_max bounds a cell: give rect.cell too");
    if (rect.cell > 0 && parent_axis != platform::StackAxis::Column)
        place.fail("rect.cell shares a column's line: the parent's stack is no column");
}

void read_stack(const json& desc, const Place& place, platform::Object& o) {
    const Table t(desc, place, "stack");
    t.check_keys({"axis", "spacing", "padding", "align", "scroll", "safe"});
    auto& st = o.rect().stack;
    // The axis has no default. This check is also what allows the optional to be dereferenced on
    // the next line.
    if (!t.has("axis")) place.fail("stack needs an \"axis\": column or row");
    st.axis = *t.choice<platform::StackAxis>(
        "axis", {{"column", platform::StackAxis::Column}, {"row", platform::StackAxis::Row}});
    if (auto spacing = t.number("spacing", 0)) st.spacing = *spacing;
    if (auto padding = t.margins("padding")) st.padding = *padding;
    if (auto align = t.choice<platform::StackAlign>("align", {{"start", platform::StackAlign::Start},
                                                              {"centre", platform::StackAlign::Centre},
                                                              {"end", platform::StackAlign::End}}))
        st.align = *align;
    if (auto scroll = t.boolean("scroll")) {
        st.scroll = *scroll;
        // Needs the axis, which is why that is read first. On a row "scroll": false is accepted
        // and only true fails.
        if (st.scroll && st.axis != platform::StackAxis::Column) place.fail("stack.scroll: only a column scrolls");
    }
    if (auto safe = t.boolean("safe")) st.safe = *safe;
}

platform::Mirror read_mirror(const json& mirror, const Place& place) {
    return place.choice<platform::Mirror>(
        mirror, "mirror",
        {{"place", platform::Mirror::Place}, {"flip", platform::Mirror::Flip}, {"none", platform::Mirror::None}});
}

}  // namespace engine::scene
