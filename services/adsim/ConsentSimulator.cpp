/*
 * Plays a consent manager whose answers come from the world's settings. A request or a form call
 * records state under the world's lock and schedules an event; the event takes the lock again,
 * reads the settings as they are by then and delivers the report to the listener. A form has to be
 * built, loaded and then shown, and its closing writes the chosen status back to the settings,
 * which later queries and records read. With automatic off nothing is scheduled here, except by
 * close_form.
 */
#include "services/adsim/ConsentSimulator.h"

#include "services/adsim/ConsentRecord.h"

namespace services::adsim {

// A handle that carries only its id, with the state kept in the simulator: building another form
// makes older handles stale, so their load and show do nothing beyond the trace and is_loaded
// turns false. It refers to the simulator, which must outlive it.
class ConsentSimulator::Form final : public platform::ConsentForm {
public:
    Form(ConsentSimulator& consent, std::uint64_t id) : consent_(consent), id_(id) {}
    void load() override {
        consent_.world_.trace("load-form");
        consent_.form_load(id_);
    }
    void show_as_dialog() override {
        consent_.world_.trace("show-form dialog");
        consent_.form_show(id_, false);
    }
    void show_as_activity() override {
        consent_.world_.trace("show-form activity");
        consent_.form_show(id_, true);
    }
    bool is_loaded() const override {
        consent_.world_.trace("form-loaded?");
        std::lock_guard lock(consent_.world_.mutex());
        return consent_.state_.form_id == id_ && consent_.state_.form_loaded;
    }

private:
    ConsentSimulator& consent_;
    std::uint64_t id_;
};

platform::ConsentRecord ConsentSimulator::record_locked() const {
    const Settings& s = world_.settings();
    return std::make_shared<ConsentRecord>(s.zone, s.status, s.iab_string, s.vendor_consent);
}

void ConsentSimulator::forget_locked(const platform::AdListener& listener) {
    // Compared as AdListener pointers, since the base part of an object can sit at another address
    // than the listener interface. Both pointers are checked because one object may serve as both
    // listeners.
    if (info_listener_ && static_cast<const platform::AdListener*>(info_listener_) == &listener)
        info_listener_ = nullptr;
    if (form_listener_ && static_cast<const platform::AdListener*>(form_listener_) == &listener)
        form_listener_ = nullptr;
}

void ConsentSimulator::request_consent_info_update(const std::string& app_key,
                                                   platform::ConsentInfoListener& listener) {
    world_.trace("consent-info " + app_key);
    world_.remember(listener);
    std::lock_guard lock(world_.mutex());
    info_listener_ = &listener;
    // The listener is registered before this return, so a session can still inject reports to it
    // with automatic off.
    if (!world_.settings().automatic) return;
    // The event reports to the listener of this very request, even if a later request has replaced
    // info_listener_ by then.
    world_.schedule(world_.settings().delays.consent, [this, l = &listener] {
        std::lock_guard lock(world_.mutex());
        const Settings& s = world_.settings();
        if (s.consent_fails) {
            world_.deliver(l, [error = s.consent_error](auto& c) { c.on_failed_to_update_consent_info(error); });
            return;
        }
        state_.has_record = true;
        world_.deliver(l, [record = record_locked()](auto& c) { c.on_consent_info_updated(record); });
    });
}

template <class T>
T ConsentSimulator::answer(const char* call, T Settings::*setting) const {
    world_.trace(call);
    std::lock_guard lock(world_.mutex());
    return world_.settings().*setting;
}

platform::ShouldShowForm ConsentSimulator::should_show_consent_form() {
    return answer("should-show-form", &Settings::should_show);
}

platform::ConsentZone ConsentSimulator::consent_zone() { return answer("zone", &Settings::zone); }

platform::ConsentStatus ConsentSimulator::consent_status() { return answer("status", &Settings::status); }

platform::ConsentRecord ConsentSimulator::current_consent() {
    world_.trace("current-consent");
    std::lock_guard lock(world_.mutex());
    // Null until an update or a closed form has set has_record; after that each call builds a new
    // record from the current settings.
    return state_.has_record ? record_locked() : nullptr;
}

void ConsentSimulator::register_custom_vendor(const platform::Vendor& vendor) {
    world_.trace("register-vendor " + vendor.bundle);
    std::lock_guard lock(world_.mutex());
    for (auto& known : state_.vendors)
        if (known.bundle == vendor.bundle) {
            known = vendor;
            return;
        }
    state_.vendors.push_back(vendor);
}

std::optional<platform::Vendor> ConsentSimulator::find_custom_vendor(const std::string& bundle) {
    world_.trace("find-vendor " + bundle);
    std::lock_guard lock(world_.mutex());
    for (const auto& known : state_.vendors)
        if (known.bundle == bundle) return known;
    return std::nullopt;
}

std::shared_ptr<platform::ConsentForm> ConsentSimulator::build_consent_form(platform::ConsentFormListener& listener) {
    world_.trace("build-form");
    std::lock_guard lock(world_.mutex());
    // Returns before anything changes, so the form built earlier and its listener stay in use.
    if (!world_.settings().form_available) return nullptr;
    world_.remember(listener);
    form_listener_ = &listener;
    // Ids start at 1, which leaves 0 free for end_form's "whichever form is on screen".
    const std::uint64_t id = ++state_.form_id;
    state_.form_loaded = false;
    state_.form_on_screen = false;
    return std::make_shared<Form>(*this, id);
}

void ConsentSimulator::form_load(std::uint64_t id) {
    std::lock_guard lock(world_.mutex());
    if (id != state_.form_id || !world_.settings().automatic) return;
    world_.schedule(world_.settings().delays.form, [this, id] {
        std::lock_guard lock(world_.mutex());
        // Checked again when due: another form may have been built during the delay, and it must
        // not be marked loaded by this one's event.
        if (id != state_.form_id) return;
        if (const auto& error = world_.settings().form_error) {
            world_.deliver(form_listener_,
                           [e = platform::ConsentError{*error, 0}](auto& l) { l.on_consent_form_error(e); });
            return;
        }
        state_.form_loaded = true;
        world_.deliver(form_listener_, [](auto& l) { l.on_consent_form_loaded(); });
    });
}

void ConsentSimulator::form_show(std::uint64_t id, bool full_screen) {
    std::lock_guard lock(world_.mutex());
    if (id != state_.form_id) return;
    const Settings& s = world_.settings();
    if (!state_.form_loaded) {
        if (!s.automatic) return;
        world_.schedule(0, [this] {
            std::lock_guard lock(world_.mutex());
            world_.deliver(form_listener_, [](auto& l) {
                l.on_consent_form_error(platform::ConsentError{"the consent form is not loaded", 0});
            });
        });
        return;
    }
    state_.form_on_screen = true;
    state_.form_full_screen = full_screen;
    if (!s.automatic) return;
    world_.schedule(0, [this] {
        std::lock_guard lock(world_.mutex());
        world_.deliver(form_listener_, [](auto& l) { l.on_consent_form_opened(); });
    });
    if (s.user != UserChoice::Manual)
        world_.schedule_user(s.delays.form_view, [this, id] {
            platform::ConsentStatus chosen;
            {
                // end_form takes the lock itself, so the lock that guards the read of the choice
                // is released before the call.
                std::lock_guard lock(world_.mutex());
                chosen = world_.settings().form_choice;
            }
            end_form(id, chosen);
        });
}

void ConsentSimulator::end_form(std::uint64_t form_id, platform::ConsentStatus chosen) {
    std::lock_guard lock(world_.mutex());
    // A second close finds no form on screen and is dropped, as is the timed choice for a replaced
    // form: id 1 against form_id 2 returns here.
    if (!state_.form_on_screen || (form_id && form_id != state_.form_id)) return;
    state_.form_on_screen = false;
    // Stored before the record is made, so that the record and later consent_status calls carry
    // the choice.
    world_.settings().status = chosen;
    state_.has_record = true;
    world_.deliver(form_listener_, [record = record_locked()](auto& l) { l.on_consent_form_closed(record); });
}

void ConsentSimulator::close_form(platform::ConsentStatus chosen) {
    std::lock_guard lock(world_.mutex());
    world_.schedule(0, [this, chosen] { end_form(0, chosen); });
}

}  // namespace services::adsim
