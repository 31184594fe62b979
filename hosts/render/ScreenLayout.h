#pragma once

// The running scene laid out on the app's screen as the window, screenshots and the look checks
// draw it and hit it: the runtime's display and language, the simulated ads' screens above it
// (whose banner keeps its band clear of the scene), and the fonts' measure of every text.

#include <optional>

#include "engine/Layout.h"
#include "engine/Runtime.h"
#include "hosts/render/AdScreens.h"
#include "hosts/render/Fonts.h"

namespace hosts::render {

// Whether a language (by app language code, "ar") is written right to left. The layout's
// input().rtl says so for the screen; everything that draws, hits or reads it goes by that.
bool right_to_left(const std::string& language_code);

// Text heights and widths as the fonts lay the texts out.
class FontMeasure final : public engine::TextMeasure {
public:
    explicit FontMeasure(const Fonts& fonts) : fonts_(fonts) {}
    float text_height(const std::string& text, float size, bool bold, float width) const override;
    float text_width(const std::string& text, float size, bool bold) const override;

private:
    const Fonts& fonts_;
};

class ScreenLayout {
public:
    explicit ScreenLayout(const Fonts& fonts) : measure_(fonts) {}

    // What the ad SDK shows above the scene; none (the default) shows no ads.
    void set_ads(AdSource* ads) { source_ = ads; }
    AdSource* ad_source() const { return source_; }

    // Lays out the ads' screens, then the runtime's scene around the band their banner takes;
    // false when no scene is loaded.
    bool update(engine::Runtime& runtime);
    // The same for any tree on any screen: `scene` and `generation` count scene loads and visible
    // changes, as the runtime does.
    void update(const platform::Object& root, const engine::SceneLibrary& scenes, const std::string& language,
                const engine::ScreenShape& screen, std::uint64_t scene, std::uint64_t generation);

    engine::Layout& layout() { return layout_; }
    const engine::Layout& layout() const { return layout_; }
    const AdScreens& ads() const { return ads_; }
    const engine::TextMeasure& measure() const { return measure_; }
    const engine::ScreenShape& screen() const { return layout_.input().screen; }
    // The canvas point of a pixel of the display, none outside the app's screen.
    std::optional<platform::Vec2> to_canvas(int px, int py) const;

private:
    FontMeasure measure_;
    engine::Layout layout_;
    AdScreens ads_;
    AdSource* source_ = nullptr;
};

}  // namespace hosts::render
