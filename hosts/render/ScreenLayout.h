#pragma once

// The running scene laid out on the app's screen as the window, screenshots and the look checks
// draw it and hit it: the runtime's display and language, the band a simulated banner keeps
// clear, and the fonts' measure of every text.

#include <optional>

#include "engine/Layout.h"
#include "engine/Runtime.h"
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

    // Lays out the runtime's scene on its display; false when no scene is loaded.
    bool update(engine::Runtime& runtime);

    engine::Layout& layout() { return layout_; }
    const engine::Layout& layout() const { return layout_; }
    const engine::TextMeasure& measure() const { return measure_; }
    const engine::ScreenShape& screen() const { return layout_.input().screen; }
    // The canvas point of a pixel of the display, none outside the app's screen.
    std::optional<platform::Vec2> to_canvas(int px, int py) const;

private:
    FontMeasure measure_;
    engine::Layout layout_;
};

}  // namespace hosts::render
