// Reports of the banner, interstitial and rewarded-video listeners.

#include <charconv>
#include <cmath>
#include <string>

#include "app/main/AdsDemo.h"
#include "platform/Engine.h"

namespace app {

using platform::ad_sdk;
using platform::debug::log;
namespace ad_type = platform::ad_type;

namespace {
// Decimal text of a reward amount: "5" for whole amounts, the shortest exact form otherwise.
std::string decimal_text(double amount) {
    // A whole amount such as 5.0 equals its truncation and prints as "5"; 2.5 does not and goes on
    // to to_chars. The 1e15 bound keeps the cast well inside the range of long long, and the
    // finite check sends NaN and infinities past the cast too.
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    // to_chars writes no terminating zero, so the end pointer alone marks where the text stops.
    // The shortest form of a double needs far fewer than 64 characters.
    return std::string(buffer, result.ptr);
}
}  // namespace

void AdsDemo::on_banner_loaded(int, bool) { log("onBannerLoaded"); }
void AdsDemo::on_banner_failed_to_load() { log("onBannerFailedToLoad"); }
void AdsDemo::on_banner_shown() { log("onBannerShown"); }
void AdsDemo::on_banner_clicked() { log("onBannerClicked"); }
void AdsDemo::on_banner_expired() { log("onBannerExpired"); }

void AdsDemo::on_interstitial_loaded(bool is_precache) {
    // A precached ad writes both lines, any other just the one below.
    if (is_precache) log("onInterstitialLoaded: precached interstitial loaded");
    log("onInterstitialLoaded");
}

void AdsDemo::on_interstitial_failed_to_load() {
    log("onInterstitialFailedToLoad");
    interIsShow = true;
    // cacheInter waits ten seconds before it asks for another ad. A further failure comes back
    // here, so loading is retried for as long as it keeps failing.
    platform::start_routine(*object(), cacheInter());
}

void AdsDemo::on_interstitial_show_failed() {
    log("onInterstitialShowFailed");
    interIsShow = true;
}

void AdsDemo::on_interstitial_shown() { log("onInterstitialShown"); }

void AdsDemo::on_interstitial_closed() {
    interIsShow = true;
    // Automatic caching of interstitials is switched off before the SDK starts, so the next one
    // has to be requested here.
    ad_sdk().cache(ad_type::interstitial);
}

void AdsDemo::on_interstitial_clicked() { log("onInterstitialClicked"); }
void AdsDemo::on_interstitial_expired() { log("onInterstitialExpired"); }

void AdsDemo::on_rewarded_video_loaded(bool) { log("onRewardedVideoLoaded"); }

void AdsDemo::on_rewarded_video_failed_to_load() {
    log("onRewardedVideoFailedToLoad");
    platform::start_routine(*object(), cacheRewa());
}

void AdsDemo::on_rewarded_video_show_failed() { log("onRewardedVideoShowFailed"); }
void AdsDemo::on_rewarded_video_shown() { log("onRewardedVideoShown"); }

void AdsDemo::on_rewarded_video_closed(bool finished) {
    // Rewarded videos are not cached automatically either; the request is made whether or not the
    // video was watched to its end.
    ad_sdk().cache(ad_type::rewarded_video);
    log(std::string("onRewardedVideoClosed. Finished - ") + (finished ? "True" : "False"));
}

void AdsDemo::on_rewarded_video_finished(double amount, const std::string& name) {
    // The reward belongs to this callback. The closed callback only logs its finished flag, so
    // granting there as well could pay twice for one video.
    grant_reward();
    log("onRewardedVideoFinished. Reward: " + decimal_text(amount) + " " + name);
}

void AdsDemo::on_rewarded_video_expired() { log("onRewardedVideoExpired"); }
void AdsDemo::on_rewarded_video_clicked() { log("onRewardedVideoClicked"); }

}  // namespace app
