#pragma once

// A stand-in for the ad SDK, with its consent manager (ConsentSimulator). It keeps a cache per
// ad format and answers can-show from it, loads after a delay and reports loaded or
// failed-to-load, shows ads and reports shown/closed/finished as its (simulated or real) user
// acts, and answers the permission request. Hosts hold it: its clock, what is on screen, the
// user's actions and the session controls cover the consent manager too.
//
// Threads: the app calls it on the main thread; every call is one "ads: …" trace line. Its
// reports are produced on a thread of its own at their game time and handed to the main thread
// through the main-thread queue, in order. The host calls advance_to(frame time) at the start of
// every frame, before the queue is drained; reports due by then are queued when it returns, so
// a run on the virtual clock is deterministic.
//
// Its clock is the outside world's: game time plus the time the app has spent in the background
// (spend_in_background). What the network brings (consent answers, loads, the form) comes on
// that clock, also while the app is away; what the user does with a shown ad or form (closing
// it, watching a video to its end) comes on the app's time only, since nobody watches an app in
// the background.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/Poster.h"
#include "platform/TraceSink.h"
#include "services/adsim/ConsentSimulator.h"
#include "services/adsim/Settings.h"
#include "services/adsim/World.h"

namespace services::adsim {

// What a host draws.
struct View {
    enum class FullScreen { None, Interstitial, RewardedVideo };
    FullScreen full_screen = FullScreen::None;
    double video_remaining = 0;  // seconds left of the rewarded video on screen
    int banner = 0;              // ad type of the banner in view (8 bottom, 1024 left, 2048 right), 0 none
    bool banner_view = false;
    int banner_view_y = 0;  // pixels
    bool form = false;      // the consent form is on screen
    bool form_full_screen = false;
    bool started = false;
};

class Simulator final : public platform::AdSdk {
public:
    // `trace` takes the "ads: …" lines; `post` hands the reports to the main thread.
    Simulator(platform::TraceSink& trace, platform::Poster post, Settings settings = {});
    ~Simulator() override;
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Host: the frame's game time, at the start of every frame.
    void advance_to(double game_time) { world_.advance_to(game_time); }
    double now() const;
    // The game time of the next scheduled report (a load, a timer, a user's choice), if any:
    // a host that sleeps while idle wakes by then.
    std::optional<double> next_due() const { return world_.next_due(); }
    // Host: the app spends `seconds` in the background, game time standing still. Reports that
    // come meanwhile are queued for the main thread, in order; a shown ad keeps its state (a
    // rewarded video its remaining seconds).
    void spend_in_background(double seconds);
    // Seconds until the next report that comes while the app is in the background, if any.
    std::optional<double> next_in_background() const { return world_.next_in_background(); }

    Settings settings() const;
    void set_settings(Settings settings);
    View view() const;

    // The user's actions on what is on screen; their reports follow on the next advance.
    void close_interstitial();
    void finish_rewarded_video();
    void skip_rewarded_video();
    void close_consent_form(platform::ConsentStatus chosen) { consent_.close_form(chosen); }

    // Session-script controls: the words after "ads"; "" or an error text.
    std::string control(const std::vector<std::string>& args);

    // platform::AdSdk
    platform::ConsentManager& consent_manager() override { return consent_; }
    void request_permissions(platform::PermissionListener& listener) override;
    void set_test_mode(bool on) override;
    void disable_location_check() override;
    void set_precache_reports_loaded(int ad_types, bool on) override;
    void set_smart_banners(bool on) override;
    void set_banner_animation(bool on) override;
    void set_tablet_banners(bool on) override;
    void set_banner_background(bool on) override;
    void set_child_directed(bool on) override;
    void set_mute_when_calls_muted(bool on) override;
    void set_shared_instance(bool on) override;
    void set_auto_cache(int ad_types, bool on) override;
    void start(const std::string& app_key, int ad_types, bool consent_given) override;
    void start(const std::string& app_key, int ad_types, const platform::Consent& consent) override;
    void set_banner_listener(platform::BannerListener& listener) override;
    void set_interstitial_listener(platform::InterstitialListener& listener) override;
    void set_rewarded_video_listener(platform::RewardedVideoListener& listener) override;
    void cache(int ad_types) override;
    bool can_show(int ad_types) override;
    bool can_show(int ad_types, const std::string& placement) override;
    void show(int ad_types) override;
    void show(int ad_types, const std::string& placement) override;
    void hide(int ad_types) override;
    void show_banner_view(int y, int alignment, const std::string& placement) override;
    void hide_banner_view() override;
    void destroy(int ad_types) override;
    void forget_listener(const platform::AdListener& listener) override;

private:
    struct Listeners {
        platform::PermissionListener* permission = nullptr;
        platform::BannerListener* banner = nullptr;
        platform::InterstitialListener* interstitial = nullptr;
        platform::RewardedVideoListener* rewarded = nullptr;
    };

    struct State {
        bool started = false;
        bool cached[format_count] = {false, false, false};
        View::FullScreen full_screen = View::FullScreen::None;
        std::uint64_t show_id = 0;  // the ad on screen; user timers check it
        double video_started = 0;
        int banner = 0;
        bool banner_view = false;
        int banner_view_y = 0;
        bool auto_cache[format_count] = {true, true, true};
        bool precache_reports_loaded[format_count] = {false, false, false};
    };

    // Lock held: the formats of `ad_types` that start loading with the SDK.
    void start_locked(int ad_types);
    // Lock held: whether any format of `ad_types` has an ad to show.
    bool can_show_locked(int ad_types) const;
    bool available_locked(Format format) const;
    void show_ad(int ad_types);
    // Lock held: a load of `format` that reports after the load delay.
    void begin_load_locked(Format format);
    void show_banner_locked(int banner_type);
    // Report thread: the ad on screen ends (`show_id` 0: whichever is on screen).
    void end_interstitial(std::uint64_t show_id);
    void end_rewarded_video(std::uint64_t show_id, bool finished);

    // Session controls.
    std::string report_control(const std::vector<std::string>& args);

    // The report thread runs events only while a call here waits for it, so none runs while the
    // parts built on the world are torn down.
    World world_;
    ConsentSimulator consent_{world_};
    State state_;
    Listeners listeners_;
};

}  // namespace services::adsim
