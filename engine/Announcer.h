#pragma once

// What a listener hears without moving the focus, as one tree of the screen follows another:
// the screen's title when the screen changes (a pane, a dialog, an ad), and what live nodes say
// (a toast that appears, a heading or a text whose words change, a progress bar that completes, a
// countdown at its marks). Hosts speak them the way their platform does (a pane title and live
// regions on Android, notifications on the desktop's bus) and headless sessions check them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/AccessibleTree.h"

namespace engine {

struct Announcement {
    enum class Kind { Screen, Live };
    Kind kind = Kind::Live;
    std::string text;
    Live politeness = Live::Polite;
    std::uint64_t source = 0;  // the node that says it
    AccessibleRole role = AccessibleRole::Text;
    friend bool operator==(const Announcement&, const Announcement&) = default;
};

// What a listener heard, as far back as it is kept: `said` starts at the `first`-th announcement
// heard (0 for the very first), the older ones dropped, so a long run keeps a bounded record.
struct Heard {
    std::uint64_t first = 0;
    std::vector<Announcement> said;
};

class Announcer {
public:
    // What changed since the last tree, in reading order: the screen's title first.
    std::vector<Announcement> follow(const AccessibleTree& tree);

private:
    struct Seen {
        std::string name;
        std::optional<AccessibleValue> value;
    };
    void live(const AccessibleNode& n, std::map<std::uint64_t, Seen>& now, std::vector<Announcement>& out) const;

    std::uint64_t screen_ = 0;
    std::string screen_name_;
    std::map<std::uint64_t, Seen> live_;     // the live nodes of the last tree
    std::map<std::uint64_t, Seen> covered_;  // those a modal dialog hides now
};

}  // namespace engine
