/*
 * Answers from the values a record was built with; the text form carries the zone, status and IAB
 * string, but not the vendors' answers.
 */
#include "services/adsim/ConsentRecord.h"

namespace services::adsim {

ConsentRecord::ConsentRecord(platform::ConsentZone zone, platform::ConsentStatus status, std::string iab_string,
                             std::map<std::string, platform::HasConsent> vendors)
    : zone_(zone), status_(status), iab_string_(std::move(iab_string)), vendors_(std::move(vendors)) {}

platform::HasConsent ConsentRecord::has_consent_for_vendor(const std::string& bundle) const {
    auto it = vendors_.find(bundle);
    // A bundle with no entry reads as Unknown, so callers need no separate check for a missing
    // vendor.
    return it == vendors_.end() ? platform::HasConsent::Unknown : it->second;
}

std::string ConsentRecord::to_text() const {
    return "{\"zone\":\"" + std::string(platform::name_of(zone_)) + "\",\"status\":\"" +
           std::string(platform::name_of(status_)) + "\",\"iabConsentString\":\"" + iab_string_ + "\"}";
}

}  // namespace services::adsim
