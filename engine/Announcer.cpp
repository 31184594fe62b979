#include "engine/Announcer.h"

#include <cmath>

#include "engine/Accessibility.h"
#include "engine/KeyboardFocus.h"

namespace engine {

namespace {

// Whether a value passed a mark on its way from `before` to `now`: a multiple of `every`, or
// its end.
bool passed_mark(const AccessibleValue& before, const AccessibleValue& now, double every) {
    if (now.now == now.max && before.now != now.max) return true;
    return every > 0 && std::floor(before.now / every) != std::floor(now.now / every);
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
    live_ = std::move(now);
    return out;
}

void Announcer::live(const AccessibleNode& n, std::map<std::uint64_t, Seen>& now,
                     std::vector<Announcement>& out) const {
    if (n.live != Live::Off) {
        now[n.id] = {n.name, n.value};
        const auto was = live_.find(n.id);
        std::string text;
        // A value is spoken at its marks, not as it appears with its screen.
        if (was == live_.end() ? !n.value : was->second.name != n.name)
            text = n.name;
        else if (n.value && was->second.value && n.value->text != was->second.value->text &&
                 passed_mark(*was->second.value, *n.value, n.announce_every))
            text = n.value->text;
        if (!text.empty()) out.push_back({Announcement::Kind::Live, text, n.live, n.id, n.role});
    }
    for (const auto& c : n.children) live(c, now, out);
}

}  // namespace engine
