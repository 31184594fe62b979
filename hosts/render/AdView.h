#pragma once

// The simulated ads as a person sees them, drawn above the scene: the banner strip, the
// full-screen interstitial with its close button, the rewarded video with its countdown, and
// the consent dialog with its choice. Every piece is marked as a test ad, in the app language.

#include <string>
#include <vector>

#include "hosts/render/SceneRenderer.h"
#include "services/adsim/Simulator.h"

namespace hosts::render {

// The controls of the ad pieces.
enum class AdControl { None, Blocked, CloseInterstitial, CloseVideo, CollectReward, ConsentAccept, ConsentDecline };

// What the ads are drawn on: the simulator's view, and the screen as the scene's layout has it
// (the canvas, its insets, density and the player's text size). Full-screen pieces cover the
// whole screen with their controls inside the insets; texts follow the player's text size, but
// for the banner's, which are part of its picture.
struct AdScreen {
    services::adsim::View view;
    double video_length = 15;  // seconds, for the progress bar
    std::string language = "en";
    AdControl pressed = AdControl::None;
    const engine::Layout* layout = nullptr;
    const engine::TextMeasure* measure = nullptr;
};

// Whether a full-screen piece (an ad or the consent form) covers the scene.
bool ad_covers_scene(const services::adsim::View& view);

// The pixels of the screen, inside its insets, that a banner in view takes at each edge: a banner
// is the width of the screen and 50 dp tall (as wide and the screen's height, at a side); a banner
// view given in pixels keeps the screen below its top clear when it lies in the lower half.
engine::Insets banner_reserve(const services::adsim::View& view, const engine::ScreenShape& screen);

void draw_ads(SceneRenderer& renderer, const AdScreen& screen);

// What the ads on screen offer a person, in canvas units and reading order: a full-screen
// piece's title, texts and controls with the names they show, and the banner (a picture).
struct AdPiece {
    enum class Kind { Control, Banner, Title, Text };
    AdControl control = AdControl::None;  // None but for controls
    CanvasRect rect;
    std::string name;  // in the ad's language
    Kind kind = Kind::Control;
};
std::vector<AdPiece> ad_pieces(const AdScreen& screen);

// The control under a canvas point: Blocked where a full-screen piece has no control there,
// None where the scene is reachable.
AdControl ad_control_at(const AdScreen& screen, platform::Vec2 point);

// What a person's use of a control tells the simulator: the ad closed, the video closed early or
// its reward collected, the consent form answered.
void act_on(services::adsim::Simulator& simulator, AdControl control);

// The localized test-ad texts, by key ("badge", "close", …); English for other languages.
const std::string& ad_text(const std::string& language, const std::string& key);

}  // namespace hosts::render
