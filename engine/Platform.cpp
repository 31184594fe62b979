// The platform API of platform/ answered by the running engine.

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"
#include "platform/Routine.h"

namespace platform {

namespace {
// Throws instead of returning null, so a platform call that needs the engine fails at once when no
// runtime exists.
engine::Runtime& runtime() {
    auto* rt = engine::Runtime::current();
    if (!rt) throw std::logic_error("the engine API was used while no engine runs");
    return *rt;
}
// Plain pointers, not owned: whoever installs a file system or gallery keeps it alive while it is
// installed, and installing null removes it.
FileSystem* installed_fs = nullptr;
Gallery* installed_gallery = nullptr;
std::function<void(const std::string&)> link_opener;
}  // namespace

namespace application {
SystemLanguage system_language() { return runtime().info().language; }
RuntimePlatform platform() { return runtime().info().platform; }
std::string identifier() { return runtime().info().identifier; }
std::string streaming_assets_path() { return runtime().info().streaming_assets; }
std::string persistent_data_path() { return runtime().info().persistent_data; }
// Sets a flag and writes a trace line; the frame in progress runs on, and the host reads the flag.
void quit() { runtime().request_quit(); }
}  // namespace application

namespace scene_manager {
// The load happens at the end of the frame, so the caller's scene is still there when this
// returns. A second request before then replaces the first.
void load_scene(int index) { runtime().request_scene(index); }
}  // namespace scene_manager

namespace screen {
int width() { return runtime().info().screen().width; }
int height() { return runtime().info().screen().height; }
}  // namespace screen

namespace input {
bool get_key_down(KeyCode key) { return runtime().key_down(key); }
bool get_mouse_button_down(int button) { return button == 0 && runtime().pointer_down(); }
}  // namespace input

namespace debug {
void log(const std::string& text) { runtime().log(text, false); }
void log_error(const std::string& text) { runtime().log(text, true); }
}  // namespace debug

namespace time {
double now() { return runtime().time(); }
}  // namespace time

namespace links {
// Needs no runtime, and the link is traced even when no opener is set.
void open_url(const std::string& url) {
    engine::Trace::instance().line("link: " + url);
    if (link_opener) link_opener(url);
}
}  // namespace links

namespace toast {
void show(const std::string& text) { runtime().show_toast(text); }
}  // namespace toast

void start_routine(Object& owner, Routine routine) {
    // The runtime ends an object's routines when it is hidden, so an inactive owner gets none: the
    // refusal is logged and the routine is dropped.
    if (!owner.active_in_hierarchy()) {
        runtime().log(fmt::format("Routine cannot be started: {} is not active", owner.path()), true);
        return;
    }
    runtime().scheduler().start(owner, std::move(routine));
}

namespace detail {
void suspend_for_seconds(std::coroutine_handle<Routine::promise_type> h, double seconds) {
    auto& rt = runtime();
    // Turns a duration into a deadline in game time: 3 seconds asked at time 10 gives 13. That
    // time moves only when a frame runs, so a wait does not shrink while the host runs none.
    rt.scheduler().sleep(h, rt.time() + seconds);
}
void suspend_until(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> pred) {
    auto& rt = runtime();
    // The current frame number goes along so the scheduler knows in which frame the wait began.
    rt.scheduler().wait_until(h, std::move(pred), rt.frame_count());
}
}  // namespace detail

FileSystem& file_system() {
    if (!installed_fs) throw std::logic_error("no file system is installed");
    return *installed_fs;
}
void install_file_system(FileSystem* fs) { installed_fs = fs; }

Gallery& gallery() {
    if (!installed_gallery) throw std::logic_error("no gallery is installed");
    return *installed_gallery;
}
void install_gallery(Gallery* g) { installed_gallery = g; }

}  // namespace platform

namespace engine {
// Replaces the previous opener; an empty function leaves links traced but not opened.
void set_link_opener(std::function<void(const std::string&)> opener) { platform::link_opener = std::move(opener); }
}  // namespace engine
