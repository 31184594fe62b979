#include "hosts/desktop/atspi/AtspiBridge.h"

#include <atk-bridge.h>
#include <glib-unix.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/MainQueue.h"
#include "hosts/desktop/atspi/ApplicationRoot.h"
#include "hosts/desktop/atspi/AtkTreeMirror.h"

namespace hosts::desktop::atspi {

namespace {

// atk-bridge, libatspi and their D-Bus glue warn through GLib when a bus cannot be reached or
// goes away: nothing the person at the window did wrong or could act on. Criticals and errors,
// which are programming errors, still show.
GLogWriterOutput quiet_writer(GLogLevelFlags level, const GLogField* fields, gsize n_fields, gpointer data) {
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) return g_log_writer_default(level, fields, n_fields, data);
    return G_LOG_WRITER_HANDLED;
}

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The desktop's standard switch (toolkits read it too).
bool accessibility_off() {
    const char* value = std::getenv("NO_AT_BRIDGE");
    return value && std::string_view(value) == "1";
}

// Where libatspi finds the accessibility bus: its own address, or the session bus that tells it.
// A session bus is never autolaunched for it (X11 autolaunch would start daemons of its own).
bool bus_reachable() {
    if (set("AT_SPI_BUS_ADDRESS") || set("DBUS_SESSION_BUS_ADDRESS")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::atomic<bool> bridge_used{false};

}  // namespace

AtspiBridge::AtspiBridge(Activate activate, std::function<void()> wake)
    : activate_(std::move(activate)), wake_(std::move(wake)) {}

AtspiBridge::~AtspiBridge() { stop(); }

bool AtspiBridge::start() {
    if (thread_.joinable()) return !failed_;
    if (accessibility_off() || !bus_reachable() || bridge_used.exchange(true)) return false;
    event_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (event_fd_ < 0) return false;
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    thread_ = std::thread([this, started = std::move(started)]() mutable { run(std::move(started)); });
    if (result.wait_for(std::chrono::milliseconds(250)) == std::future_status::timeout || result.get()) return true;
    thread_.join();
    close(event_fd_);
    event_fd_ = -1;
    return false;
}

void AtspiBridge::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(handoff_.mutex);
        handoff_.stop = true;
    }
    wake_bridge();
    thread_.join();
    close(event_fd_);
    event_fd_ = -1;
    failed_ = false;
    *alive_ = false;
}

void AtspiBridge::update(engine::AccessibleTree tree, std::vector<engine::Announcement> said) {
    if (!running()) return;
    {
        std::lock_guard lock(handoff_.mutex);
        handoff_.tree = std::move(tree);
        for (auto& a : said) handoff_.announcements.push_back(std::move(a));
    }
    wake_bridge();
}

void AtspiBridge::place(const AccessiblePlacement& placement) {
    if (!running()) return;
    {
        std::lock_guard lock(handoff_.mutex);
        handoff_.placement = placement;
    }
    wake_bridge();
}

void AtspiBridge::announce(engine::Announcement said) {
    if (!running()) return;
    {
        std::lock_guard lock(handoff_.mutex);
        handoff_.announcements.push_back(std::move(said));
    }
    wake_bridge();
}

// A counter already above zero wakes the bridge thread as well: a failed write loses nothing.
void AtspiBridge::wake_bridge() { eventfd_write(event_fd_, 1); }

void AtspiBridge::post_activation(std::uint64_t id, engine::AccessibleAction action) {
    engine::MainQueue::instance().post([alive = alive_, activate = activate_, id, action] {
        if (*alive && activate) activate(id, action);
    });
    if (wake_) wake_();
}

void AtspiBridge::run(std::promise<bool> started) {
    pthread_setname_np(pthread_self(), "atspi-bridge");
    static std::once_flag quiet;
    std::call_once(quiet, [] { g_log_set_writer_func(quiet_writer, nullptr, nullptr); });
    GMainContext* context = g_main_context_default();
    g_main_context_acquire(context);
    {
        AtkTreeMirror mirror(
            [this](std::uint64_t id, engine::AccessibleAction action) { post_activation(id, action); });
        mirror_ = &mirror;
        set_application_root(mirror.application());
        if (atk_bridge_adaptor_init(nullptr, nullptr) == 0) {
            auto on_wake = [](gint fd, GIOCondition, gpointer self) -> gboolean {
                eventfd_t count = 0;
                eventfd_read(fd, &count);
                static_cast<AtspiBridge*>(self)->take();
                return G_SOURCE_CONTINUE;
            };
            // What was handed over while connecting has left the counter above zero.
            guint watch = g_unix_fd_add(event_fd_, G_IO_IN, on_wake, this);
            started.set_value(true);
            while (!stopping_) g_main_context_iteration(context, TRUE);
            g_source_remove(watch);
            atk_bridge_adaptor_cleanup();
        } else {
            failed_ = true;
            started.set_value(false);
        }
        set_application_root(nullptr);
        mirror_ = nullptr;
    }
    g_main_context_release(context);
}

void AtspiBridge::take() {
    std::optional<engine::AccessibleTree> tree;
    std::optional<AccessiblePlacement> placement;
    std::vector<engine::Announcement> announcements;
    {
        std::lock_guard lock(handoff_.mutex);
        tree = std::exchange(handoff_.tree, std::nullopt);
        placement = std::exchange(handoff_.placement, std::nullopt);
        announcements.swap(handoff_.announcements);
        stopping_ = handoff_.stop;
    }
    if (tree || placement || !announcements.empty())
        mirror_->apply(std::move(tree), placement.value_or(mirror_->placement()), announcements);
}

}  // namespace hosts::desktop::atspi
