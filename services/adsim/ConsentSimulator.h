#pragma once

// The simulated consent manager: it answers the consent request and the manager's queries from
// the settings, keeps the custom vendors, and builds, loads and shows a consent form and reports
// how it ends. Its reports come on the world's report thread, like the ad SDK's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "services/adsim/World.h"

namespace services::adsim {

class ConsentSimulator final : public platform::ConsentManager {
public:
    explicit ConsentSimulator(World& world) : world_(world) {}
    ConsentSimulator(const ConsentSimulator&) = delete;
    ConsentSimulator& operator=(const ConsentSimulator&) = delete;

    // platform::ConsentManager
    void request_consent_info_update(const std::string& app_key, platform::ConsentInfoListener& listener) override;
    platform::ShouldShowForm should_show_consent_form() override;
    platform::ConsentZone consent_zone() override;
    platform::ConsentStatus consent_status() override;
    platform::ConsentRecord current_consent() override;
    void register_custom_vendor(const platform::Vendor& vendor) override;
    std::optional<platform::Vendor> find_custom_vendor(const std::string& bundle) override;
    std::shared_ptr<platform::ConsentForm> build_consent_form(platform::ConsentFormListener& listener) override;

    // With the world's lock held: what is on screen, and dropping a listener the app forgets.
    bool form_on_screen() const { return state_.form_on_screen; }
    bool form_full_screen() const { return state_.form_full_screen; }
    void forget_locked(const platform::AdListener& listener);

    // The user closes the form on screen with `chosen`; the report follows on the next advance.
    void close_form(platform::ConsentStatus chosen);

    // Session controls: the words after "ads" of "report consent-info REPORT [ARGS]" and
    // "report form REPORT [ARGS]"; throws std::invalid_argument saying what it expected.
    void report_control(const std::vector<std::string>& args);

private:
    class Form;
    friend class Form;

    struct State {
        std::uint64_t form_id = 0;  // the form built last
        bool form_loaded = false;
        bool form_on_screen = false;
        bool form_full_screen = false;
        bool has_record = false;
        std::vector<platform::Vendor> vendors;
    };

    // One of the manager's answers: traces `call`, then reads the setting.
    template <class T>
    T answer(const char* call, T Settings::*setting) const;
    // Lock held: the record of the manager's answers now.
    platform::ConsentRecord record_locked() const;
    void form_load(std::uint64_t id);
    void form_show(std::uint64_t id, bool full_screen);
    // Report thread: the form on screen ends (`form_id` 0: whichever form is on screen).
    void end_form(std::uint64_t form_id, platform::ConsentStatus chosen);

    World& world_;
    State state_;
    platform::ConsentInfoListener* info_listener_ = nullptr;
    platform::ConsentFormListener* form_listener_ = nullptr;
};

}  // namespace services::adsim
