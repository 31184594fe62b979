#include "engine/Announcer.h"

#include <algorithm>
#include <optional>

#include "engine/Accessibility.h"
#include "engine/KeyboardFocus.h"

namespace engine {

namespace {

// The first whole number a value's text reads ("Time left: 10 s", "40%"), if any.
std::optional<long> number_in(const std::string& text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto at = std::find_if(text.begin(), text.end(), digit);
    if (at == text.end()) return std::nullopt;
    long n = 0;
    for (auto it = at; it != text.end() && digit(*it) && n < 1'000'000'000; ++it) n = n * 10 + (*it - '0');
    return n;
}

// Whether a value that now reads differently has reached a mark: its end, or a number that is a
// multiple of `every` (every 5 s of a countdown, every 25 % of a bar).
bool at_mark(const AccessibleValue& before, const AccessibleValue& now, double every) {
    if (now.now == now.max && before.now != now.max) return true;
    const auto n = number_in(now.text);
    return every >= 1 && n && *n % long(every) == 0;
}

}  // namespace

std::vector<Announcement> Announcer::follow(const AccessibleTree& tree) {
    std::vector<Announcement> out;
    const AccessibleNode& screen = KeyboardFocus::screen_of(tree);
    const bool is_screen = screen.id != tree.root.id;
    if (is_screen && !screen.name.empty() && (screen.id != screen_ || screen.name != screen_name_))
        out.push_back({Announcement::Kind::Screen, join_names(screen.name, screen.description, tree.language),
                       Live::Polite, screen.id, screen.role});
    screen_ = is_screen ? screen.id : 0;
    screen_name_ = is_screen ? screen.name : std::string();
    std::map<std::uint64_t, Seen> now;
    live(tree.root, now, out);
    // What a modal dialog covers is out of the tree, not gone: a toast still showing when an ad
    // closes is not news.
    const bool covered = screen.role == AccessibleRole::Dialog && screen.modal;
    if (covered) {
        for (auto& [id, seen] : live_)
            if (!now.count(id)) covered_[id] = seen;
    } else {
        covered_.clear();
    }
    live_ = std::move(now);
    return out;
}

namespace {

// What a live node says: its name; for a radio group, the item chosen (the star), if any.
std::string said_by(const AccessibleNode& n) {
    if (n.role != AccessibleRole::RadioGroup) return n.name;
    for (const auto& c : n.children)
        if (c.role == AccessibleRole::RadioButton && c.selected) return c.name;
    return "";
}

}  // namespace

void Announcer::live(const AccessibleNode& n, std::map<std::uint64_t, Seen>& now,
                     std::vector<Announcement>& out) const {
    if (n.live != Live::Off) {
        const std::string name = said_by(n);
        now[n.id] = {name, n.value};
        const Seen* was = nullptr;
        if (auto it = live_.find(n.id); it != live_.end())
            was = &it->second;
        else if (auto c = covered_.find(n.id); c != covered_.end())
            was = &c->second;
        std::string text;
        if (!was) {
            // A value is spoken at its marks, not as it appears with its screen.
            if (!n.value) text = name;
        } else if (was->name != name) {
            text = name;
        } else if (n.value && was->value && n.value->text != was->value->text &&
                   at_mark(*was->value, *n.value, n.announce_every)) {
            text = n.value->text;
        }
        if (!text.empty()) out.push_back({Announcement::Kind::Live, text, n.live, n.id, n.role});
    }
    for (const auto& c : n.children) live(c, now, out);
}

}  // namespace engine
