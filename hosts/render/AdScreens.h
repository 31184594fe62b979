#pragma once

// The simulated ads as a person sees them above the scene: the banner, the full-screen
// interstitial, the rewarded video with its dial and bar and its reward-earned state, and the
// consent form. They are content (assets/scenes/ads/screens.json, texts in the five languages),
// laid out by the engine's layout on the scene's screen, so that drawing, taps, the accessibility
// tree and the look checks all read one layout. This class is that tree's controller: it shows
// what the ad SDK has on screen, says which band the banner keeps clear of the scene, and tells
// which of the ad's controls a tap uses.

#include <map>
#include <memory>
#include <string>

#include "engine/Layout.h"
#include "engine/SceneLoader.h"
#include "platform/Object.h"
#include "services/adsim/Simulator.h"

namespace hosts::render {

// The controls of the ads' screens.
enum class AdControl { None, Blocked, CloseInterstitial, CloseVideo, CollectReward, ConsentAccept, ConsentDecline };

// What the ad SDK has on screen, as the person in front of it sees it, and what they can do.
// Hosts hand it to whatever draws or reads the screen.
class AdSource {
public:
    virtual ~AdSource() = default;
    virtual services::adsim::View view() const = 0;
    // Seconds a rewarded video plays, for its progress bar.
    virtual double video_length() const = 0;
    // A person's use of a control: the ad closed, the video closed early or its reward
    // collected, the consent form answered.
    virtual void act(AdControl control) = 0;
};

// The ad simulator as an AdSource.
class SimulatorAds final : public AdSource {
public:
    explicit SimulatorAds(services::adsim::Simulator& simulator) : sim_(simulator) {}
    services::adsim::View view() const override { return sim_.view(); }
    double video_length() const override;
    void act(AdControl control) override;

private:
    services::adsim::Simulator& sim_;
};

// Whether a full-screen piece (an ad or the consent form) covers the scene.
bool ad_covers_scene(const services::adsim::View& view);

class AdScreens {
public:
    // Shows what `ads` has on screen (nothing when null), in the app language `language`, and
    // lays it out on the screen of `input` (whose reserve it ignores: the banner lies in the band
    // it reserves). The tree is built from the scene library's "ads" overlay on first use; throws
    // engine::SceneError when that is broken.
    void update(const engine::SceneLibrary& scenes, const AdSource* ads, const std::string& language,
                engine::LayoutInput input, const engine::TextMeasure& measure);

    const services::adsim::View& view() const { return view_; }
    bool covers_scene() const { return ad_covers_scene(view_); }
    // The pixels of the screen, inside its insets, that the banner in view takes at each edge: the
    // scene's controls keep out of them. A banner shown at a height in the upper half reserves
    // nothing; one in the lower half keeps the screen below its top clear.
    engine::Insets reserve() const { return reserve_; }

    // The tree (null before the first update with an ad source) and its layout.
    platform::Object* root() const { return root_.get(); }
    const engine::Layout& layout() const { return layout_; }

    // The control under a canvas point: Blocked where a full-screen piece or the banner has no
    // control there, None where the scene is reachable.
    AdControl control_at(platform::Vec2 point) const;
    // The control an object of the tree is; None for anything else.
    AdControl control_of(const platform::Object& o) const;
    // The button of the tree under a canvas point, or null.
    platform::Object* button_at(platform::Vec2 point) const;

private:
    void build(const engine::SceneLibrary& scenes);
    void show(const services::adsim::View& v, double video_length, const engine::LayoutInput& input);
    void use_language(const std::string& language);
    platform::Object& part(const std::string& path) const;

    std::unique_ptr<platform::Object> root_;
    std::map<const platform::Object*, AdControl> controls_;
    engine::Layout layout_;
    services::adsim::View view_;
    std::string language_;
    std::uint64_t changes_ = 0;
    engine::Insets reserve_;
};

}  // namespace hosts::render
