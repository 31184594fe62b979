#pragma once

// The engine runtime: the loaded scene, the frame loop, the routine scheduler, per-frame input,
// application information and the debug log. One per process; hosts drive it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/RoutineScheduler.h"
#include "engine/SceneLoader.h"
#include "engine/ScreenShape.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {

struct AppInfo {
    platform::SystemLanguage language = platform::SystemLanguage::English;
    platform::RuntimePlatform platform = platform::RuntimePlatform::Android;
    std::string identifier;
    std::string streaming_assets;
    std::string persistent_data;
    Display display;
    // The app's part of the display; the app reads its width and height as the screen's.
    ScreenShape screen() const { return screen_of(display); }
};

class Runtime {
public:
    Runtime(AppInfo info, SceneLibrary scenes);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the platform API talks to; null when none runs.
    static Runtime* current();

    // Loads scene 0, as at launch: its objects are created, no frame has run.
    void launch();
    // One frame of the given length in seconds, in this order:
    //  1. input for the frame is taken; the frame-start hooks run (the ad simulator queues its
    //     reports due by now, file-request results due by now are handed over), then the
    //     main-thread queue is drained in the order things were posted;
    //  2. start for scripts not yet started, then update for active scripts;
    //  3. routines whose wait is over resume;
    //  4. a scene load requested during the frame happens: the old scene's objects are destroyed
    //     (their routines end), the new scene's are created.
    // Between frames the host draws. When the app is in the background (minimised, or paused by
    // the system) the host runs no frame at all: game time stands still, so every wait goes on
    // from where it was once frames run again, and the first frame back is of an ordinary
    // length. What the outside world brings meanwhile (file results, ad reports) waits in the
    // main-thread queue for that frame (hosts::common::AppEnvironment::spend_in_background).
    void run_frame(double dt);

    AppInfo& info() { return info_; }
    const SceneLibrary& scenes() const { return scenes_; }
    platform::Object* scene_root() const { return root_.get(); }
    int scene_index() const { return scene_index_; }
    // Scenes loaded so far, launch included: a new count is a new scene, even of the same index.
    std::uint64_t scene_loads() const { return scene_loads_; }
    std::uint64_t frame_count() const { return frame_; }
    double time() const { return time_; }
    bool quit_requested() const { return quit_; }

    void request_scene(int index);
    void request_quit();

    // App language code ("en", "ru", …) for localized label texts, from the app's rule.
    void set_language_rule(std::function<std::string()> rule) { language_rule_ = std::move(rule); }
    std::string language_code() const;

    // Input for the next frame (hosts). Taps and drags run at once when called between frames.
    void queue_key_down(platform::KeyCode key) { next_keys_.push_back(key); }
    void queue_pointer_down() { next_pointer_down_ = true; }
    bool key_down(platform::KeyCode key) const;
    bool pointer_down() const { return pointer_down_; }
    void tap(platform::Object& target);
    // Shows a short message in the scene's toast, its first object of role notification, for
    // `toast_seconds`; the trace says "toast: TEXT".
    void show_toast(const std::string& text);
    static constexpr double toast_seconds = 3;
    void drag(platform::Object& target, platform::Vec2 delta, platform::Vec2 position = {});
    void end_drag() { dragging_ = nullptr; }

    // Runs once at the start of each frame, before the main-thread queue is drained.
    void add_frame_start_hook(std::function<void(double time)> hook) { frame_hooks_.push_back(std::move(hook)); }

    void log(const std::string& text, bool error);

    // Something visible changed since the last call (the desktop host redraws then).
    bool take_visible_change();
    void mark_visible_change() {
        visible_changed_ = true;
        ++visible_changes_;
    }
    // Visible changes so far: a layout of the scene is current while this stays the same.
    std::uint64_t visible_changes() const { return visible_changes_; }
    // Earliest game time at which a sleeping routine is due, if any; and whether any routine
    // waits on a condition (those are tested every frame).
    std::optional<double> next_deadline() const { return scheduler_.next_deadline(); }
    bool has_condition_waits() const { return scheduler_.has_condition_waits(); }

    RoutineScheduler& scheduler() { return scheduler_; }

    // Object-model events from platform::Object.
    void on_activation_changed(platform::Object& object, bool now_active);
    void on_object_destroyed(platform::Object& object);

private:
    void load_now(int index);
    void destroy_scene();
    void awaken(platform::Object& object);
    void run_starts_and_updates();

    AppInfo info_;
    SceneLibrary scenes_;
    std::unique_ptr<platform::Object> root_;
    int scene_index_ = -1;
    std::uint64_t scene_loads_ = 0;
    std::optional<int> pending_scene_;
    bool quit_ = false;
    std::uint64_t frame_ = 0;
    double time_ = 0;
    RoutineScheduler scheduler_;
    std::function<std::string()> language_rule_;
    std::vector<platform::KeyCode> next_keys_, keys_;
    bool next_pointer_down_ = false, pointer_down_ = false;
    platform::Object* dragging_ = nullptr;
    std::vector<std::function<void(double)>> frame_hooks_;
    bool visible_changed_ = true;
    std::uint64_t visible_changes_ = 0;
    bool destroying_ = false;
};

}  // namespace engine
