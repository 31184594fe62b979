/*
 * Turns a laid-out scene into a tree of accessible nodes, and searches or prints such a tree.
 * accessible_scene makes the window node and hands it to a Builder, which walks the objects depth
 * first, settles a role for each and either adds a node under the current parent or lets the
 * object's children join that parent directly. Names come from scene data or from label texts,
 * bounds from the layout. The layout must be computed before the walk, because an object without a
 * box is dropped with everything under it.
 */
#include "engine/Accessibility.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

using platform::AccessRole;
using platform::Object;

namespace {

const char* role_name(AccessibleRole r) {
    switch (r) {
        case AccessibleRole::Window:
            return "window";
        case AccessibleRole::Dialog:
            return "dialog";
        case AccessibleRole::Heading:
            return "heading";
        case AccessibleRole::Text:
            return "text";
        case AccessibleRole::Button:
            return "button";
        case AccessibleRole::Image:
            return "image";
        case AccessibleRole::ProgressBar:
            return "progress";
        case AccessibleRole::List:
            return "list";
    }
    return "text";
}

// The role an object takes: its own, or what its components make it.
AccessRole role_of(const Object& o) {
    // The order of the tests settles overlaps. A role set in scene data wins, so None there takes
    // away even a button's own node; a button that also has a label is a Button, not Text; names
    // alone make an Image. Default is never returned.
    const AccessRole r = o.access().role;
    if (r != AccessRole::Default) return r;
    if (o.button()) return AccessRole::Button;
    if (o.label() && !o.label()->text().empty()) return AccessRole::Text;
    if (!o.access().names.empty()) return AccessRole::Image;
    return AccessRole::None;
}

// The texts of the shown labels of a subtree, in order, joined.
void texts_under(const Object& o, std::string& out) {
    // A hidden object silences its whole subtree. An object's own label comes before its
    // children's, and the separator is added only once something has been collected: labels "Open"
    // and "Free" give "Open, Free".
    if (!o.active_self()) return;
    if (const platform::Label* l = o.label(); l && !l->text().empty()) out += (out.empty() ? "" : ", ") + l->text();
    for (const auto& c : o.children()) texts_under(*c, out);
}

// One walk over one scene. The layout and the language are held by reference, so a Builder must
// not outlive the arguments it was made from; accessible_scene uses it as a temporary within a
// single statement.
class Builder {
public:
    Builder(const Object& root, const Layout& layout, const std::string& language, std::uint64_t focused)
        : layout_(layout), drawn_(layout, root), language_(language), focused_(focused) {}

    void visit(const Object& o, AccessibleNode& parent) {
        if (!o.active_self()) return;
        const LayoutBox* box = layout_.box(o);
        if (!box) return;
        const AccessRole role = role_of(o);
        // What lies under a backdrop cannot be seen or tapped: it is left out, and whatever of its
        // children still shows is read in its place.
        if (role == AccessRole::None || drawn_.shielded(o)) {
            // The same parent is passed down, so the children take this object's place among its
            // siblings and reading order is kept.
            children(o, parent);
            return;
        }
        AccessibleNode node;
        node.id = accessible_id(o);
        node.bounds = accessible_bounds(layout_, box->rect);
        node.name = name_of(o);
        node.announced = o.access().announce;
        switch (role) {
            case AccessRole::Button:
                node.role = AccessibleRole::Button;
                node.focusable = true;
                node.focused = node.id == focused_;
                // Scene data can name a child whose being active means the button is selected. If
                // no such child is found, the node keeps its default.
                if (const std::string& when = o.access().selected_when; !when.empty())
                    if (const Object* c = o.find_child(when)) node.selected = c->active_self();
                // A button's captions and pictures are the button: nothing under it is read apart.
                parent.children.push_back(std::move(node));
                return;
            case AccessRole::Heading:
                node.role = AccessibleRole::Heading;
                break;
            case AccessRole::Text:
                node.role = AccessibleRole::Text;
                break;
            case AccessRole::Image:
                node.role = AccessibleRole::Image;
                break;
            case AccessRole::ProgressBar:
                node.role = AccessibleRole::ProgressBar;
                // Without an image there is no fill to read and percent stays unset, which differs
                // from 0. A fill of 0.375 gives 37.5, rounded to 38.
                if (const platform::Image* img = o.image())
                    node.percent = int(std::lround(double(img->fill_amount()) * 100));
                break;
            case AccessRole::List:
                node.role = AccessibleRole::List;
                break;
            case AccessRole::Dialog:
                node.role = AccessibleRole::Dialog;
                break;
            // role_of never gives Default and None was handled above; the labels only keep the
            // switch complete.
            case AccessRole::Default:
            case AccessRole::None:
                break;
        }
        // The children are gathered into the local node before it is moved into the parent. The
        // reference passed down therefore never points into a vector that a later push_back could
        // reallocate.
        children(o, node);
        parent.children.push_back(std::move(node));
    }

private:
    void children(const Object& o, AccessibleNode& into) {
        for (const auto& c : o.children()) visit(*c, into);
    }

    // Names from scene data come first, even for a button or label with text of its own. If the
    // language is missing, the first entry of the map is used rather than no name. Without scene
    // names, a button joins the shown texts under it, a label gives its own text, and anything
    // else stays unnamed.
    std::string name_of(const Object& o) const {
        const auto& names = o.access().names;
        if (!names.empty()) {
            auto it = names.find(language_);
            return it != names.end() ? it->second : names.begin()->second;
        }
        std::string out;
        if (o.button())
            texts_under(o, out);
        else if (o.label())
            out = o.label()->text();
        return out;
    }

    const Layout& layout_;
    const DrawOrder drawn_;
    const std::string& language_;
    std::uint64_t focused_;
};

// Writes one line for the node, then its children one level deeper. The empty string padded to
// twice the depth makes the indent, so depth 2 starts with four spaces. Each state brings its own
// leading space, as in: button "Open" [10,20 300x80] focusable focused. The percent test asks
// whether a value is present, so 0% is printed too.
void describe_node(const AccessibleNode& n, int depth, std::string& out) {
    std::string states;
    if (n.focusable) states += " focusable";
    if (n.focused) states += " focused";
    if (n.selected) states += " selected";
    if (!n.enabled) states += " disabled";
    if (n.percent) states += fmt::format(" {}%", *n.percent);
    out += fmt::format("{:{}}{} \"{}\" [{},{} {}x{}]{}\n", "", depth * 2, role_name(n.role), n.name, n.bounds.x,
                       n.bounds.y, n.bounds.w, n.bounds.h, states);
    for (const auto& c : n.children) describe_node(c, depth + 1, out);
}

}  // namespace

std::uint64_t accessible_id(const Object& o) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(&o)); }

AccessibleBounds accessible_bounds(const Layout& layout, const CanvasRect& r) { return layout.to_display(r); }

AccessibleNode accessible_scene(const Object& root, const Layout& layout, const std::string& language,
                                const std::string& app_name, std::uint64_t focused) {
    AccessibleNode window;
    window.role = AccessibleRole::Window;
    window.name = app_name;
    window.id = accessible_id(root);
    const ScreenShape& s = layout.input().screen;
    window.bounds = {s.x, s.y, s.width, s.height};
    Builder(root, layout, language, focused).visit(root, window);
    // The scene's root is the window itself.
    if (window.children.size() == 1 && window.children.front().id == window.id) {
        // Moved out first, because the assignment below replaces the vector that holds this node.
        AccessibleNode inner = std::move(window.children.front());
        window.children = std::move(inner.children);
    }
    return window;
}

// Searches depth first, a node before its children, and returns the first match. The pointer leads
// into the caller's tree and is good only while that tree is neither changed nor destroyed.
const AccessibleNode* find_accessible(const AccessibleNode& root, std::uint64_t id) {
    if (root.id == id) return &root;
    for (const auto& c : root.children)
        if (const AccessibleNode* n = find_accessible(c, id)) return n;
    return nullptr;
}

std::string describe(const AccessibleTree& tree) {
    std::string out;
    describe_node(tree.root, 0, out);
    return out;
}

}  // namespace engine
