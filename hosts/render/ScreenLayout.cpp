#include "hosts/render/ScreenLayout.h"

#include "hosts/render/AdView.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/TextLayout.h"
#include "platform/AdSdk.h"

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
    engine::LayoutInput input;
    input.screen = runtime.info().screen();
    input.rtl = right_to_left(runtime.language_code());
    if (auto* sim = dynamic_cast<services::adsim::Simulator*>(platform::detail::installed_ad_sdk()))
        input.reserved = banner_reserve(sim->view(), input.screen);
    layout_.update(*root, runtime.scene_loads(), runtime.visible_changes(), input, measure_);
    return true;
}

std::optional<platform::Vec2> ScreenLayout::to_canvas(int px, int py) const {
    const engine::ScreenShape& s = screen();
    if (px < s.x || py < s.y || px >= s.x + s.width || py >= s.y + s.height) return std::nullopt;
    return layout_.to_canvas(float(px - s.x), float(py - s.y));
}

}  // namespace hosts::render
