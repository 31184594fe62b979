// Showing and hiding the ad formats, and the cache retry routines.

#include "app/main/AdsDemo.h"
#include "platform/Engine.h"

namespace app {

using platform::ad_sdk;
namespace ad_type = platform::ad_type;

void AdsDemo::showRewardedVideo() {
    auto& sdk = ad_sdk();
    // Both calls name the same placement, so the check covers exactly what is shown. When no video
    // can be shown, the request ends here silently.
    if (sdk.can_show(ad_type::rewarded_video, platform::placement::rewarded))
        sdk.show(ad_type::rewarded_video, platform::placement::rewarded);
}

void AdsDemo::showBanner() { ad_sdk().show(ad_type::banner_bottom, platform::placement::banner); }

void AdsDemo::hideBanner() { ad_sdk().hide(ad_type::banner); }

void AdsDemo::showBannerLeft() { ad_sdk().show(ad_type::banner_left); }

void AdsDemo::showBannerRight() { ad_sdk().show(ad_type::banner_right); }

void AdsDemo::showBannerView() {
    // Integer division: a height of 1920 gives 1920 - 192 = 1728, nine tenths of the screen.
    const int height = platform::screen::height();
    ad_sdk().show_banner_view(height - height / 10, platform::banner_view_centre, platform::placement::banner);
}

void AdsDemo::hideBannerView() { ad_sdk().hide_banner_view(); }

// Retry after a failed load. The wait suspends only this routine, and the delay keeps repeated
// failures from turning into a tight loop of requests.
platform::Routine AdsDemo::cacheInter() {
    co_await platform::wait_seconds{10};
    ad_sdk().cache(ad_type::interstitial);
}

platform::Routine AdsDemo::cacheRewa() {
    co_await platform::wait_seconds{10};
    ad_sdk().cache(ad_type::rewarded_video);
}

}  // namespace app
