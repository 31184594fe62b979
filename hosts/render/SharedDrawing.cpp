#include "hosts/render/SharedDrawing.h"

#include "engine/Runtime.h"
#include "hosts/render/AdView.h"
#include "platform/AdSdk.h"

namespace hosts::render {

namespace {

std::string& font_dir() {
    static std::string dir;
    return dir;
}

}  // namespace

AdScreen simulated_ad_screen(const ScreenLayout& layout) {
    AdScreen screen;
    auto* sim = dynamic_cast<services::adsim::Simulator*>(platform::detail::installed_ad_sdk());
    auto* runtime = engine::Runtime::current();
    if (!sim || !runtime) return screen;
    screen.view = sim->view();
    screen.video_length = sim->settings().delays.video;
    screen.language = runtime->language_code();
    screen.layout = &layout.layout();
    screen.measure = &layout.measure();
    return screen;
}

void draw_simulated_ads(SceneRenderer& renderer, const ScreenLayout& layout) {
    if (!dynamic_cast<services::adsim::Simulator*>(platform::detail::installed_ad_sdk())) return;
    draw_ads(renderer, simulated_ad_screen(layout));
}

void set_font_dir(std::string dir) { font_dir() = std::move(dir); }

const Fonts& shared_fonts() {
    static Fonts fonts(font_dir());
    return fonts;
}

}  // namespace hosts::render
