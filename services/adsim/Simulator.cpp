#include "services/adsim/Simulator.h"

#include <algorithm>

#include "platform/Controls.h"
#include "services/adsim/ConsentRecord.h"
#include "services/adsim/Parse.h"

namespace services::adsim {

namespace {
std::string b(bool on) { return on ? "true" : "false"; }
bool has(int formats, Format f) { return formats & (1 << int(f)); }
}  // namespace

class Simulator::Form final : public platform::ConsentForm {
public:
    Form(Simulator& sim, std::uint64_t id) : sim_(sim), id_(id) {}
    void load() override {
        sim_.trace("load-form");
        sim_.form_load(id_);
    }
    void show_as_dialog() override {
        sim_.trace("show-form dialog");
        sim_.form_show(id_, false);
    }
    void show_as_activity() override {
        sim_.trace("show-form activity");
        sim_.form_show(id_, true);
    }
    bool is_loaded() const override {
        sim_.trace("form-loaded?");
        std::lock_guard lock(sim_.mutex_);
        return sim_.state_.form_id == id_ && sim_.state_.form_loaded;
    }

private:
    Simulator& sim_;
    std::uint64_t id_;
};

Simulator::Simulator(platform::TraceSink& trace, platform::Poster post, Settings settings)
    : trace_(trace), post_(std::move(post)), settings_(std::move(settings)) {
    platform::Controls::instance().set("ads", [this](const std::vector<std::string>& args) { return control(args); });
}

Simulator::~Simulator() { platform::Controls::instance().remove("ads"); }

void Simulator::advance_to(double game_time) {
    double now;
    {
        std::lock_guard lock(mutex_);
        now = now_ = game_time + away_;
    }
    thread_.run_until(now);
}

double Simulator::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::optional<double> Simulator::next_due() const {
    auto due = thread_.next_due();
    std::lock_guard lock(mutex_);
    if (due) *due -= away_;
    return due;
}

void Simulator::spend_in_background(double seconds) {
    double now;
    {
        std::lock_guard lock(mutex_);
        away_ += seconds;
        now = now_ += seconds;
        if (state_.full_screen == View::FullScreen::RewardedVideo) state_.video_started += seconds;
        thread_.postpone_waiting(seconds);
    }
    thread_.run_until(now);
}

std::optional<double> Simulator::next_in_background() const {
    auto due = thread_.next_due(true);
    std::lock_guard lock(mutex_);
    if (due) *due = std::max(0.0, *due - now_);
    return due;
}

Settings Simulator::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void Simulator::set_settings(Settings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

View Simulator::view() const {
    std::lock_guard lock(mutex_);
    View v;
    v.full_screen = state_.full_screen;
    if (v.full_screen == View::FullScreen::RewardedVideo)
        v.video_remaining = std::max(0.0, settings_.delays.video - (now_ - state_.video_started));
    v.banner = state_.banner;
    v.banner_view = state_.banner_view;
    v.banner_view_y = state_.banner_view_y;
    v.form = state_.form_on_screen;
    v.form_full_screen = state_.form_full_screen;
    v.started = state_.started;
    return v;
}

void Simulator::trace(const std::string& text) const { trace_.line("ads: " + text); }

void Simulator::remember(const platform::AdListener* listener) {
    std::lock_guard lock(liveness_->mutex);
    liveness_->live.insert(listener);
}

platform::ConsentRecord Simulator::record_locked() const {
    return std::make_shared<ConsentRecord>(settings_.zone, settings_.status, settings_.iab_string,
                                           settings_.vendor_consent);
}

// From an event, later events count from that event's own time, so chains do not drift with
// the frame step.
void Simulator::schedule(double delay, std::function<void()> event) {
    thread_.schedule(thread_.time_or(now_) + delay, std::move(event));
}

void Simulator::schedule_user(double delay, std::function<void()> event) {
    thread_.schedule(thread_.time_or(now_) + delay, std::move(event), true);
}

bool Simulator::available_locked(Format format) const {
    return settings_.automatic ? state_.cached[int(format)] : settings_.ready[int(format)];
}

void Simulator::forget_listener(const platform::AdListener& listener) {
    {
        std::lock_guard lock(liveness_->mutex);
        liveness_->live.erase(&listener);
    }
    std::lock_guard lock(mutex_);
    auto drop = [&](auto*& registered) {
        if (registered && static_cast<const platform::AdListener*>(registered) == &listener) registered = nullptr;
    };
    drop(listeners_.permission);
    drop(listeners_.consent_info);
    drop(listeners_.form);
    drop(listeners_.banner);
    drop(listeners_.interstitial);
    drop(listeners_.rewarded);
}

// ---- permissions and configuration ----

void Simulator::request_permissions(platform::PermissionListener& listener) {
    trace("permissions");
    remember(&listener);
    std::lock_guard lock(mutex_);
    listeners_.permission = &listener;
    if (!settings_.automatic) return;
    schedule(0, [this, l = &listener] {
        std::lock_guard lock(mutex_);
        deliver(l, [r = settings_.storage_permission](auto& p) { p.on_write_external_storage_response(r); });
        deliver(l, [r = settings_.location_permission](auto& p) { p.on_access_coarse_location_response(r); });
    });
}

void Simulator::set_test_mode(bool on) { trace("test-mode " + b(on)); }
void Simulator::disable_location_check() { trace("no-location-check"); }
void Simulator::set_precache_reports_loaded(int ad_types, bool on) {
    trace("precache-as-loaded " + std::to_string(ad_types) + " " + b(on));
    std::lock_guard lock(mutex_);
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f))) state_.precache_reports_loaded[f] = on;
}
void Simulator::set_smart_banners(bool on) { trace("smart-banners " + b(on)); }
void Simulator::set_banner_animation(bool on) { trace("banner-animation " + b(on)); }
void Simulator::set_tablet_banners(bool on) { trace("tablet-banners " + b(on)); }
void Simulator::set_banner_background(bool on) { trace("banner-background " + b(on)); }
void Simulator::set_child_directed(bool on) { trace("child-directed " + b(on)); }
void Simulator::set_mute_when_calls_muted(bool on) { trace("mute-when-calls-muted " + b(on)); }
void Simulator::set_shared_instance(bool on) { trace("shared-instance " + b(on)); }

void Simulator::set_auto_cache(int ad_types, bool on) {
    trace("auto-cache " + std::to_string(ad_types) + " " + b(on));
    std::lock_guard lock(mutex_);
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f))) state_.auto_cache[f] = on;
}

void Simulator::start(const std::string& app_key, int ad_types, bool consent_given) {
    trace("start " + app_key + " " + std::to_string(ad_types) + " consent=" + b(consent_given));
    std::lock_guard lock(mutex_);
    state_.started = true;
    const int formats = formats_of(ad_types);
    for (Format f : {Format::Interstitial, Format::Rewarded})
        if (has(formats, f) && state_.auto_cache[int(f)]) begin_load_locked(f);
}

void Simulator::start(const std::string& app_key, int ad_types, const platform::Consent&) {
    trace("start " + app_key + " " + std::to_string(ad_types) + " record");
    std::lock_guard lock(mutex_);
    state_.started = true;
    const int formats = formats_of(ad_types);
    for (Format f : {Format::Interstitial, Format::Rewarded})
        if (has(formats, f) && state_.auto_cache[int(f)]) begin_load_locked(f);
}

void Simulator::set_banner_listener(platform::BannerListener& listener) {
    trace("listen banner");
    remember(&listener);
    std::lock_guard lock(mutex_);
    listeners_.banner = &listener;
}

void Simulator::set_interstitial_listener(platform::InterstitialListener& listener) {
    trace("listen interstitial");
    remember(&listener);
    std::lock_guard lock(mutex_);
    listeners_.interstitial = &listener;
}

void Simulator::set_rewarded_video_listener(platform::RewardedVideoListener& listener) {
    trace("listen rewarded");
    remember(&listener);
    std::lock_guard lock(mutex_);
    listeners_.rewarded = &listener;
}

// ---- the cache and the ads ----

void Simulator::begin_load_locked(Format format) {
    if (!settings_.automatic || !state_.started) return;
    schedule(settings_.delays.load, [this, format] {
        std::lock_guard lock(mutex_);
        const bool filled = settings_.fill[int(format)];
        if (filled) state_.cached[int(format)] = true;
        // A precache ad is cached all the same; its loaded report only comes where asked for.
        const bool precache = settings_.precache && format != Format::Banner;
        if (filled && precache && !state_.precache_reports_loaded[int(format)]) return;
        switch (format) {
            case Format::Interstitial:
                if (filled)
                    deliver(listeners_.interstitial, [precache](auto& l) { l.on_interstitial_loaded(precache); });
                else
                    deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_failed_to_load(); });
                break;
            case Format::Rewarded:
                if (filled)
                    deliver(listeners_.rewarded, [precache](auto& l) { l.on_rewarded_video_loaded(precache); });
                else
                    deliver(listeners_.rewarded, [](auto& l) { l.on_rewarded_video_failed_to_load(); });
                break;
            case Format::Banner:
                if (filled)
                    deliver(listeners_.banner,
                            [h = settings_.banner_height](auto& l) { l.on_banner_loaded(h, false); });
                else
                    deliver(listeners_.banner, [](auto& l) { l.on_banner_failed_to_load(); });
                break;
        }
    });
}

void Simulator::cache(int ad_types) {
    trace("cache " + std::to_string(ad_types));
    std::lock_guard lock(mutex_);
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f))) begin_load_locked(Format(f));
}

bool Simulator::can_show(int ad_types) {
    trace("can-show " + std::to_string(ad_types));
    std::lock_guard lock(mutex_);
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f)) && available_locked(Format(f))) return true;
    return false;
}

bool Simulator::can_show(int ad_types, const std::string& placement) {
    trace("can-show " + std::to_string(ad_types) + " " + placement);
    std::lock_guard lock(mutex_);
    const int formats = formats_of(ad_types);
    for (int f = 0; f < format_count; ++f)
        if (has(formats, Format(f)) && available_locked(Format(f))) return true;
    return false;
}

void Simulator::show(int ad_types) {
    trace("show " + std::to_string(ad_types));
    show_ad(ad_types);
}

void Simulator::show(int ad_types, const std::string& placement) {
    trace("show " + std::to_string(ad_types) + " " + placement);
    show_ad(ad_types);
}

void Simulator::show_banner_locked(int banner_type) {
    if (!settings_.automatic || !state_.started) return;
    schedule(settings_.delays.load, [this, banner_type] {
        std::lock_guard lock(mutex_);
        if (!settings_.fill[int(Format::Banner)]) {
            deliver(listeners_.banner, [](auto& l) { l.on_banner_failed_to_load(); });
            return;
        }
        if (banner_type) state_.banner = banner_type;
        deliver(listeners_.banner, [h = settings_.banner_height](auto& l) { l.on_banner_loaded(h, false); });
        deliver(listeners_.banner, [](auto& l) { l.on_banner_shown(); });
    });
}

void Simulator::show_ad(int ad_types) {
    std::lock_guard lock(mutex_);
    const int formats = formats_of(ad_types);
    if (has(formats, Format::Banner)) {
        const int banner_type = ad_types & (platform::ad_type::banner_left | platform::ad_type::banner_right)
                                    ? ad_types & (platform::ad_type::banner_left | platform::ad_type::banner_right)
                                    : platform::ad_type::banner_bottom;
        show_banner_locked(banner_type);
        return;
    }
    const Format format = has(formats, Format::Rewarded) ? Format::Rewarded : Format::Interstitial;
    if (!has(formats, format)) return;
    const bool busy = state_.full_screen != View::FullScreen::None;
    if (busy || !available_locked(format)) {
        if (!settings_.automatic) return;
        schedule(0, [this, format] {
            std::lock_guard lock(mutex_);
            if (format == Format::Interstitial)
                deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_show_failed(); });
            else
                deliver(listeners_.rewarded, [](auto& l) { l.on_rewarded_video_show_failed(); });
        });
        return;
    }
    if (settings_.automatic) state_.cached[int(format)] = false;
    state_.full_screen =
        format == Format::Interstitial ? View::FullScreen::Interstitial : View::FullScreen::RewardedVideo;
    const std::uint64_t id = ++state_.show_id;
    state_.video_started = now_;
    if (!settings_.automatic) return;
    schedule(0, [this, format] {
        std::lock_guard lock(mutex_);
        if (format == Format::Interstitial)
            deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_shown(); });
        else
            deliver(listeners_.rewarded, [](auto& l) { l.on_rewarded_video_shown(); });
    });
    switch (settings_.user) {
        case UserChoice::Manual:
            break;
        case UserChoice::Finish:
            if (format == Format::Interstitial)
                schedule_user(settings_.delays.interstitial, [this, id] { end_interstitial(id); });
            else
                schedule_user(settings_.delays.video, [this, id] { end_rewarded_video(id, true); });
            break;
        case UserChoice::Skip:
            if (format == Format::Interstitial)
                schedule_user(settings_.delays.interstitial, [this, id] { end_interstitial(id); });
            else
                schedule_user(settings_.delays.skip, [this, id] { end_rewarded_video(id, false); });
            break;
    }
}

void Simulator::end_interstitial(std::uint64_t show_id) {
    std::lock_guard lock(mutex_);
    if (state_.full_screen != View::FullScreen::Interstitial || (show_id && show_id != state_.show_id)) return;
    state_.full_screen = View::FullScreen::None;
    deliver(listeners_.interstitial, [](auto& l) { l.on_interstitial_closed(); });
    if (state_.auto_cache[int(Format::Interstitial)]) begin_load_locked(Format::Interstitial);
}

void Simulator::end_rewarded_video(std::uint64_t show_id, bool finished) {
    std::lock_guard lock(mutex_);
    if (state_.full_screen != View::FullScreen::RewardedVideo || (show_id && show_id != state_.show_id)) return;
    state_.full_screen = View::FullScreen::None;
    if (finished)
        deliver(listeners_.rewarded, [amount = settings_.reward_amount, name = settings_.reward_name](auto& l) {
            l.on_rewarded_video_finished(amount, name);
        });
    deliver(listeners_.rewarded, [finished](auto& l) { l.on_rewarded_video_closed(finished); });
    if (state_.auto_cache[int(Format::Rewarded)]) begin_load_locked(Format::Rewarded);
}

void Simulator::close_interstitial() {
    std::lock_guard lock(mutex_);
    schedule(0, [this] { end_interstitial(0); });
}

void Simulator::finish_rewarded_video() {
    std::lock_guard lock(mutex_);
    schedule(0, [this] { end_rewarded_video(0, true); });
}

void Simulator::skip_rewarded_video() {
    std::lock_guard lock(mutex_);
    schedule(0, [this] { end_rewarded_video(0, false); });
}

void Simulator::hide(int ad_types) {
    trace("hide " + std::to_string(ad_types));
    std::lock_guard lock(mutex_);
    if (has(formats_of(ad_types), Format::Banner)) state_.banner = 0;
}

void Simulator::show_banner_view(int y, int alignment, const std::string& placement) {
    trace("show-banner-view " + std::to_string(y) + " " + std::to_string(alignment) + " " + placement);
    std::lock_guard lock(mutex_);
    state_.banner_view = true;
    state_.banner_view_y = y;
    show_banner_locked(0);
}

void Simulator::hide_banner_view() {
    trace("hide-banner-view");
    std::lock_guard lock(mutex_);
    state_.banner_view = false;
}

void Simulator::destroy(int ad_types) {
    trace("destroy " + std::to_string(ad_types));
    std::lock_guard lock(mutex_);
    if (has(formats_of(ad_types), Format::Banner)) {
        state_.banner = 0;
        state_.banner_view = false;
    }
}

// ---- the consent manager ----

void Simulator::request_consent_info_update(const std::string& app_key, platform::ConsentInfoListener& listener) {
    trace("consent-info " + app_key);
    remember(&listener);
    std::lock_guard lock(mutex_);
    listeners_.consent_info = &listener;
    if (!settings_.automatic) return;
    schedule(settings_.delays.consent, [this, l = &listener] {
        std::lock_guard lock(mutex_);
        if (settings_.consent_fails) {
            deliver(l, [error = settings_.consent_error](auto& c) { c.on_failed_to_update_consent_info(error); });
            return;
        }
        state_.has_record = true;
        deliver(l, [record = record_locked()](auto& c) { c.on_consent_info_updated(record); });
    });
}

platform::ShouldShowForm Simulator::should_show_consent_form() {
    trace("should-show-form");
    std::lock_guard lock(mutex_);
    return settings_.should_show;
}

platform::ConsentZone Simulator::consent_zone() {
    trace("zone");
    std::lock_guard lock(mutex_);
    return settings_.zone;
}

platform::ConsentStatus Simulator::consent_status() {
    trace("status");
    std::lock_guard lock(mutex_);
    return settings_.status;
}

platform::ConsentRecord Simulator::current_consent() {
    trace("current-consent");
    std::lock_guard lock(mutex_);
    return state_.has_record ? record_locked() : nullptr;
}

void Simulator::register_custom_vendor(const platform::Vendor& vendor) {
    trace("register-vendor " + vendor.bundle);
    std::lock_guard lock(mutex_);
    for (auto& known : state_.vendors)
        if (known.bundle == vendor.bundle) {
            known = vendor;
            return;
        }
    state_.vendors.push_back(vendor);
}

std::optional<platform::Vendor> Simulator::find_custom_vendor(const std::string& bundle) {
    trace("find-vendor " + bundle);
    std::lock_guard lock(mutex_);
    for (const auto& known : state_.vendors)
        if (known.bundle == bundle) return known;
    return std::nullopt;
}

std::shared_ptr<platform::ConsentForm> Simulator::build_consent_form(platform::ConsentFormListener& listener) {
    trace("build-form");
    std::lock_guard lock(mutex_);
    if (!settings_.form_available) return nullptr;
    remember(&listener);
    listeners_.form = &listener;
    const std::uint64_t id = ++state_.form_id;
    state_.form_loaded = false;
    state_.form_on_screen = false;
    return std::make_shared<Form>(*this, id);
}

void Simulator::form_load(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    if (id != state_.form_id || !settings_.automatic) return;
    schedule(settings_.delays.form, [this, id] {
        std::lock_guard lock(mutex_);
        if (id != state_.form_id) return;
        if (settings_.form_error) {
            deliver(listeners_.form, [error = platform::ConsentError{*settings_.form_error, 0}](auto& l) {
                l.on_consent_form_error(error);
            });
            return;
        }
        state_.form_loaded = true;
        deliver(listeners_.form, [](auto& l) { l.on_consent_form_loaded(); });
    });
}

void Simulator::form_show(std::uint64_t id, bool full_screen) {
    std::lock_guard lock(mutex_);
    if (id != state_.form_id) return;
    if (!state_.form_loaded) {
        if (!settings_.automatic) return;
        schedule(0, [this] {
            std::lock_guard lock(mutex_);
            deliver(listeners_.form, [](auto& l) {
                l.on_consent_form_error(platform::ConsentError{"the consent form is not loaded", 0});
            });
        });
        return;
    }
    state_.form_on_screen = true;
    state_.form_full_screen = full_screen;
    if (!settings_.automatic) return;
    schedule(0, [this] {
        std::lock_guard lock(mutex_);
        deliver(listeners_.form, [](auto& l) { l.on_consent_form_opened(); });
    });
    if (settings_.user != UserChoice::Manual)
        schedule_user(settings_.delays.form_view, [this, id] {
            platform::ConsentStatus chosen;
            {
                std::lock_guard lock(mutex_);
                chosen = settings_.form_choice;
            }
            end_form(id, chosen);
        });
}

void Simulator::end_form(std::uint64_t form_id, platform::ConsentStatus chosen) {
    std::lock_guard lock(mutex_);
    if (!state_.form_on_screen || (form_id && form_id != state_.form_id)) return;
    state_.form_on_screen = false;
    settings_.status = chosen;
    state_.has_record = true;
    deliver(listeners_.form, [record = record_locked()](auto& l) { l.on_consent_form_closed(record); });
}

void Simulator::close_consent_form(platform::ConsentStatus chosen) {
    std::lock_guard lock(mutex_);
    schedule(0, [this, chosen] { end_form(0, chosen); });
}

}  // namespace services::adsim
