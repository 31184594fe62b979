#pragma once

// A stand-in for the ad SDK and its consent manager. It keeps a cache per ad format and answers
// can-show from it, loads after a delay and reports loaded or failed-to-load, shows ads and
// reports shown/closed/finished as its (simulated or real) user acts, answers the consent
// manager's queries from its settings, builds, loads and shows a consent form and reports how
// it ends, and answers the permission request.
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
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/Poster.h"
#include "platform/TraceSink.h"
#include "services/adsim/ReportThread.h"
#include "services/adsim/Settings.h"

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

class Simulator final : public platform::AdSdk, public platform::ConsentManager {
public:
    // `trace` takes the "ads: …" lines; `post` hands the reports to the main thread.
    Simulator(platform::TraceSink& trace, platform::Poster post, Settings settings = {});
    ~Simulator() override;
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Host: the frame's game time, at the start of every frame.
    void advance_to(double game_time);
    double now() const;
    // The game time of the next scheduled report (a load, a timer, a user's choice), if any:
    // a host that sleeps while idle wakes by then.
    std::optional<double> next_due() const;
    // Host: the app spends `seconds` in the background, game time standing still. Reports that
    // come meanwhile are queued for the main thread, in order; a shown ad keeps its state (a
    // rewarded video its remaining seconds).
    void spend_in_background(double seconds);
    // Seconds until the next report that comes while the app is in the background, if any.
    std::optional<double> next_in_background() const;

    Settings settings() const;
    void set_settings(Settings settings);
    View view() const;

    // The user's actions on what is on screen; their reports follow on the next advance.
    void close_interstitial();
    void finish_rewarded_video();
    void skip_rewarded_video();
    void close_consent_form(platform::ConsentStatus chosen);

    // Session-script controls: the words after "ads"; "" or an error text.
    std::string control(const std::vector<std::string>& args);

    // platform::AdSdk
    platform::ConsentManager& consent_manager() override { return *this; }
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

    // platform::ConsentManager
    void request_consent_info_update(const std::string& app_key, platform::ConsentInfoListener& listener) override;
    platform::ShouldShowForm should_show_consent_form() override;
    platform::ConsentZone consent_zone() override;
    platform::ConsentStatus consent_status() override;
    platform::ConsentRecord current_consent() override;
    void register_custom_vendor(const platform::Vendor& vendor) override;
    std::optional<platform::Vendor> find_custom_vendor(const std::string& bundle) override;
    std::shared_ptr<platform::ConsentForm> build_consent_form(platform::ConsentFormListener& listener) override;

private:
    class Form;
    friend class Form;

    // Listeners alive now; shared with deliveries waiting in the main-thread queue, which may
    // outlive the simulator.
    struct Liveness {
        std::mutex mutex;
        std::set<const platform::AdListener*> live;
        bool contains(const platform::AdListener* l) {
            std::lock_guard lock(mutex);
            return live.count(l) != 0;
        }
    };

    struct Listeners {
        platform::PermissionListener* permission = nullptr;
        platform::ConsentInfoListener* consent_info = nullptr;
        platform::ConsentFormListener* form = nullptr;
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
        std::uint64_t form_id = 0;  // the form built last
        bool form_loaded = false;
        bool form_on_screen = false;
        bool form_full_screen = false;
        bool has_record = false;
        bool auto_cache[format_count] = {true, true, true};
        bool precache_reports_loaded[format_count] = {false, false, false};
        std::vector<platform::Vendor> vendors;
    };

    // Main thread: one trace line "ads: TEXT".
    void trace(const std::string& text) const;
    void remember(const platform::AdListener* listener);
    // Report thread, state locked: queues `report(listener)` for the main thread.
    template <class L, class F>
    void deliver(L* listener, F report);
    platform::ConsentRecord record_locked() const;
    void schedule(double delay, std::function<void()> event);
    // What the user does with a shown ad or form: it waits while the app is in the background.
    void schedule_user(double delay, std::function<void()> event);
    bool available_locked(Format format) const;
    void show_ad(int ad_types);
    // State locked: a load of `format` that reports after the load delay.
    void begin_load_locked(Format format);
    void show_banner_locked(int banner_type);
    // Report thread: the ad on screen ends (`show_id` 0: whichever is on screen).
    void end_interstitial(std::uint64_t show_id);
    void end_rewarded_video(std::uint64_t show_id, bool finished);
    void end_form(std::uint64_t form_id, platform::ConsentStatus chosen);
    void form_load(std::uint64_t id);
    void form_show(std::uint64_t id, bool full_screen);

    // Session controls.
    std::string report_control(const std::vector<std::string>& args);
    void inject(std::function<void()> event);

    platform::TraceSink& trace_;
    const platform::Poster post_;
    mutable std::mutex mutex_;
    Settings settings_;
    State state_;
    Listeners listeners_;
    double now_ = 0;
    double away_ = 0;  // seconds the app has spent in the background: now_ is game time plus these
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
    ReportThread thread_;  // last member: stopped before the rest is torn down
};

template <class L, class F>
void Simulator::deliver(L* listener, F report) {
    if (!listener) return;
    const platform::AdListener* key = listener;
    post_([liveness = liveness_, key, listener, report] {
        if (liveness->contains(key)) report(*listener);
    });
}

}  // namespace services::adsim
