/*
 * Runs one scene at a time and drives its scripts and routines frame by frame. A frame takes
 * queued input, runs hooks and posted work, starts and updates scripts, resumes routines and
 * finally performs a requested scene load. Showing or hiding an object comes back here from the
 * object tree, between or within those steps, and leads to awake and enable hooks or to disabled
 * scripts and ended routines. Because hooks may change the tree, the walks first collect objects
 * and scripts into lists and check activity again before many of the calls.
 */
#include "engine/Runtime.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/EngineAccess.h"
#include "engine/MainQueue.h"
#include "engine/Trace.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace engine {

namespace {
Runtime* current_runtime = nullptr;

template <class F>
void for_each_object(platform::Object& o, F&& f) {
    f(o);
    for (const auto& c : o.children()) for_each_object(*c, f);
}

// Objects of `o`'s subtree that are active in the hierarchy, given that `o` itself is.
template <class F>
void for_each_active(platform::Object& o, F&& f) {
    // A hidden object ends the walk for its whole branch, whatever the flags below it say.
    if (!o.active_self()) return;
    f(o);
    for (const auto& c : o.children()) for_each_active(*c, f);
}

// `o` and the objects below it whose own flags are on (`o` itself may just have been hidden).
void for_each_active_below(platform::Object& o, std::vector<platform::Object*>& out) {
    out.push_back(&o);
    for (const auto& c : o.children())
        if (c->active_self()) for_each_active_below(*c, out);
}

// Scripts hooked on every object, collected first: hooks may change the tree.
std::vector<platform::Script*> scripts_of(const std::vector<platform::Object*>& objects) {
    std::vector<platform::Script*> out;
    for (auto* o : objects)
        for (const auto& s : o->scripts()) out.push_back(s.get());
    return out;
}
}  // namespace

Runtime::Runtime(AppInfo info, SceneLibrary scenes)
    : info_(std::move(info)),
      scenes_(std::move(scenes)),
      scheduler_([this](const std::string& what) { log(what, true); }) {
    current_runtime = this;
}

Runtime::~Runtime() {
    // The scene goes first, while the scheduler and the current pointer are still in place: object
    // destructors report back here. Left to member destruction, the scheduler would be gone before
    // the tree.
    destroy_scene();
    if (current_runtime == this) current_runtime = nullptr;
}

Runtime* Runtime::current() { return current_runtime; }

// Loads at once, without waiting for the end of a frame as request_scene() does.
void Runtime::launch() { load_now(0); }

void Runtime::request_scene(int index) { pending_scene_ = index; }

void Runtime::request_quit() {
    quit_ = true;
    Trace::instance().line("quit:");
}

std::string Runtime::language_code() const { return language_rule_ ? language_rule_() : "en"; }

bool Runtime::key_down(platform::KeyCode key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Runtime::log(const std::string& text, bool error) { Trace::instance().line((error ? "error: " : "log: ") + text); }

bool Runtime::take_visible_change() { return std::exchange(visible_changed_, false); }

void Runtime::tap(platform::Object& target) {
    if (!target.active_in_hierarchy()) return;
    if (auto* b = target.button()) b->press();
}

namespace {

// Searches depth first and looks into hidden objects too, since the toast is normally hidden until
// show_toast() shows it.
platform::Object* toast_of(platform::Object& o) {
    if (o.access().role == platform::AccessRole::Notification && o.label()) return &o;
    for (const auto& c : o.children())
        if (platform::Object* t = toast_of(*c)) return t;
    return nullptr;
}

// Hides the toast after its time, unless another message has taken it meanwhile.
platform::Routine hide_toast(platform::Object& toast, std::string text) {
    co_await platform::wait_seconds{Runtime::toast_seconds};
    // If "Saved" is replaced by "Sent" after one second, the first timer finds "Sent" and leaves
    // it to the second.
    if (toast.label()->text() == text) toast.set_active(false);
}

}  // namespace

void Runtime::show_toast(const std::string& text) {
    Trace::instance().line("toast: " + text);
    platform::Object* toast = scene_root() ? toast_of(*scene_root()) : nullptr;
    if (!toast) return;
    toast->label()->set_text(text);
    toast->set_active(true);
    // The toast must be active before its timer starts, as hiding an object ends its routines.
    // Under a hidden ancestor it gets the text but no timer.
    if (toast->active_in_hierarchy()) scheduler_.start(*toast, hide_toast(*toast, text));
}

void Runtime::drag(platform::Object& target, platform::Vec2 delta, platform::Vec2 position) {
    if (!target.active_in_hierarchy()) return;
    platform::PointerEvent event{position, delta};
    // Copied, because a handler may change the object's script list.
    std::vector<platform::Script*> scripts;
    for (const auto& s : target.scripts()) scripts.push_back(s.get());
    // The first drag on a target sends begin and then drag with the same event; later ones send
    // drag only, until end_drag(), hiding or another target resets it.
    if (dragging_ != &target) {
        dragging_ = &target;
        for (auto* s : scripts) s->on_begin_drag(event);
    }
    for (auto* s : scripts) s->on_drag(event);
}

void Runtime::run_frame(double dt) {
    ++frame_;
    time_ += dt;
    scheduler_.set_now(time_);
    // Swapping the queues fixes this frame's input: a key queued while the frame runs counts for
    // the next one.
    keys_ = std::exchange(next_keys_, {});
    pointer_down_ = std::exchange(next_pointer_down_, false);
    for (auto& hook : frame_hooks_) hook(time_);
    MainQueue::instance().drain();
    run_starts_and_updates();
    scheduler_.resume_due(time_, frame_);
    if (pending_scene_) {
        const int index = *pending_scene_;
        // Cleared before loading, so a request made by an awake hook of the new scene survives and
        // is served at the end of the next frame.
        pending_scene_.reset();
        load_now(index);
    }
    keys_.clear();
    pointer_down_ = false;
}

void Runtime::run_starts_and_updates() {
    if (!root_) return;
    auto active_scripts = [this] {
        std::vector<platform::Object*> active;
        for_each_active(*root_, [&](platform::Object& o) { active.push_back(&o); });
        return scripts_of(active);
    };
    // A script that a start shows starts in the same frame, before any update: the screen drawn
    // after the frame is one whose scripts have all started, so the first tap on it reaches a
    // script ready for it (a prompt that a start opens, its stars then taking the tap).
    auto scripts = active_scripts();
    // If the start of A shows an object with script B, pass one starts A, pass two starts B, and
    // pass three starts nothing and ends the loop.
    for (bool started = true; started;) {
        started = false;
        for (auto* s : scripts)
            if (!EngineAccess::started(*s) && s->object() && s->object()->active_in_hierarchy()) {
                // Marked before the call, so a script is started once even if its start leads to
                // another pass.
                EngineAccess::set_started(*s);
                s->start();
                started = true;
            }
        if (started) scripts = active_scripts();
    }
    // Activity is tested again for each script, since an earlier update may have hidden it.
    for (auto* s : scripts)
        if (EngineAccess::started(*s) && s->object() && s->object()->active_in_hierarchy()) s->update();
}

void Runtime::awaken(platform::Object& root) {
    std::vector<platform::Object*> objects;
    for_each_active(root, [&](platform::Object& o) { objects.push_back(&o); });
    const std::string code = language_code();
    // Label texts are set before any awake hook, so scripts find them in the app language. Without
    // a text for the code the "en" one is used, and at() throws if that is absent too.
    for (auto* o : objects)
        if (auto* l = o->label(); l && !l->localized().empty()) {
            auto it = l->localized().find(code);
            l->set_text(it != l->localized().end() ? it->second : l->localized().at("en"));
        }
    for (auto* s : scripts_of(objects)) {
        if (!s->object()->active_in_hierarchy()) continue;
        // Awake runs once in a script's life, on_enable each time its object becomes active. An
        // awake that hides its own object gets no on_enable.
        if (!EngineAccess::awoken(*s)) {
            EngineAccess::set_awoken(*s);
            s->awake();
        }
        if (s->object()->active_in_hierarchy()) s->on_enable();
    }
}

void Runtime::on_activation_changed(platform::Object& object, bool now_active) {
    // While the tree is being deleted, no hooks may run on half-destroyed objects.
    if (destroying_) return;
    mark_visible_change();
    if (now_active) {
        awaken(object);
        return;
    }
    // The subtree that was active until now: its routines end, its scripts are disabled.
    std::vector<platform::Object*> objects;
    // The object's own flag is already off here, so it is taken unconditionally and only the flags
    // below it are tested.
    for_each_active_below(object, objects);
    for (auto* o : objects) scheduler_.end_owned_by(*o);
    if (dragging_ && std::find(objects.begin(), objects.end(), dragging_) != objects.end()) dragging_ = nullptr;
    for (auto* s : scripts_of(objects)) s->on_disable();
}

void Runtime::on_object_destroyed(platform::Object& object) {
    // The scheduler and the drag state hold plain pointers to objects, which must be dropped
    // before the object is gone.
    scheduler_.end_owned_by(object);
    if (dragging_ == &object) dragging_ = nullptr;
}

void Runtime::destroy_scene() {
    if (!root_) return;
    std::vector<platform::Object*> active;
    for_each_active(*root_, [&](platform::Object& o) { active.push_back(&o); });
    for (auto* o : active) scheduler_.end_owned_by(*o);
    // Both hooks run while the whole tree still exists: on_disable for active scripts, then
    // on_destroy for awoken ones, hidden ones included.
    for (auto* s : scripts_of(active)) s->on_disable();
    std::vector<platform::Object*> all;
    for_each_object(*root_, [&](platform::Object& o) { all.push_back(&o); });
    for (auto* s : scripts_of(all))
        if (EngineAccess::awoken(*s)) s->on_destroy();
    destroying_ = true;
    root_.reset();
    destroying_ = false;
    dragging_ = nullptr;
}

void Runtime::load_now(int index) {
    // An index that names no scene is the engine's to refuse: the current scene stays.
    if (index < 0 || index >= scenes_.count()) {
        log(fmt::format("Scene {} cannot be loaded: the scene list has scenes 0 to {}", index, scenes_.count() - 1),
            true);
        return;
    }
    // Built before the old scene is destroyed, so if building throws, the current scene stays
    // loaded.
    auto next = scenes_.build(index);
    destroy_scene();
    Trace::instance().line(fmt::format("scene: {}", index));
    root_ = std::move(next);
    scene_index_ = index;
    ++scene_loads_;
    mark_visible_change();
    // Comes last, so awake hooks that ask for the scene root or index get the new scene.
    awaken(*root_);
}

}  // namespace engine
