#include "hosts/render/SharedDrawing.h"

namespace hosts::render {

namespace {

std::string& font_dir() {
    static std::string dir;
    return dir;
}

}  // namespace

void draw_ads(SceneRenderer& renderer, const ScreenLayout& layout) {
    if (const platform::Object* root = layout.ads().root()) renderer.draw_tree(*root, layout.ads().layout());
    if (const platform::Object* root = layout.share().root(); root && layout.share().is_open())
        renderer.draw_tree(*root, layout.share().layout());
}

void set_font_dir(std::string dir) { font_dir() = std::move(dir); }

const Fonts& shared_fonts() {
    static Fonts fonts(font_dir());
    return fonts;
}

}  // namespace hosts::render
