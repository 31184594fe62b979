// Public consent operations for buttons that only write what the consent manager answers to
// the debug log.

#include <string>

#include "app/main/AdsDemo.h"
#include "platform/Engine.h"

namespace app {

using platform::debug::log;

namespace {
// Makes a string of the view, because the + used to build the log lines does not join a string
// with a string_view.
std::string text(std::string_view name) { return std::string(name); }
}  // namespace

void AdsDemo::setCustomVendor() {
    // The values are matched by position: three texts, then three id lists. Swapping two lists
    // would still compile and would register the ids under the wrong heading.
    platform::Vendor vendor{test_vendor_name, test_vendor_bundle, test_vendor_policy_url,
                            {100, 200, 300},  {400, 500, 600},    {700, 800, 900}};
    auto& manager = platform::ad_sdk().consent_manager();
    manager.register_custom_vendor(vendor);
    // The vendor is read back by its bundle, so the lines below show what the manager holds and
    // not the local object. If it is not found, nothing is logged.
    const auto found = manager.find_custom_vendor(test_vendor_bundle);
    if (!found) return;
    log("Vendor getName: " + found->name);
    log("Vendor getBundle: " + found->bundle);
    log("Vendor getPolicyUrl: " + found->policy_url);
    // Each id gets a line of its own, so an empty list leaves no trace in the log.
    for (int id : found->purpose_ids) log("Vendor getPurposeIds: " + std::to_string(id));
    for (int id : found->feature_ids) log("Vendor getFeatureIds: " + std::to_string(id));
    for (int id : found->legitimate_interest_purpose_ids)
        log("Vendor getLegitimateInterestPurposeIds: " + std::to_string(id));
}

void AdsDemo::shouldShowForm() {
    // Asks the same question as update(), but only logs the answer: no form is loaded and the SDK
    // is not started.
    log("shouldShowConsentDialog: " +
        text(platform::name_of(platform::ad_sdk().consent_manager().should_show_consent_form())));
}

void AdsDemo::getConsentZone() {
    log("getConsentZone: " + text(platform::name_of(platform::ad_sdk().consent_manager().consent_zone())));
}

void AdsDemo::getConsentStatus() {
    log("getConsentStatus: " + text(platform::name_of(platform::ad_sdk().consent_manager().consent_status())));
}

void AdsDemo::isLoadedConsentForm() {
    // The form comes from loadConsentForm; while there is none, the button writes nothing.
    if (!consentForm) return;
    log(std::string("isLoadedConsentForm:  ") + (consentForm->is_loaded() ? "True" : "False"));
}

void AdsDemo::printIABString() {
    // Takes the record from the manager, not from the currentConsent member that the consent
    // callbacks fill.
    const auto consent = platform::ad_sdk().consent_manager().current_consent();
    if (!consent) return;
    log("Consent IAB String is: " + consent->iab_consent_string());
}

void AdsDemo::printCurrentConsent() {
    const auto consent = platform::ad_sdk().consent_manager().current_consent();
    if (!consent) return;
    log("consent.getIabConsentString() - " + consent->iab_consent_string());
    // This is the bundle setCustomVendor registers, so the answer concerns that custom vendor.
    log("consent.hasConsentForVendor() - " +
        text(platform::name_of(consent->has_consent_for_vendor(test_vendor_bundle))));
    log("consent.getStatus() - " + text(platform::name_of(consent->status())));
    log("consent.getZone() - " + text(platform::name_of(consent->zone())));
}

}  // namespace app
