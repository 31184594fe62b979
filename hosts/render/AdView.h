#pragma once

// The simulated ads as a person sees them, drawn above the scene: the banner strip, the
// full-screen interstitial with its close button, the rewarded video with its countdown, and
// the consent dialog with its choice. Every piece is marked as a test ad, in the app language.

#include <string>

#include "hosts/render/SceneRenderer.h"
#include "services/adsim/Simulator.h"

namespace hosts::render {

// The controls of the ad pieces.
enum class AdControl { None, Blocked, CloseInterstitial, CloseVideo, CollectReward, ConsentAccept, ConsentDecline };

struct AdScreen {
    adsim::View view;
    double video_length = 15;  // seconds, for the progress bar
    int display_height = 1920;  // pixels, to place a banner view given in pixels
    std::string language = "en";
    AdControl pressed = AdControl::None;
};

// Whether a full-screen piece (an ad or the consent form) covers the scene.
bool ad_covers_scene(const adsim::View& view);

void draw_ads(SceneRenderer& renderer, const AdScreen& screen);

// The control under a canvas point: Blocked where a full-screen piece has no control there,
// None where the scene is reachable.
AdControl ad_control_at(const AdScreen& screen, platform::Vec2 point);

// The localized test-ad texts, by key ("badge", "close", …); English for other languages.
const std::string& ad_text(const std::string& language, const std::string& key);

}  // namespace hosts::render
