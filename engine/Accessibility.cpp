#include "engine/Accessibility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/AccessibleNames.h"
#include "engine/ObjectPath.h"

namespace engine {

using platform::AccessRole;
using platform::Object;

namespace {

// The role an object takes: its own, or what its components make it.
AccessRole role_of(const Object& o) {
    const AccessRole r = o.access().role;
    if (r != AccessRole::Default) return r;
    if (o.button()) return AccessRole::Button;
    if (o.label() && !o.label()->text().empty()) return AccessRole::Text;
    if (!o.access().names.empty()) return AccessRole::Image;
    return AccessRole::None;
}

// Children in reading order: a stack's in the order it places them, by their order and then as
// listed; the others as listed.
std::vector<const Object*> reading_order(const Object& o) {
    std::vector<const Object*> out;
    for (const auto& c : o.children()) out.push_back(c.get());
    if (o.rect().stack.axis != platform::StackAxis::None)
        std::stable_sort(out.begin(), out.end(),
                         [](const Object* a, const Object* b) { return a->rect().order < b->rect().order; });
    return out;
}

// A text and the language it is written in.
struct Piece {
    std::string text;
    std::string language;
};

const std::string& language_of(const Object& o, const std::string& inherited) {
    return o.access().language.empty() ? inherited : o.access().language;
}

// The texts of the shown labels of a subtree, in reading order.
void texts_under(const Object& o, const std::string& language, std::vector<Piece>& out) {
    if (!o.active_self()) return;
    const std::string& here = language_of(o, language);
    if (const platform::Label* l = o.label(); l && !l->text().empty()) out.push_back({l->text(), here});
    for (const Object* c : reading_order(o)) texts_under(*c, here, out);
}

const std::string& localized(const std::map<std::string, std::string>& texts, const std::string& language) {
    auto it = texts.find(language);
    return it != texts.end() ? it->second : texts.begin()->second;
}

int percent_of(const Object& bar) {
    const platform::Image* img = bar.image();
    return img ? int(std::lround(double(img->fill_amount()) * 100)) : 0;
}

// The first shown heading under an object, in reading order.
const Object* first_heading(const Object& o) {
    for (const Object* c : reading_order(o)) {
        if (!c->active_self()) continue;
        if (c->access().role == AccessRole::Heading) return c;
        if (const Object* h = first_heading(*c)) return h;
    }
    return nullptr;
}

// The language the texts of `heading` under `top` are written in.
std::string heading_language(const Object& top, const Object& heading, const std::string& language) {
    for (const Object* o = &heading; o && o != &top; o = o->parent())
        if (!o->access().language.empty()) return o->access().language;
    return language;
}

bool is_latin_letter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// One code point of UTF-8 text from `i`, which moves past it.
char32_t next_code_point(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length && i + std::size_t(k) < s.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
    i += std::size_t(length);
    return c;
}

class Builder {
public:
    Builder(const Object& root, const Layout& layout, const std::string& language, std::uint64_t focused)
        : layout_(layout), drawn_(layout, root), language_(language), focused_(focused) {}

    void visit(const Object& o, AccessibleNode& parent, const std::string& language) {
        if (!o.active_self()) return;
        const LayoutBox* box = layout_.box(o);
        if (!box) return;
        const std::string& here = language_of(o, language);
        const AccessRole role = role_of(o);
        // What lies under a backdrop cannot be seen or tapped: it is left out, and whatever of its
        // children still shows is read in its place.
        if (role == AccessRole::None || drawn_.shielded(o)) {
            children(o, parent, here);
            return;
        }
        const platform::Access& access = o.access();
        AccessibleNode node;
        node.id = accessible_id(o);
        node.bounds = accessible_bounds(layout_, box->rect);
        node.focused = node.id == focused_;
        node.back = access.back;
        node.busy = access.busy;  // and a control while its progress bar runs, below
        node.live = access.live == platform::AccessLive::Assertive ? Live::Assertive
                    : access.live == platform::AccessLive::Polite  ? Live::Polite
                                                                   : Live::Off;
        name(o, here, node);
        switch (role) {
            case AccessRole::Button:
            case AccessRole::Link:
                node.role = role == AccessRole::Link ? AccessibleRole::Link : AccessibleRole::Button;
                node.focusable = node.actionable = true;
                if (!access.selected_when.empty())
                    if (const Object* c = o.find_child(access.selected_when)) node.selected = c->active_self();
                if (const Object* bar = access.busy_while; bar && bar->active_in_hierarchy()) {
                    const int p = percent_of(*bar);
                    node.busy = p >= 1 && p <= 99;
                }
                // A button's captions and pictures are the button: nothing under it is read apart.
                parent.children.push_back(std::move(node));
                return;
            case AccessRole::ProgressBar: {
                node.role = AccessibleRole::ProgressBar;
                const int p = percent_of(o);
                std::string text =
                    p >= 100 && !access.done.empty() ? localized(access.done, language_) : fmt::format("{}%", p);
                // A countdown reads its seconds, while it shows them.
                if (const Object* from = access.value.from; from && from->active_in_hierarchy())
                    if (const std::string& shown = from->label()->text(); !shown.empty()) {
                        text = localized(access.value.text, language_);
                        text.replace(text.find("{}"), 2, shown);
                    }
                node.value = AccessibleValue{0, 100, double(p), text};
                node.announce_every = access.value.every;
                break;
            }
            case AccessRole::ScrollBar:
                node.role = AccessibleRole::ScrollBar;
                node.focusable = node.scrollable = true;
                node.value = scroll_value(o);
                break;
            case AccessRole::Notification:
                node.role = AccessibleRole::Notification;
                if (node.live == Live::Off) node.live = Live::Polite;
                break;
            case AccessRole::Dialog:
                node.role = AccessibleRole::Dialog;
                node.modal = true;
                node.description = description(o, here);
                break;
            case AccessRole::Pane:
                node.role = AccessibleRole::Pane;
                if (const ScrollState* s = layout_.scroll(o); s && s->content > s->viewport + 0.5f)
                    node.scrollable = true;
                break;
            case AccessRole::Heading:
                node.role = AccessibleRole::Heading;
                break;
            case AccessRole::Text:
                node.role = AccessibleRole::Text;
                break;
            case AccessRole::Image:
                node.role = AccessibleRole::Image;
                break;
            case AccessRole::List:
                node.role = AccessibleRole::List;
                break;
            case AccessRole::Grid:
                node.role = AccessibleRole::Grid;
                break;
            case AccessRole::RadioGroup:
                node.role = AccessibleRole::RadioGroup;
                break;
            case AccessRole::Default:
            case AccessRole::None:
                break;
        }
        children(o, node, here);
        // A dialog without a name of its own is named by its title.
        if (node.role == AccessibleRole::Dialog && node.name.empty())
            if (const Object* h = first_heading(o)) name(*h, heading_language(o, *h, here), node);
        // A screen is named by its title, also while a dialog covers it, and what it says of
        // where the player is (a guide's step).
        if (node.role == AccessibleRole::Pane) {
            if (node.name.empty())
                if (const Object* h = first_heading(o)) name(*h, heading_language(o, *h, here), node);
            node.name = join_names(node.name, description(o, here), language_);
        }
        if (node.role == AccessibleRole::List || node.role == AccessibleRole::Grid ||
            node.role == AccessibleRole::RadioGroup)
            make_items(node);
        parent.children.push_back(std::move(node));
    }

private:
    void children(const Object& o, AccessibleNode& into, const std::string& language) {
        for (const Object* c : reading_order(o)) visit(*c, into, language);
    }

    // Its name from scene data, else from the texts under a button, else its label's text.
    void name(const Object& o, const std::string& language, AccessibleNode& node) const {
        std::vector<Piece> pieces;
        if (!o.access().names.empty())
            pieces.push_back({localized(o.access().names, language_), language_});
        else if (o.button())
            texts_under(o, language, pieces);
        else if (o.label() && !o.label()->text().empty())
            pieces.push_back({o.label()->text(), language});
        for (const Piece& p : pieces) {
            if (!node.name.empty()) node.name += language_ == "ar" ? "\u060C " : ", ";
            const std::size_t begin = node.name.size();
            node.name += p.text;
            if (p.language != language_) {
                node.runs.push_back({begin, node.name.size(), p.language});
                continue;
            }
            for (LanguageRun run : latin_runs(p.text, language_)) {
                run.begin += begin;
                run.end += begin;
                node.runs.push_back(std::move(run));
            }
        }
    }

    // The texts of what describes a dialog or a screen.
    std::string description(const Object& o, const std::string& language) const {
        std::vector<Piece> pieces;
        for (const std::string& path : o.access().described_by)
            if (const Object* d = find_below(o, path)) texts_under(*d, language, pieces);
        std::string out;
        for (const auto& p : pieces) out = join_names(out, p.text, language_);
        return out;
    }

    // Where the track of a view that scrolls by drags is, between its start and its end.
    static std::optional<AccessibleValue> scroll_value(const Object& o) {
        const platform::AccessScroll& s = o.access().scroll;
        const Object* taker = &o;
        while (taker && taker->scripts().empty()) taker = taker->parent();
        const Object* track = taker && !s.track.empty() ? taker->find_child(s.track) : nullptr;
        if (!track || s.from == s.to) return std::nullopt;
        const double at = (double(track->local_position().y) - s.from) / (double(s.to) - s.from);
        const int p = int(std::lround(std::clamp(at, 0.0, 1.0) * 100));
        return AccessibleValue{0, 100, double(p), fmt::format("{}%", p)};
    }

    // The controls of a list, grid or radio group are its items. A grid's rows are its items'
    // lines on screen; a radio group's chosen item is the last one lit.
    static void make_items(AccessibleNode& node) {
        std::vector<AccessibleNode*> items;
        for (auto& c : node.children)
            if (c.actionable) items.push_back(&c);
        const int count = int(items.size());
        int row = -1, column = 0, columns = 1, chosen = -1;
        for (int i = 0; i < count; ++i) {
            AccessibleNode& item = *items[std::size_t(i)];
            switch (node.role) {
                case AccessibleRole::List:
                    item.role = AccessibleRole::ListItem;
                    item.item = AccessibleItem{i, 0, i, count};
                    break;
                case AccessibleRole::Grid: {
                    const AccessibleNode* before = i > 0 ? items[std::size_t(i) - 1] : nullptr;
                    if (!before || item.bounds.y >= before->bounds.y + before->bounds.h / 2) {
                        ++row;
                        column = 0;
                    }
                    item.role = AccessibleRole::GridCell;
                    item.item = AccessibleItem{row, column, i, count};
                    columns = std::max(columns, ++column);
                    break;
                }
                case AccessibleRole::RadioGroup:
                    item.role = AccessibleRole::RadioButton;
                    item.item = AccessibleItem{0, i, i, count};
                    if (item.selected) chosen = i;
                    break;
                default:
                    break;
            }
        }
        if (node.role == AccessibleRole::RadioGroup)
            for (int i = 0; i < count; ++i) items[std::size_t(i)]->selected = i == chosen;
        else
            node.collection = AccessibleCollection{node.role == AccessibleRole::Grid ? row + 1 : count,
                                                   node.role == AccessibleRole::Grid ? columns : 1};
    }

    const Layout& layout_;
    const DrawOrder drawn_;
    const std::string& language_;
    std::uint64_t focused_;
};

void describe_node(const AccessibleNode& n, int depth, std::string& out) {
    std::string more;
    if (!n.description.empty()) more += fmt::format(" description \"{}\"", n.description);
    if (n.value) more += fmt::format(" value \"{}\"", n.value->text);
    if (n.collection) more += fmt::format(" {}x{}", n.collection->rows, n.collection->columns);
    if (n.item) {
        more += fmt::format(" {} of {}", n.item->index + 1, n.item->count);
        if (n.role == AccessibleRole::GridCell)
            more += fmt::format(" (row {} column {})", n.item->row + 1, n.item->column + 1);
    }
    for (const auto& r : n.runs) more += fmt::format(" [{}: {}]", r.language, n.name.substr(r.begin, r.end - r.begin));
    for (AccessibleState s : states_of(n)) more += fmt::format(" {}", state_name(s));
    out += fmt::format("{:{}}{} \"{}\" [{},{} {}x{}]{}\n", "", depth * 2, role_name(n.role), n.name, n.bounds.x,
                       n.bounds.y, n.bounds.w, n.bounds.h, more);
    for (const auto& c : n.children) describe_node(c, depth + 1, out);
}

}  // namespace

// The path of the object from its scene's root, hashed (FNV-1a): the same control keeps its id
// when its scene is loaded again, so the focus it had comes back to it. Bit 62 set and the top
// bit clear keep them apart from the window's id and the small ids hosts give their own nodes.
std::uint64_t accessible_id(const Object& o) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : o.path()) h = (h ^ c) * 1099511628211ull;
    return (h >> 2) | (std::uint64_t(1) << 62);
}

AccessibleBounds accessible_bounds(const Layout& layout, const CanvasRect& r) { return layout.to_display(r); }

AccessibleNode accessible_scene(const Object& root, const Layout& layout, const std::string& language,
                                const std::string& app_name, std::uint64_t focused) {
    AccessibleNode window;
    window.role = AccessibleRole::Window;
    window.name = app_name;
    window.id = window_node_id;
    const ScreenShape& s = layout.input().screen;
    window.bounds = {s.x, s.y, s.width, s.height};
    Builder(root, layout, language, focused).visit(root, window, language);
    // The scene's root is the window itself, unless it is a screen of its own.
    if (window.children.size() == 1 && window.children.front().id == accessible_id(root) &&
        window.children.front().role != AccessibleRole::Pane) {
        AccessibleNode inner = std::move(window.children.front());
        window.children = std::move(inner.children);
    }
    return window;
}

const AccessibleNode* find_accessible(const AccessibleNode& root, std::uint64_t id) {
    if (root.id == id) return &root;
    for (const auto& c : root.children)
        if (const AccessibleNode* n = find_accessible(c, id)) return n;
    return nullptr;
}

AccessibleNode* find_accessible(AccessibleNode& root, std::uint64_t id) {
    return const_cast<AccessibleNode*>(find_accessible(static_cast<const AccessibleNode&>(root), id));
}

std::string join_names(const std::string& a, const std::string& b, const std::string& language) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + (language == "ar" ? "\u060C " : ", ") + b;
}

std::vector<LanguageRun> latin_runs(const std::string& name, const std::string& language) {
    std::vector<LanguageRun> out;
    if (language != "ar" && language != "ru") return out;
    constexpr std::size_t none = std::string::npos;
    std::size_t begin = none, end = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t at = i;
        const char32_t c = next_code_point(name, i);
        if (is_latin_letter(c)) {
            if (begin == none) begin = at;
            end = i;
        } else if (begin != none && !(c == ' ' || c == '-' || c == '\'' || (c >= '0' && c <= '9'))) {
            // A run goes on over spaces, hyphens and digits between Latin words, and ends at
            // anything else, or at the last Latin letter.
            out.push_back({begin, end, "en"});
            begin = none;
        }
    }
    if (begin != none) out.push_back({begin, end, "en"});
    return out;
}

std::string describe(const AccessibleTree& tree) {
    std::string out;
    describe_node(tree.root, 0, out);
    return out;
}

}  // namespace engine
