#pragma once

// The desktop window's accessibility tree on the Linux accessibility bus (AT-SPI), where screen
// readers read it: ATK objects for the nodes (AtkTreeMirror.h) and atk-bridge to serve them,
// the way an application without a toolkit does it.
//
// Threads: ATK and atk-bridge are not thread-safe, and atk-bridge answers D-Bus calls from a
// GLib main context. The bridge has a thread of its own that runs GLib's default main context
// (atk-bridge and libatspi attach their D-Bus watches there; nothing else in the process uses
// GLib) and owns every ATK object. The host's thread never calls GLib: update(), place() and
// announce() leave their data under a mutex and wake the bridge thread through an eventfd its
// main context watches; only the latest tree and placement are applied. An invoked action comes
// back to the host's thread through engine::MainQueue, and `wake` ends the host's wait for
// events. When nothing happens both threads sleep in poll(): no timer, no CPU.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/AccessibleTree.h"
#include "engine/Announcer.h"
#include "hosts/desktop/atspi/AccessiblePlacement.h"

namespace hosts::desktop::atspi {

class AtkTreeMirror;

class AtspiBridge {
public:
    using Activate = std::function<void(std::uint64_t id, engine::AccessibleAction action)>;

    // `activate` runs on the host's thread when it drains engine::MainQueue, with the id of
    // the node whose action a screen reader invoked, and the action. `wake` is called on the bridge thread
    // right after such an activation is posted, to end the host's wait.
    AtspiBridge(Activate activate, std::function<void()> wake);
    ~AtspiBridge();
    AtspiBridge(const AtspiBridge&) = delete;
    AtspiBridge& operator=(const AtspiBridge&) = delete;

    // Connects to the accessibility bus and registers the application ("ModShelf") on the
    // bridge thread. False, having printed nothing and started nothing, when accessibility is
    // off (NO_AT_BRIDGE=1), when no bus can be reached, or when a bridge already ran in this
    // process (atk-bridge is set up once per process). Connecting takes a few milliseconds; a
    // bus that answers slowly does not hold the window up: after a short wait start() returns
    // true and the bridge goes on connecting, keeping what it is handed meanwhile.
    bool start();
    // Waits for the bridge thread, which may be inside a D-Bus call up to its timeout.
    void stop();
    // Started and not failed to connect: the host keeps the bridge's tree current.
    bool running() const { return thread_.joinable() && !failed_; }

    // Host thread only; they do nothing unless running.
    // A new tree, with what the screen said as it came (spoken before the focus moves on).
    void update(engine::AccessibleTree tree, std::vector<engine::Announcement> said = {});
    void place(const AccessiblePlacement& placement);
    void announce(engine::Announcement said);

private:
    struct Handoff {
        std::mutex mutex;
        std::optional<engine::AccessibleTree> tree;
        std::optional<AccessiblePlacement> placement;
        std::vector<engine::Announcement> announcements;
        bool stop = false;
    };

    void run(std::promise<bool> started);
    void take();
    void post_activation(std::uint64_t id, engine::AccessibleAction action);
    void wake_bridge();

    Activate activate_;
    std::function<void()> wake_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read on the host's thread
    Handoff handoff_;
    int event_fd_ = -1;
    std::thread thread_;
    std::atomic<bool> failed_{false};
    // Bridge thread only.
    AtkTreeMirror* mirror_ = nullptr;
    bool stopping_ = false;
};

}  // namespace hosts::desktop::atspi
