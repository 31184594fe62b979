// Reports of the permission request, the consent information and the consent form.

#include <string>

#include "app/main/AdsDemo.h"
#include "platform/Engine.h"

namespace app {

using platform::debug::log;

void AdsDemo::on_write_external_storage_response(int result) {
    // Zero counts as granted and every other value as refused; nothing but the log depends on it
    // here.
    log(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted" : "WRITE_EXTERNAL_STORAGE permission grant refused");
}

void AdsDemo::on_access_coarse_location_response(int result) {
    log(result == 0 ? "ACCESS_COARSE_LOCATION permission granted" : "ACCESS_COARSE_LOCATION permission grant refused");
}

void AdsDemo::on_consent_info_updated(platform::ConsentRecord consent) {
    // The record is stored before the flag below is raised, so it is in place when update() acts
    // on the flag. It may be null, in which case the log line ends after the callback's name.
    currentConsent = std::move(consent);
    log("onConsentInfoUpdated" + (currentConsent ? currentConsent->to_text() : std::string()));
    // Nothing is started here. update() sees the flag, either loads the consent form or configures
    // and starts the SDK, and then clears it.
    RequesT = true;
}

void AdsDemo::on_failed_to_update_consent_info(std::optional<platform::ConsentError> error) {
    log("onFailedToUpdateConsentInfo");
    // The error only adds detail to the log; the start at the end runs with or without it.
    if (error) {
        log("onFailedToUpdateConsentInfo Reason: " + error->reason);
        switch (error->code) {
            case 0:
                log("onFailedToUpdateConsentInfo - UNKNOWN");
                break;
            case 1:
                log("onFailedToUpdateConsentInfo - INTERNAL - Error on SDK side. Includes JS-bridge or "
                    "encoding/decoding errors");
                break;
            case 2:
                log("onFailedToUpdateConsentInfo - NETWORKING - HTTP errors, parse request/response ");
                break;
            case 3:
                log("onFailedToUpdateConsentInfo - INCONSISTENT - Incorrect SDK API usage");
                break;
            // A code outside 0 to 3 is not named, but its reason has been logged above.
            default:
                break;
        }
    }
    // A failure without an error would otherwise leave the start-up panel up for good.
    start_without_form();
}

void AdsDemo::on_consent_form_loaded() {
    // update() answers this flag by showing the form as a dialog, then clears it so that the form
    // is shown once per load.
    ConFormLoaded = true;
    log("ConsentFormListener - onConsentFormLoaded");
}

void AdsDemo::on_consent_form_error(const platform::ConsentError& error) {
    log("ConsentFormListener - onConsentFormError, reason - " + error.reason);
    // Without a form the user can still reach the main list, with consent not given.
    start_without_form();
}

void AdsDemo::on_consent_form_opened() { log("ConsentFormListener - onConsentFormOpened"); }

void AdsDemo::on_consent_form_closed(platform::ConsentRecord consent) {
    // The new record must be in place before Splash1 starts, because Splash1 calls initialize(),
    // which hands this member to the SDK. A null record is reported as Unknown below.
    currentConsent = std::move(consent);
    const auto status = currentConsent ? currentConsent->status() : platform::ConsentStatus::Unknown;
    log("ConsentFormListener - onConsentFormClosed, consentStatus - " + std::string(platform::name_of(status)));
    // Splash1 starts the SDK after 3 seconds, requests the ads at 8 and reaches start2scene at 15.
    // Splash2 would not do here, since it expects the SDK to be started already.
    platform::start_routine(*object(), Splash1());
}

}  // namespace app
