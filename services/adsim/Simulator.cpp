/*
 * Answers the app's SDK calls by changing one state record under the world's lock and scheduling
 * events that report to the listeners later. Methods that write a trace line do so before taking
 * the lock, and the _locked helpers expect it to be held already. Ad events capture a format or
 * show number, lock again when they run, and read the settings and registered listeners of that
 * moment. A finished load sets a cached flag, show_ad turns that flag into an ad on screen, and
 * the end_ methods clear the screen and may begin the next load.
 */
#include "services/adsim/Simulator.h"

#include <algorithm>

#include "platform/Controls.h"
#include "services/adsim/Parse.h"

namespace services::adsim {

namespace {
std::string b(bool on) { return on ? "true" : "false"; }
// `formats` holds one bit per Format value: 1 interstitial, 2 banner, 4 rewarded, so 5 means
// interstitial and rewarded. An SDK ad type uses other bits (8 is a bottom banner) and must pass
// through formats_of first.
bool has(int formats, Format f) { return formats & (1 << int(f)); }
}  // namespace

Simulator::Simulator(platform::TraceSink& trace, platform::Poster post, Settings settings)
    : world_(trace, std::move(post), std::move(settings)) {
    // The handler captures this, so it must not outlive the object; the destructor removes it.
    platform::Controls::instance().set("ads", [this](const std::vector<std::string>& args) { return control(args); });
}

// The destructor body runs before the members are destroyed, so the handler is gone while world_
// and state_ still exist.
Simulator::~Simulator() { platform::Controls::instance().remove("ads"); }

double Simulator::now() const {
    std::lock_guard lock(world_.mutex());
    return world_.now();
}

// The clock moves on by the time away, so the video's start moves by the same amount and its
// remaining time stands still. A 15 s video started at 10 has 11 s left at 14; after 60 s away it
// counts as started at 70, the clock reads 74, and 11 s are still left.
void Simulator::spend_in_background(double seconds) {
    {
        // The lock ends with this block because the events that come due in the background take it
        // themselves.
        std::lock_guard lock(world_.mutex());
        if (state_.full_screen == View::FullScreen::RewardedVideo) state_.video_started += seconds;
    }
    world_.spend_in_background(seconds);
}

Settings Simulator::settings() const {
    std::lock_guard lock(world_.mutex());
    return world_.settings();
}

// Replaces all settings at once. Events already scheduled keep their due times, but take fill,
// precache, banner height and reward from the new settings when they run.
void Simulator::set_settings(Settings settings) {
    std::lock_guard lock(world_.mutex());
    world_.settings() = std::move(settings);
}

// Everything is read under one lock, so a host never draws a mix of two states.
View Simulator::view() const {
    std::lock_guard lock(world_.mutex());
    View v;
    v.full_screen = state_.full_screen;
    // Clamped because a video with a manual user stays up past its length: 15 s long, started at
    // 10, it would show -5 at time 30.
    if (v.full_screen == View::FullScreen::RewardedVideo)
        v.video_remaining = std::max(0.0, world_.settings().delays.video - (world_.now() - state_.video_started));
    v.banner = state_.banner;
    v.banner_view = state_.banner_view;
    v.banner_view_y = state_.banner_view_y;
    v.form = consent_.form_on_screen();
    v.form_full_screen = consent_.form_full_screen();
    v.started = state_.started;
    return v;
}

// With automatic off the answer is the `ready` setting, which showing an ad does not use up.
bool Simulator::available_locked(Format format) const {
    return world_.settings().automatic ? state_.cached[int(format)] : world_.settings().ready[int(format)];
}

void Simulator::forget_listener(const platform::AdListener& listener) {
    world_.forget(listener);
    std::lock_guard lock(world_.mutex());
    // Takes the pointer by reference so that the slot itself is cleared. Both sides are compared
    // as AdListener addresses, since a pointer to a derived listener can differ in value from its
    // base.
    auto drop = [&](auto*& registered) {
        if (registered && static_cast<const platform::AdListener*>(registered) == &listener) registered = nullptr;
    };
    drop(listeners_.permission);
    drop(listeners_.banner);
    drop(listeners_.interstitial);
    drop(listeners_.rewarded);
    consent_.forget_locked(listener);
}

// ---- permissions and configuration ----

void Simulator::request_permissions(platform::PermissionListener& listener) {
    world_.trace("permissions");
    world_.remember(listener);
    std::lock_guard lock(world_.mutex());
    listeners_.permission = &listener;
    // The listener is registered even with automatic off, because "ads report permissions" needs
    // one.
    if (!world_.settings().automatic) return;
    // Even with no delay the answers come from an event, not inside this call. They go to the
    // listener that asked, also if another registers before the event runs; storage is answered
    // before location.
    world_.schedule(0, [this, l = &listener] {
        std::lock_guard lock(world_.mutex());
        const Settings& s = world_.settings();
        world_.deliver(l, [r = s.storage_permission](auto& p) { p.on_write_external_storage_response(r); });
        world_.deliver(l, [r = s.location_permission](auto& p) { p.on_access_coarse_location_response(r); });
    });
}

void Simulator::set_test_mode(bool on) { world_.trace("test-mode " + b(on)); }
void Simulator::disable_location_check() { world_.trace("no-location-check"); }
// `ad_types` may combine formats; those it does not name keep their setting.
void Simulator::set_precache_reports_loaded(int ad_types, bool on) {
    world_.trace("precache-as-loaded " + std::to_string(ad_types) + " " + b(on));
    std::lock_guard lock(world_.mutex());
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f))) state_.precache_reports_loaded[f] = on;
}
// The switches from here to set_shared_instance leave a trace line and nothing else; no simulated
// behaviour depends on them.
void Simulator::set_smart_banners(bool on) { world_.trace("smart-banners " + b(on)); }
void Simulator::set_banner_animation(bool on) { world_.trace("banner-animation " + b(on)); }
void Simulator::set_tablet_banners(bool on) { world_.trace("tablet-banners " + b(on)); }
void Simulator::set_banner_background(bool on) { world_.trace("banner-background " + b(on)); }
void Simulator::set_child_directed(bool on) { world_.trace("child-directed " + b(on)); }
void Simulator::set_mute_when_calls_muted(bool on) { world_.trace("mute-when-calls-muted " + b(on)); }
void Simulator::set_shared_instance(bool on) { world_.trace("shared-instance " + b(on)); }

// Starts or cancels no load by itself. The flag is looked at when the SDK starts and when a
// full-screen ad ends.
void Simulator::set_auto_cache(int ad_types, bool on) {
    world_.trace("auto-cache " + std::to_string(ad_types) + " " + b(on));
    std::lock_guard lock(world_.mutex());
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f))) state_.auto_cache[f] = on;
}

void Simulator::start_locked(int ad_types) {
    // Must come before the loads, which begin_load_locked refuses while this is false. Banners are
    // left out here because showing one does its own load.
    state_.started = true;
    const int formats = formats_of(ad_types);
    for (Format f : {Format::Interstitial, Format::Rewarded})
        if (has(formats, f) && state_.auto_cache[int(f)]) begin_load_locked(f);
}

// The consent value reaches only the trace line; loads do not depend on it. The overload with a
// consent record works the same way.
void Simulator::start(const std::string& app_key, int ad_types, bool consent_given) {
    world_.trace("start " + app_key + " " + std::to_string(ad_types) + " consent=" + b(consent_given));
    std::lock_guard lock(world_.mutex());
    start_locked(ad_types);
}

void Simulator::start(const std::string& app_key, int ad_types, const platform::Consent&) {
    world_.trace("start " + app_key + " " + std::to_string(ad_types) + " record");
    std::lock_guard lock(world_.mutex());
    start_locked(ad_types);
}

// Registering again replaces the earlier listener, and loads under way report to the new one,
// since their events read listeners_ when they run. The interstitial and rewarded setters follow
// the same rule.
void Simulator::set_banner_listener(platform::BannerListener& listener) {
    world_.trace("listen banner");
    world_.remember(listener);
    std::lock_guard lock(world_.mutex());
    listeners_.banner = &listener;
}

void Simulator::set_interstitial_listener(platform::InterstitialListener& listener) {
    world_.trace("listen interstitial");
    world_.remember(listener);
    std::lock_guard lock(world_.mutex());
    listeners_.interstitial = &listener;
}

void Simulator::set_rewarded_video_listener(platform::RewardedVideoListener& listener) {
    world_.trace("listen rewarded");
    world_.remember(listener);
    std::lock_guard lock(world_.mutex());
    listeners_.rewarded = &listener;
}

// ---- the cache and the ads ----

void Simulator::begin_load_locked(Format format) {
    // A request made before start is dropped, not kept for later.
    if (!world_.settings().automatic || !state_.started) return;
    // The outcome is decided when the load ends: with a 1 s delay, fill switched off half a second
    // after the request makes the load fail.
    world_.schedule(world_.settings().delays.load, [this, format] {
        std::lock_guard lock(world_.mutex());
        const Settings& s = world_.settings();
        const bool filled = s.fill[int(format)];
        // A failed load leaves the flag alone, so an ad cached earlier can still be shown.
        if (filled) state_.cached[int(format)] = true;
        // A precache ad is cached all the same; its loaded report only comes where asked for.
        const bool precache = s.precache && format != Format::Banner;
        // Only the loaded report is held back; can-show already answers true for this ad, and
        // failures are reported as usual.
        if (filled && precache && !state_.precache_reports_loaded[int(format)]) return;
        switch (format) {
            case Format::Interstitial:
                if (filled)
                    world_.deliver(listeners_.interstitial,
                                   [precache](auto& l) { l.on_interstitial_loaded(precache); });
                else
                    world_.deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_failed_to_load(); });
                break;
            case Format::Rewarded:
                if (filled)
                    world_.deliver(listeners_.rewarded, [precache](auto& l) { l.on_rewarded_video_loaded(precache); });
                else
                    world_.deliver(listeners_.rewarded, [](auto& l) { l.on_rewarded_video_failed_to_load(); });
                break;
            case Format::Banner:
                if (filled)
                    world_.deliver(listeners_.banner, [h = s.banner_height](auto& l) { l.on_banner_loaded(h, false); });
                else
                    world_.deliver(listeners_.banner, [](auto& l) { l.on_banner_failed_to_load(); });
                break;
        }
    });
}

// Each call begins a new load per format named, without merging, so two calls bring two reports.
void Simulator::cache(int ad_types) {
    world_.trace("cache " + std::to_string(ad_types));
    std::lock_guard lock(world_.mutex());
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f))) begin_load_locked(Format(f));
}

// One available format is enough for a combined type.
bool Simulator::can_show_locked(int ad_types) const {
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f)) && available_locked(Format(f))) return true;
    return false;
}

bool Simulator::can_show(int ad_types) {
    world_.trace("can-show " + std::to_string(ad_types));
    std::lock_guard lock(world_.mutex());
    return can_show_locked(ad_types);
}

bool Simulator::can_show(int ad_types, const std::string& placement) {
    world_.trace("can-show " + std::to_string(ad_types) + " " + placement);
    std::lock_guard lock(world_.mutex());
    return can_show_locked(ad_types);
}

void Simulator::show(int ad_types) {
    world_.trace("show " + std::to_string(ad_types));
    show_ad(ad_types);
}

void Simulator::show(int ad_types, const std::string& placement) {
    world_.trace("show " + std::to_string(ad_types) + " " + placement);
    show_ad(ad_types);
}

// A banner is loaded afresh for each show, and the cached flag is neither checked nor cleared.
// Type 0 comes from show_banner_view: the reports are the same, but state_.banner stays as it is.
void Simulator::show_banner_locked(int banner_type) {
    if (!world_.settings().automatic || !state_.started) return;
    world_.schedule(world_.settings().delays.load, [this, banner_type] {
        std::lock_guard lock(world_.mutex());
        const Settings& s = world_.settings();
        if (!s.fill[int(Format::Banner)]) {
            world_.deliver(listeners_.banner, [](auto& l) { l.on_banner_failed_to_load(); });
            return;
        }
        if (banner_type) state_.banner = banner_type;
        world_.deliver(listeners_.banner, [h = s.banner_height](auto& l) { l.on_banner_loaded(h, false); });
        world_.deliver(listeners_.banner, [](auto& l) { l.on_banner_shown(); });
    });
}

void Simulator::show_ad(int ad_types) {
    std::lock_guard lock(world_.mutex());
    const Settings& s = world_.settings();
    const int formats = formats_of(ad_types);
    // A type that includes a banner shows the banner only, even if full-screen formats are named
    // too.
    if (has(formats, Format::Banner)) {
        // Keeps the left or right bits (1024, 2048) where given; a type with neither, such as 8,
        // becomes the bottom banner.
        const int banner_type = ad_types & (platform::ad_type::banner_left | platform::ad_type::banner_right)
                                    ? ad_types & (platform::ad_type::banner_left | platform::ad_type::banner_right)
                                    : platform::ad_type::banner_bottom;
        show_banner_locked(banner_type);
        return;
    }
    // Rewarded wins when both full-screen formats are named. The next line then leaves if neither
    // was.
    const Format format = has(formats, Format::Rewarded) ? Format::Rewarded : Format::Interstitial;
    if (!has(formats, format)) return;
    const bool busy = state_.full_screen != View::FullScreen::None;
    // Only one full-screen ad can be up. A refused show keeps the cached ad and is reported by an
    // event; with automatic off the script has to send that report.
    if (busy || !available_locked(format)) {
        if (!s.automatic) return;
        world_.schedule(0, [this, format] {
            std::lock_guard lock(world_.mutex());
            if (format == Format::Interstitial)
                world_.deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_show_failed(); });
            else
                world_.deliver(listeners_.rewarded, [](auto& l) { l.on_rewarded_video_show_failed(); });
        });
        return;
    }
    if (s.automatic) state_.cached[int(format)] = false;
    state_.full_screen =
        format == Format::Interstitial ? View::FullScreen::Interstitial : View::FullScreen::RewardedVideo;
    // The closing timer carries this number, so a timer left from an ad closed early cannot close
    // the next one: the timer of ad 1 finds show_id 2 and does nothing. Counting from 1 keeps 0
    // free for "whichever is on screen".
    const std::uint64_t id = ++state_.show_id;
    state_.video_started = world_.now();
    // With automatic off the ad is on screen, but its reports come from the script.
    if (!s.automatic) return;
    world_.schedule(0, [this, format] {
        std::lock_guard lock(world_.mutex());
        if (format == Format::Interstitial)
            world_.deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_shown(); });
        else
            world_.deliver(listeners_.rewarded, [](auto& l) { l.on_rewarded_video_shown(); });
    });
    // A user who acts by itself closes an interstitial, and watches a video to its end or skips it.
    if (s.user == UserChoice::Manual) return;
    // These timers count only time in front of the app, unlike loads.
    if (format == Format::Interstitial)
        world_.schedule_user(s.delays.interstitial, [this, id] { end_interstitial(id); });
    else if (s.user == UserChoice::Finish)
        world_.schedule_user(s.delays.video, [this, id] { end_rewarded_video(id, true); });
    else
        world_.schedule_user(s.delays.skip, [this, id] { end_rewarded_video(id, false); });
}

void Simulator::end_interstitial(std::uint64_t show_id) {
    std::lock_guard lock(world_.mutex());
    // An ad that is already gone is ignored, so a second close request reports nothing.
    if (state_.full_screen != View::FullScreen::Interstitial || (show_id && show_id != state_.show_id)) return;
    state_.full_screen = View::FullScreen::None;
    world_.deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_closed(); });
    // The next load begins at closing: with the default delays an interstitial closes 3 s after it
    // is shown and the next one is loaded at 4 s.
    if (state_.auto_cache[int(Format::Interstitial)]) begin_load_locked(Format::Interstitial);
}

void Simulator::end_rewarded_video(std::uint64_t show_id, bool finished) {
    std::lock_guard lock(world_.mutex());
    if (state_.full_screen != View::FullScreen::RewardedVideo || (show_id && show_id != state_.show_id)) return;
    state_.full_screen = View::FullScreen::None;
    const Settings& s = world_.settings();
    // A video watched to its end reports the reward first and then closed(true); a skipped one
    // reports closed(false) alone.
    if (finished)
        world_.deliver(listeners_.rewarded, [amount = s.reward_amount, name = s.reward_name](auto& l) {
            l.on_rewarded_video_finished(amount, name);
        });
    world_.deliver(listeners_.rewarded, [finished](auto& l) { l.on_rewarded_video_closed(finished); });
    if (state_.auto_cache[int(Format::Rewarded)]) begin_load_locked(Format::Rewarded);
}

void Simulator::close_interstitial() {
    std::lock_guard lock(world_.mutex());
    // Passing 0 ends whichever interstitial is up. The check happens when the event runs, so the
    // call does nothing if none is on screen by then.
    world_.schedule(0, [this] { end_interstitial(0); });
}

void Simulator::finish_rewarded_video() {
    std::lock_guard lock(world_.mutex());
    world_.schedule(0, [this] { end_rewarded_video(0, true); });
}

void Simulator::skip_rewarded_video() {
    std::lock_guard lock(world_.mutex());
    world_.schedule(0, [this] { end_rewarded_video(0, false); });
}

void Simulator::hide(int ad_types) {
    world_.trace("hide " + std::to_string(ad_types));
    std::lock_guard lock(world_.mutex());
    // Affects only the plain banner; the banner view has its own hide, and full-screen ads cannot
    // be hidden.
    if (has(formats_of(ad_types), Format::Banner)) state_.banner = 0;
}

void Simulator::show_banner_view(int y, int alignment, const std::string& placement) {
    world_.trace("show-banner-view " + std::to_string(y) + " " + std::to_string(alignment) + " " + placement);
    std::lock_guard lock(world_.mutex());
    // The view counts as visible at once, while a plain banner appears only when its load
    // succeeds.
    state_.banner_view = true;
    state_.banner_view_y = y;
    show_banner_locked(0);
}

void Simulator::hide_banner_view() {
    world_.trace("hide-banner-view");
    std::lock_guard lock(world_.mutex());
    state_.banner_view = false;
}

void Simulator::destroy(int ad_types) {
    world_.trace("destroy " + std::to_string(ad_types));
    std::lock_guard lock(world_.mutex());
    // Removes both kinds of banner, unlike hide; full-screen ads and cached flags stay.
    if (has(formats_of(ad_types), Format::Banner)) {
        state_.banner = 0;
        state_.banner_view = false;
    }
}

}  // namespace services::adsim
