/*
 * Holds the zone, status, IAB string and per-vendor answers as its own copies, taken at
 * construction and with no setter. A record handed to a listener therefore keeps its values when
 * the simulator's settings change later; a new answer needs a new record.
 */
#pragma once

// A consent record of the simulated consent manager: a snapshot of its answers.

#include <map>
#include <string>

#include "platform/AdSdk.h"

namespace services::adsim {

class ConsentRecord final : public platform::Consent {
public:
    ConsentRecord(platform::ConsentZone zone, platform::ConsentStatus status, std::string iab_string,
                  std::map<std::string, platform::HasConsent> vendors);

    platform::ConsentZone zone() const override { return zone_; }
    platform::ConsentStatus status() const override { return status_; }
    platform::HasConsent has_consent_for_vendor(const std::string& bundle) const override;
    std::string iab_consent_string() const override { return iab_string_; }
    // {"zone":"GDPR","status":"PERSONALIZED","iabConsentString":"…"}
    std::string to_text() const override;

private:
    platform::ConsentZone zone_;
    platform::ConsentStatus status_;
    std::string iab_string_;
    // Keyed by the bundle passed to has_consent_for_vendor.
    std::map<std::string, platform::HasConsent> vendors_;
};

}  // namespace services::adsim
