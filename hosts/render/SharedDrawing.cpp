#include "hosts/render/SharedDrawing.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Accessibility.h"
#include "engine/Runtime.h"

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

namespace {

// How far along its diagonal, as a share of it, an image's shape starts: 0 for a square corner.
float corner_depth(const std::string& path) {
    static std::map<std::string, float> known;
    if (auto it = known.find(path); it != known.end()) return it->second;
    float depth = 0;
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
        if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
            const int n = std::min(s->w, s->h);
            const auto* px = static_cast<const std::uint8_t*>(s->pixels);
            auto opaque = [&](int x, int y) {
                return (*reinterpret_cast<const std::uint32_t*>(px + y * s->pitch + x * 4) >> 24) > 128;
            };
            // Only a shape that fills its box to the middle of each edge (a pill, a round button)
            // has rounded corners; a star or an icon on a clear ground has none to follow.
            const bool fills =
                opaque(s->w / 2, 1) && opaque(s->w / 2, s->h - 2) && opaque(1, s->h / 2) && opaque(s->w - 2, s->h / 2);
            for (int i = 0; fills && i < n / 2; ++i)
                if (opaque(i * s->w / n, i * s->h / n)) {
                    depth = float(i) / float(n);
                    break;
                }
            SDL_FreeSurface(s);
        }
        SDL_FreeSurface(loaded);
    }
    return known[path] = depth;
}

platform::Object* find_object(platform::Object& root, std::uint64_t id) {
    if (engine::accessible_id(root) == id) return &root;
    for (const auto& c : root.children())
        if (platform::Object* o = find_object(*c, id)) return o;
    return nullptr;
}

}  // namespace

float corner_radius(const platform::Object& o, const engine::Layout& layout) {
    const engine::LayoutBox* box = layout.box(o);
    const platform::Image* img = o.image();
    if (!box || !img) return 0;
    const engine::CanvasRect& r = box->rect;
    const platform::Slice& s = img->slice();
    if (!s.empty()) {
        // Borders are drawn a unit per source pixel, all shrunk by one factor in a small box.
        const float k =
            std::min({1.0f, r.w / float(std::max(1, s.left + s.right)), r.h / float(std::max(1, s.top + s.bottom))});
        return float(std::min({s.left, s.right, s.top, s.bottom})) * k;
    }
    const engine::Runtime* rt = engine::Runtime::current();
    const std::string path = rt && !img->sprite().empty() ? rt->scenes().find_image(img->sprite()) : std::string();
    if (path.empty()) return 0;
    // A rounded corner of radius R meets the diagonal R(1 - 1/sqrt 2) in from the corner.
    const float side = std::min(r.w, r.h);
    return std::min(side / 2, corner_depth(path) * side / (1 - std::sqrt(0.5f)));
}

std::optional<FocusRing> focus_ring_of(const ScreenLayout& layout, const platform::Object& scene_root,
                                       const engine::AccessibleNode& focused) {
    FocusRing ring{focused.bounds, 0};
    // The ring goes around the part of the control in view: a control scrolled partly out of its
    // column has it cut to what shows, one out of view none.
    auto around = [&ring](const platform::Object& o, const engine::Layout& l) {
        ring.corner_radius = corner_radius(o, l);
        const engine::LayoutBox* box = l.box(o);
        if (!box) return true;
        const engine::CanvasRect shown = box->visible().intersect(l.canvas());
        if (shown.w <= 0 || shown.h <= 0) return false;
        ring.bounds = l.to_display(shown);
        return true;
    };
    auto& root = const_cast<platform::Object&>(scene_root);
    bool in_view = true;
    if (const platform::Object* o = find_object(root, focused.id))
        in_view = around(*o, layout.layout());
    else if (platform::Object* ads = layout.ads().root())
        if (const platform::Object* a = find_object(*ads, focused.id)) in_view = around(*a, layout.ads().layout());
    if (!in_view) return std::nullopt;
    return ring;
}

void draw_focus_ring(SceneRenderer& renderer, const ScreenLayout& layout, const platform::Object& scene_root,
                     const engine::AccessibleNode& focused) {
    if (const auto ring = focus_ring_of(layout, scene_root, focused))
        renderer.focus_ring(ring->bounds, ring->corner_radius);
}

void set_font_dir(std::string dir) { font_dir() = std::move(dir); }

// The folder is read when the first call constructs the fonts.
const Fonts& shared_fonts() {
    static Fonts fonts(font_dir());
    return fonts;
}

}  // namespace hosts::render
