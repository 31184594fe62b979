/*
 * Measures texts by laying them out with the fonts, and lays out the ads and the scene for one
 * screen. The ads go first because the band they reserve is an input to the scene's layout. Pixel
 * lookups use the screen of the last update.
 */
#include "hosts/render/ScreenLayout.h"

#include "hosts/render/TextLayout.h"

namespace hosts::render {

bool right_to_left(const std::string& language_code) { return language_code == "ar"; }

float FontMeasure::text_height(const std::string& text, float size, bool bold, float width) const {
    return layout_text(fonts_, text, TextStyle{size, bold, Align::Natural, width}).height;
}

float FontMeasure::text_width(const std::string& text, float size, bool bold) const {
    return layout_text(fonts_, text, TextStyle{size, bold, Align::Natural, 0}).width;
}

bool ScreenLayout::update(engine::Runtime& runtime) {
    const platform::Object* root = runtime.scene_root();
    if (!root) return false;
    update(*root, runtime.scenes(), runtime.language_code(), runtime.info().screen(), runtime.scene_loads(),
           runtime.visible_changes());
    return true;
}

void ScreenLayout::update(const platform::Object& root, const engine::SceneLibrary& scenes, const std::string& language,
                          const engine::ScreenShape& screen, std::uint64_t scene, std::uint64_t generation) {
    engine::LayoutInput input;
    input.screen = screen;
    input.rtl = right_to_left(language);
    // Runs before input.reserved is set, so the scene gets the band of this update's ads.
    ads_.update(scenes, source_, language, input, measure_);
    input.reserved = ads_.reserve();
    layout_.update(root, scene, generation, input, measure_);
}

std::optional<platform::Vec2> ScreenLayout::to_canvas(int px, int py) const {
    const engine::ScreenShape& s = screen();
    // The far edges lie outside: with x 100 and width 400, pixels 100 to 499 count, and 100
    // becomes 0.
    if (px < s.x || py < s.y || px >= s.x + s.width || py >= s.y + s.height) return std::nullopt;
    return layout_.to_canvas(float(px - s.x), float(py - s.y));
}

}  // namespace hosts::render
