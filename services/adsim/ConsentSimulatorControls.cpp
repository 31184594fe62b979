// Session-script reports of the consent manager ("ads report form closed PERSONALIZED").

#include <stdexcept>

#include "services/adsim/ConsentSimulator.h"
#include "services/adsim/Parse.h"

namespace services::adsim {

// Checks the words first, so a mistake throws before anything is injected; the injected step then
// takes the lock, makes any state change and delivers. args needs at least three words, with
// "report" at index 0: "report form closed PERSONALIZED" has four, so extra is 1 and the status is
// args[3]. A listener word other than consent-info is handled as the form's.
void ConsentSimulator::report_control(const std::vector<std::string>& args) {
    const std::string& listener = args[1];
    const std::string& report = args[2];
    const std::size_t extra = args.size() - 3;
    auto no_args = [&] {
        if (extra) throw std::invalid_argument("\"" + listener + " " + report + "\" takes no arguments");
    };
    auto registered = [&](bool known, const char* what) {
        if (!known) throw std::invalid_argument(std::string("no ") + what + " listener is registered yet");
    };
    bool info_known, form_known;
    {
        // Held only to look at the two pointers; the injected steps take the lock again and use
        // the listener registered when they run.
        std::lock_guard lock(world_.mutex());
        info_known = info_listener_ != nullptr;
        form_known = form_listener_ != nullptr;
    }

    if (listener == "consent-info") {
        registered(info_known, "consent-information");
        if (report == "updated") {
            no_args();
            world_.inject([this] {
                std::lock_guard lock(world_.mutex());
                state_.has_record = true;
                world_.deliver(info_listener_, [r = record_locked()](auto& l) { l.on_consent_info_updated(r); });
            });
        } else if (report == "failed") {
            std::optional<platform::ConsentError> error;
            // "failed 7 timeout" gives code 7 and reason timeout; a bare "failed" leaves error
            // empty, a failure without details; one word alone is refused.
            if (extra == 2)
                error = platform::ConsentError{args[4], parse_int(args[3], "an error code")};
            else if (extra != 0)
                throw std::invalid_argument("expected \"consent-info failed [CODE \\\"REASON\\\"]\"");
            world_.inject([this, error] {
                std::lock_guard lock(world_.mutex());
                world_.deliver(info_listener_, [error](auto& l) { l.on_failed_to_update_consent_info(error); });
            });
        } else {
            throw std::invalid_argument("expected consent-info updated|failed, got \"" + report + "\"");
        }
        return;
    }
    registered(form_known, "consent-form");
    if (report == "loaded") {
        no_args();
        world_.inject([this] {
            std::lock_guard lock(world_.mutex());
            // Marks the form loaded as form_load's event does, so that a following show opens it
            // rather than reporting an error.
            state_.form_loaded = true;
            world_.deliver(form_listener_, [](auto& l) { l.on_consent_form_loaded(); });
        });
    } else if (report == "error") {
        if (extra != 1) throw std::invalid_argument("expected \"form error \\\"REASON\\\"\"");
        world_.inject([this, e = platform::ConsentError{args[3], 0}] {
            std::lock_guard lock(world_.mutex());
            world_.deliver(form_listener_, [e](auto& l) { l.on_consent_form_error(e); });
        });
    } else if (report == "opened") {
        no_args();
        world_.inject([this] {
            std::lock_guard lock(world_.mutex());
            world_.deliver(form_listener_, [](auto& l) { l.on_consent_form_opened(); });
        });
    } else if (report == "closed") {
        if (extra != 1) throw std::invalid_argument("expected \"form closed STATUS\"");
        const auto status = parse_status(args[3]);
        world_.inject([this, status] {
            std::lock_guard lock(world_.mutex());
            // Unlike end_form, this does not ask whether a form is on screen: the report goes out
            // in either case, and the status and record are updated with it.
            state_.form_on_screen = false;
            world_.settings().status = status;
            state_.has_record = true;
            world_.deliver(form_listener_, [r = record_locked()](auto& l) { l.on_consent_form_closed(r); });
        });
    } else {
        throw std::invalid_argument("expected form loaded|error|opened|closed, got \"" + report + "\"");
    }
}

}  // namespace services::adsim
