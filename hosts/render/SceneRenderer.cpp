#include "hosts/render/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/Runtime.h"

namespace hosts::render {

namespace {

// Letterbox around the canvas, and the canvas behind a scene's own background.
constexpr SDL_Color letterbox{0x0B, 0x10, 0x14, 0xFF};
constexpr SDL_Color canvas_clear{0x10, 0x26, 0x2E, 0xFF};
// Multiplies red, green and blue of a pressed object but not its alpha: full white comes out as
// 199 of 255.
constexpr float pressed_shade = 0.78f;
// Used as alpha, which becomes 115 of 255, so a little over half of the backdrop's brightness
// remains.
constexpr float backdrop_veil = 0.45f;  // black over the backdrop beside a portrait screen

// Clamped before the cast, since a value beyond 0 to 1 would wrap around in eight bits. 0.5 gives
// 128 and 1.2 gives 255.
Uint8 channel(float v) { return Uint8(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// True when a line starts inside a word, i.e. a word too long for the box was cut.
bool cuts_a_word(const TextLayout& layout) {
    // The first line is left out, as nothing comes before it that could have been cut.
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        const auto& glyphs = layout.lines[i].glyphs;
        if (glyphs.empty()) continue;
        // Glyphs of right-to-left text may not stand in text order, so the line's start is its
        // smallest cluster, not that of its first glyph.
        std::uint32_t first = glyphs.front().cluster;
        for (const auto& g : glyphs) first = std::min(first, g.cluster);
        if (first == 0 || first > layout.code_points.size()) continue;
        // A cluster is used as an index into the code points. "play now" broken before "now" has
        // its second line start at 5, and code point 4 is a space: no cut. "unbelievable" broken
        // after "unbeliev" starts at 8, and code point 7 is "v": a cut.
        const char32_t before = layout.code_points[first - 1];
        if (before != U' ' && before != U'\n' && before != U'\t' && before != U'-' && before != U'\u00A0') return true;
    }
    return false;
}

// Light text (labels drawn over coloured buttons and pictures) gets an outline for contrast.
bool light(platform::Colour c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.55f; }

// The outline: solid, dark, a little heavier for larger text (canvas units).
constexpr SDL_Colour outline_colour{0x08, 0x16, 0x1C, 0xFF};
// A size of 40 gives 2.8. Sizes below about 36 stay at 2.5 and those above about 71 stay at 5.
float outline_width(float size) { return std::clamp(size * 0.07f, 2.5f, 5.0f); }

Align resolve(platform::TextAlign a, bool rtl) {
    switch (a) {
        case platform::TextAlign::Left:
            return Align::Left;
        case platform::TextAlign::Centre:
            return Align::Centre;
        case platform::TextAlign::Right:
            return Align::Right;
        case platform::TextAlign::Natural:
            return Align::Natural;
        case platform::TextAlign::Start:
            return rtl ? Align::Right : Align::Left;
        case platform::TextAlign::End:
            return rtl ? Align::Left : Align::Right;
    }
    return Align::Natural;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Fonts& fonts,
                             std::function<std::string(const std::string&)> find_image, const CacheBudgets& budgets)
    : renderer_(renderer),
      mirror_textures_([&] {
          SDL_RendererInfo info{};
          return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
      }()),
      fonts_(fonts),
      find_image_(std::move(find_image)),
      raster_(budgets.glyphs),
      images_(renderer, budgets.images),
      texts_(budgets.texts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SceneRenderer::~SceneRenderer() = default;

PixelRect SceneRenderer::to_pixels(const CanvasRect& r) const { return layout_->to_display(r); }

// Remembers the last clip in canvas units and skips the SDL call when it is unchanged. Code that
// sets SDL's clip directly must reset clip_, as draw_scene does, or the next equal clip would be
// skipped.
void SceneRenderer::clip_to(const CanvasRect& clip) {
    if (clip_ && *clip_ == clip) return;
    clip_ = clip;
    const PixelRect p = to_pixels(clip);
    SDL_Rect screen{screen_.x, screen_.y, screen_.width, screen_.height}, r{p.x, p.y, p.w, p.h}, both{};
    // Without an overlap SDL can leave negative sizes in the result; an empty clip at the screen's
    // corner hides the object instead.
    if (!SDL_IntersectRect(&screen, &r, &both)) both = {screen_.x, screen_.y, 0, 0};
    SDL_RenderSetClipRect(renderer_, &both);
}

void SceneRenderer::draw_scene(const platform::Object& root, const engine::Layout& layout, int output_width,
                               int output_height) {
    // What the frame before drew stays, whether or not its host finished it.
    images_.trim(draw_count_);
    texts_.trim(draw_count_);
    ++draw_count_;
    problems_.clear();
    scale_changed_ = drawn_scale_ != 0 && layout.scale() != drawn_scale_;
    drawn_scale_ = layout.scale();
    drew_stand_ins_ = false;
    drawn_texts_.clear();
    drawn_pictures_.clear();
    drawn_order_ = 0;
    drawn_focus_.reset();
    layout_ = &layout;
    screen_ = layout.input().screen;
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool column =
        screen_.x > 0 || screen_.y > 0 || screen_.width < output_width || screen_.height < output_height;
    const SDL_Color clear = column ? letterbox : canvas_clear;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    if (column) {
        draw_backdrop(root, output_width, output_height);
        SDL_SetRenderDrawColor(renderer_, canvas_clear.r, canvas_clear.g, canvas_clear.b, canvas_clear.a);
        SDL_Rect screen{screen_.x, screen_.y, screen_.width, screen_.height};
        SDL_RenderFillRect(renderer_, &screen);
    }
    clip_to(layout.canvas());
    draw_object(root);
    clip_to(layout.canvas());
}

void SceneRenderer::finish_frame() {
    images_.trim(draw_count_);
    texts_.trim(draw_count_);
}

void SceneRenderer::draw_tree(const platform::Object& root, const engine::Layout& layout) {
    const engine::Layout* scene = layout_;
    layout_ = &layout;
    clip_.reset();
    clip_to(layout.canvas());
    draw_object(root);
    clip_to(layout.canvas());
    layout_ = scene;
}

// Beside a portrait screen in a wider output: the scene's own background covers the output,
// dimmed so that the screen stands out.
void SceneRenderer::draw_backdrop(const platform::Object& root, int output_width, int output_height) {
    const PixelRect whole{0, 0, output_width, output_height};
    const platform::Image* img = root.image();
    const std::string path = img && !img->sprite().empty() ? find_image_(img->sprite()) : std::string();
    if (SDL_Texture* t = path.empty() ? nullptr : texture_for(path, 0, 0, false)) {
        tint(t, path, false, {img->colour().r, img->colour().g, img->colour().b, 1});
        draw_cover(t, whole, false);
    } else {
        SDL_SetRenderDrawColor(renderer_, canvas_clear.r, canvas_clear.g, canvas_clear.b, canvas_clear.a);
        SDL_RenderFillRect(renderer_, nullptr);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, channel(backdrop_veil));
    SDL_RenderFillRect(renderer_, nullptr);
}

void SceneRenderer::draw_cover(SDL_Texture* t, const PixelRect& p, bool flip) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0 || p.w <= 0 || p.h <= 0) return;
    // The largest part of the picture with the rectangle's proportions, from its middle.
    SDL_Rect src{0, 0, tw, th};
    if (double(tw) * p.h > double(th) * p.w) {
        src.w = std::max(1, int(std::lround(double(th) * p.w / p.h)));
        src.x = (tw - src.w) / 2;
    } else {
        src.h = std::max(1, int(std::lround(double(tw) * p.h / p.w)));
        src.y = (th - src.h) / 2;
    }
    copy(t, src, SDL_Rect{p.x, p.y, p.w, p.h}, flip);
}

void SceneRenderer::copy(SDL_Texture* t, SDL_Rect src, const SDL_Rect& dst, bool flip) {
    if (flip && mirror_textures_) {
        // The texture is the mirror image: the part that mirrors `src`, drawn as it is.
        int tw = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, nullptr);
        src.x = tw - src.x - src.w;
        SDL_RenderCopy(renderer_, t, &src, &dst);
        return;
    }
    SDL_RenderCopyEx(renderer_, t, &src, &dst, 0, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SceneRenderer::focus_ring(const engine::AccessibleBounds& bounds, float corner_radius) {
    const CanvasRect control = layout_->from_display(bounds);
    auto colour = [](std::uint32_t rgb) {
        return platform::Colour{float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255,
                                float(rgb & 0xFF) / 255, 1};
    };
    clip_to(layout_->canvas());
    // Each band follows the control's corners at its own distance from them.
    auto band = [&](float out, float width, std::uint32_t rgb) {
        const CanvasRect r{control.x - out, control.y - out, control.w + 2 * out, control.h + 2 * out};
        ring(r, corner_radius > 0 ? corner_radius + out : 0, width, colour(rgb));
    };
    // The dark band first, reaching under the amber one, so that no pixel between them is left out.
    band(focus_gap + focus_amber_band + focus_dark_band, focus_dark_band + focus_amber_band, focus_dark);
    band(focus_gap + focus_amber_band, focus_amber_band, focus_amber);
    if (recording_) drawn_focus_ = control;
}

void SceneRenderer::ring(const CanvasRect& outer, float radius, float width, platform::Colour c) {
    const PixelRect p = to_pixels(outer);
    if (p.w <= 0 || p.h <= 0) return;
    const float k = layout_->scale();
    const int bw = std::max(1, int(std::lround(width * k)));
    const int r = std::min({int(std::lround(radius * k)), p.w / 2, p.h / 2});
    const int ir = std::max(0, r - bw);
    // How far a rounded rectangle's row `row` of `h` starts in from its sides.
    auto inset = [](int row, int h, int rad) {
        const int from_edge = std::min(row, h - 1 - row);
        if (from_edge >= rad) return 0;
        const float dy = float(rad - from_edge) - 0.5f;
        return rad - int(std::lround(std::sqrt(std::max(0.0f, float(rad * rad) - dy * dy))));
    };
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    for (int row = 0; row < p.h; ++row) {
        const int o = inset(row, p.h, r);
        const int inner_row = row - bw, inner_h = p.h - 2 * bw;
        if (inner_row < 0 || inner_row >= inner_h) {
            const SDL_Rect whole{p.x + o, p.y + row, p.w - 2 * o, 1};
            SDL_RenderFillRect(renderer_, &whole);
            continue;
        }
        const int i = bw + inset(inner_row, inner_h, ir);
        const SDL_Rect left{p.x + o, p.y + row, std::max(0, i - o), 1};
        const SDL_Rect right{p.x + p.w - i, p.y + row, std::max(0, i - o), 1};
        if (left.w > 0) SDL_RenderFillRect(renderer_, &left);
        if (right.w > 0) SDL_RenderFillRect(renderer_, &right);
    }
}

// Paints a rectangle, rounded when a radius is given in canvas units; nothing is painted for zero
// alpha or a rectangle that comes to no pixels.
void SceneRenderer::fill(const CanvasRect& r, platform::Colour c, float corner_radius) {
    if (c.a <= 0) return;
    PixelRect p = to_pixels(r);
    if (p.w <= 0 || p.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    // At most half the shorter side: at a scale of 1, a radius of 30 on a rectangle of 100 by 40
    // becomes 20, which gives fully round ends.
    int radius = std::min({int(std::lround(corner_radius * layout_->scale())), p.w / 2, p.h / 2});
    if (radius <= 0) {
        SDL_Rect rect{p.x, p.y, p.w, p.h};
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    // Rounded corners: the middle band at once, the top and bottom bands one row at a time.
    SDL_Rect middle{p.x, p.y + radius, p.w, p.h - 2 * radius};
    if (middle.h > 0) SDL_RenderFillRect(renderer_, &middle);  // an empty rect would still fill a row
    for (int row = 0; row < radius; ++row) {
        // Measured from the middle of the pixel row to the centre of the corner's circle. With a
        // radius of 10, row 0 has dy 9.5, the circle is 3 pixels wide there and the row is inset
        // by 7; in row 9 dy is 0.5 and the inset is 0.
        float dy = float(radius - row) - 0.5f;
        int inset = radius - int(std::lround(std::sqrt(std::max(0.0f, float(radius * radius) - dy * dy))));
        SDL_Rect top{p.x + inset, p.y + row, p.w - 2 * inset, 1};
        SDL_Rect bottom{p.x + inset, p.y + p.h - 1 - row, p.w - 2 * inset, 1};
        SDL_RenderFillRect(renderer_, &top);
        SDL_RenderFillRect(renderer_, &bottom);
    }
}

SDL_Texture* SceneRenderer::texture_for(const std::string& path, int w, int h, bool flip) {
    return images_.get(path, w, h, draw_count_, flip && mirror_textures_);
}

void SceneRenderer::tint(SDL_Texture* t, const std::string& path, bool flip, platform::Colour c) {
    images_.tint(t, path, flip && mirror_textures_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

void SceneRenderer::release_unused(const platform::Object& root) {
    std::set<std::string> named;
    std::function<void(const platform::Object&)> collect = [&](const platform::Object& o) {
        if (auto* img = o.image(); img && !img->sprite().empty()) named.insert(img->sprite());
        if (auto* raw = o.raw_image(); raw && !raw->texture().empty()) named.insert(raw->texture());
        for (auto& c : o.children()) collect(*c);
    };
    collect(root);
    std::set<std::string> kept;
    for (const auto& name : named) kept.insert(find_image_(name));
    images_.release_unused(kept, draw_count_);
    texts_.erase_if([&](const TextKey&, const TextTexture&, std::uint64_t used) { return used < draw_count_; });
}

std::size_t SceneRenderer::TextTexture::bytes() const {
    auto area = [](const PixelRect& r) { return std::size_t(std::max(0, r.w)) * std::size_t(std::max(0, r.h)); };
    return (texture ? area(ink) * 4 : 0) + (outline ? area(outline_ink) * 4 : 0);
}

std::vector<common::CacheUse> SceneRenderer::cache_use() const {
    return {images_.use(draw_count_),
            common::CacheUse{"text textures", texts_.bytes(), texts_.bytes_used_since(draw_count_), texts_.budget()},
            raster_.use()};
}

bool SceneRenderer::image(const CanvasRect& r, const std::string& path, platform::Colour colour, bool flip) {
    PixelRect p = to_pixels(r);
    SDL_Texture* t = path.empty() ? nullptr : texture_for(path, p.w, p.h, flip);
    if (!t) return false;
    tint(t, path, flip, colour);
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    copy(t, SDL_Rect{0, 0, tw, th}, SDL_Rect{p.x, p.y, p.w, p.h}, flip);
    return true;
}

void SceneRenderer::nine_slice(SDL_Texture* t, int tw, int th, const platform::Slice& s, const PixelRect& p,
                               bool flip) {
    // Borders wider than the texture cannot be cut; the loader checks this for scene files.
    const int sl = std::min(s.left, tw), sr = std::min(s.right, tw - sl);
    const int st = std::min(s.top, th), sb = std::min(s.bottom, th - st);
    float l = float(sl) * layout_->scale(), r = float(sr) * layout_->scale();
    float top = float(st) * layout_->scale(), bottom = float(sb) * layout_->scale();
    // One factor for all four borders, so shrunk corners keep their shape (a bar stays a pill).
    float k = 1;
    if (l + r > float(p.w)) k = std::min(k, float(p.w) / (l + r));
    if (top + bottom > float(p.h)) k = std::min(k, float(p.h) / (top + bottom));
    l *= k;
    r *= k;
    top *= k;
    bottom *= k;
    const int sx[4] = {0, sl, tw - sr, tw};
    const int sy[4] = {0, st, th - sb, th};
    const int dx[4] = {p.x, p.x + int(std::lround(l)), p.x + p.w - int(std::lround(r)), p.x + p.w};
    const int dy[4] = {p.y, p.y + int(std::lround(top)), p.y + p.h - int(std::lround(bottom)), p.y + p.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (flip) dst.x = 2 * p.x + p.w - dst.x - dst.w;  // each piece mirrored about the middle
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) copy(t, src, dst, flip);
        }
}

TexturePtr SceneRenderer::texture_of(const TextImage& image) {
    TexturePtr texture;
    if (SDL_Surface* surface = to_surface(image)) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

// Gives the output row where the text's box starts, which lies above the rectangle when centred or
// bottom text is taller than it: a box of 60 centred in 40 pixels at y 100 starts at 90. Both
// make_text and text use it, so that a stored position can be compared with a new one.
int SceneRenderer::text_top(const TextBox& box, const PixelRect& p, int box_height) const {
    // The lines sit in the rectangle as asked; the ink, which may reach past them, keeps its place.
    return box.valign == platform::TextVAlign::Top      ? p.y
           : box.valign == platform::TextVAlign::Bottom ? p.y + p.h - box_height
                                                        : p.y + (p.h - box_height) / 2;
}

SceneRenderer::TextTexture SceneRenderer::make_text(const TextBox& box, const PixelRect& p, float width, float height,
                                                    float wanted, bool outlined) {
    TextStyle style{wanted, box.bold, box.align, width};
    TextLayout layout = layout_text(fonts_, box.text, style);
    auto overflows = [&] {
        return layout.height > height || (box.one_line && layout.lines.size() > 1) || cuts_a_word(layout);
    };
    if (overflows()) {
        style.size = wanted * shrink_step;
        layout = layout_text(fonts_, box.text, style);
    }
    TextTexture entry;
    entry.style = style;
    entry.fits = !overflows();
    entry.missing = missing_characters(layout);
    entry.box_height = int(std::ceil(layout.height));
    // Text taller than the screen is rasterized only where the screen shows it (with a line of
    // slack for the outline): its mask would otherwise grow with its length, without bound.
    RowBand rows;
    if (entry.box_height > screen_.height) {
        const int top = text_top(box, p, entry.box_height);
        const int slack = int(std::ceil(style.size));
        rows = {screen_.y - top - slack, screen_.y + screen_.height - top + slack};
        entry.clipped_at = top;
    }
    entry.scale = layout_->scale();
    const TextImage mask = raster_.rasterize(layout, rows);
    entry.ink = {mask.x, mask.y, mask.width, mask.height};
    entry.texture = texture_of(mask);
    if (entry.texture) SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeNearest);
    if (outlined && entry.texture) {
        const TextImage grown = dilate(mask, outline_width(style.size / layout_->scale()) * layout_->scale());
        entry.outline = texture_of(grown);
        if (entry.outline) SDL_SetTextureScaleMode(entry.outline.get(), SDL_ScaleModeNearest);
        entry.outline_ink = {grown.x, grown.y, grown.width, grown.height};
    }
    return entry;
}

void SceneRenderer::text(const CanvasRect& r, const TextBox& box) {
    if (box.text.empty() || box.colour.a <= 0) return;
    PixelRect p = to_pixels(r);
    if (p.w <= 0 || p.h <= 0) return;
    const float wanted = (box.fixed_size ? box.size : layout_->text_size(box.size)) * layout_->scale();
    const bool outlined = light(box.colour);
    const float k = layout_->scale();
    const int align = int(box.align) + (box.one_line ? 8 : 0);
    auto quarters = [](float v) { return int(std::lround(v * 4)); };
    // By the box's size as laid out, not as its edges round to pixels: a box that moves by a
    // fraction of a pixel (a resize of the other side) finds its text again.
    const TextKey key{box.text, quarters(wanted), quarters(r.w * k), quarters(r.h * k), align, box.bold, outlined};
    const StandInKey loose{box.text, quarters(wanted / k), quarters(r.w), quarters(r.h), align, box.bold, outlined};
    TextTexture* cached = texts_.find(key, draw_count_);
    // A clipped text that moved shows other rows: made again for its new place.
    if (cached && cached->clipped_at && *cached->clipped_at != text_top(box, p, cached->box_height)) cached = nullptr;
    TextTexture* stand_in = cached ? nullptr : stand_in_for(loose, key);
    if (!cached && !stand_in) {
        TextTexture made =
            make_text(box, p, float(std::get<2>(key)) / 4, float(std::get<3>(key)) / 4, wanted, outlined);
        // Its pixels, and what holds them: the key twice (the cache's order and its index, each
        // with the whole text), the entry and the renderer's own structures.
        const std::size_t bytes = made.bytes() + 2 * box.text.size() + 512;
        cached = &texts_.put(key, std::move(made), bytes, draw_count_);
        if (stand_ins_allowed_) stand_ins_[loose] = key;
        // Entries whose texts the budget let go of are let go of too, now and then.
        if (stand_ins_.size() > 2 * texts_.size() + 64)
            for (auto e = stand_ins_.begin(); e != stand_ins_.end();)
                e = texts_.peek(e->second) ? std::next(e) : stand_ins_.erase(e);
    }
    TextTexture& t = cached ? *cached : *stand_in;
    if (!t.texture) return;
    // Drawn at its own size, texel for pixel, the texture needs no filtering; a stand-in does.
    const float s = k / t.scale;
    const SDL_ScaleMode filter = stand_in ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    auto scaled = [&](const PixelRect& ink) {
        return stand_in ? PixelRect{int(std::lround(float(ink.x) * s)), int(std::lround(float(ink.y) * s)),
                                    int(std::lround(float(ink.w) * s)), int(std::lround(float(ink.h) * s))}
                        : ink;
    };
    const int top = text_top(box, p, stand_in ? int(std::lround(float(t.box_height) * s)) : t.box_height);
    auto place = [&](const PixelRect& ink) {
        const PixelRect at = scaled(ink);
        return SDL_Rect{p.x + at.x, top + at.y, at.w, at.h};
    };
    SDL_Rect dst = place(t.ink);
    // A renderer flushes what it has batched when a texture's filter changes: set only when it does.
    if (t.filter != filter) {
        for (SDL_Texture* x : {t.texture.get(), t.outline.get()})
            if (x) SDL_SetTextureScaleMode(x, filter);
        t.filter = filter;
    }
    if (t.outline && text_fill_ != TextFill::Bare) {
        SDL_Rect under = place(t.outline_ink);
        SDL_SetTextureColorMod(t.outline.get(), outline_colour.r, outline_colour.g, outline_colour.b);
        SDL_SetTextureAlphaMod(t.outline.get(), channel(box.colour.a));
        SDL_RenderCopy(renderer_, t.outline.get(), nullptr, &under);
    }
    if (recording_) {
        const SDL_Rect& ink = outlined && t.outline ? place(t.outline_ink) : dst;
        const PixelRect clip = clip_ ? to_pixels(*clip_) : p;
        drawn_texts_.push_back(DrawnText{box.name.empty() ? box.text : box.name, box.text, t.style, wanted, box.colour,
                                         outlined, t.fits, p, PixelRect{ink.x, ink.y, ink.w, ink.h}, clip,
                                         drawn_order_++, t.missing});
    }
    if (text_fill_ == TextFill::Hidden || text_fill_ == TextFill::Bare) return;
    platform::Colour fill = box.colour;
    if (text_fill_ == TextFill::White) fill = {1, 1, 1, 1};
    if (text_fill_ == TextFill::Black) fill = {0, 0, 0, 1};
    SDL_SetTextureColorMod(t.texture.get(), channel(fill.r), channel(fill.g), channel(fill.b));
    SDL_SetTextureAlphaMod(t.texture.get(), channel(fill.a));
    SDL_RenderCopy(renderer_, t.texture.get(), nullptr, &dst);
}

SceneRenderer::TextTexture* SceneRenderer::stand_in_for(const StandInKey& key, const TextKey& exact) {
    if (!stand_ins_allowed_ || !scale_changed_) return nullptr;
    auto it = stand_ins_.find(key);
    if (it == stand_ins_.end() || it->second == exact) return nullptr;
    TextTexture* t = texts_.find(it->second, draw_count_);
    if (!t) {
        stand_ins_.erase(it);  // its text went for the budget
        return nullptr;
    }
    // Rows cut for another place would show the wrong part.
    if (t->clipped_at) return nullptr;
    drew_stand_ins_ = true;
    return t;
}

void SceneRenderer::record_picture(const platform::Object& o, const CanvasRect& r, bool flipped) {
    if (recording_) drawn_pictures_.push_back(DrawnPicture{o.path(), r, flipped, clip_.value_or(r), drawn_order_++});
}

void SceneRenderer::draw_object(const platform::Object& o) {
    if (!o.active_self()) return;
    const engine::LayoutBox* box = layout_->box(o);
    if (!box) return;
    if (engine::draws(o)) draw_own(o, *box);
    for (auto& child : o.children()) draw_object(*child);
    if (const engine::ScrollState* s = layout_->scroll(o); s && s->content > s->viewport + 1)
        scroll_indicator(o, *box, *s);
}

// A thin handle at the column's end edge: where the view is in what scrolls, and that it does.
void SceneRenderer::scroll_indicator(const platform::Object& o, const engine::LayoutBox& box,
                                     const engine::ScrollState& s) {
    CanvasRect shown = box.visible();
    if (o.rect().stack.safe) shown = shown.intersect(layout_->safe_area());
    if (shown.empty()) return;
    const float width = layout_->dp(scroll_handle_dp), edge = layout_->dp(2);
    const float length = std::max(layout_->dp(32), shown.h * s.viewport / s.content);
    const float travel = std::max(0.0f, shown.h - length);
    const float down = s.content > s.viewport ? travel * s.offset / (s.content - s.viewport) : 0;
    CanvasRect handle{shown.x + shown.w - edge - width, shown.y + shown.h - down - length, width, length};
    if (box.rtl) handle = engine::mirrored(handle, shown);
    clip_to(layout_->canvas());
    fill(handle, platform::Colour{1, 1, 1, 0.55f}, width / 2);
    if (recording_) drawn_pictures_.push_back(DrawnPicture{o.path() + "#scroll", handle, false, shown, drawn_order_++});
}

void SceneRenderer::draw_own(const platform::Object& o, const engine::LayoutBox& box) {
    clip_to(box.clip);
    const bool rtl = box.rtl, flip = box.flip;
    const CanvasRect r = box.rect;
    const bool pressed = pressed_ == &o;
    auto shade = [&](platform::Colour c) {
        if (pressed) c = {c.r * pressed_shade, c.g * pressed_shade, c.b * pressed_shade, c.a};
        return c;
    };

    if (auto* ren = o.renderer()) {
        fill(r, shade(ren->material_colour()));
        record_picture(o, r, false);
    }

    if (auto* img = o.image(); img && img->fill_amount() > 0) {
        CanvasRect shown = r;
        float f = img->fill_amount();
        if (img->fill_horizontal())
            shown = engine::filled_part(r, f, rtl);
        else
            shown.h *= f;  // vertical fill grows from the bottom
        platform::Colour c = shade(img->colour());
        bool drawn = false;
        if (!img->sprite().empty()) {
            std::string path = find_image_(img->sprite());
            // Sliced borders are in the file's pixels: those textures stay at full size.
            const PixelRect whole = img->slice().empty() && !img->cover() ? to_pixels(r) : PixelRect{0, 0, 0, 0};
            if (SDL_Texture* t = path.empty() ? nullptr : texture_for(path, whole.w, whole.h, flip)) {
                int tw = 0, th = 0;
                SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
                tint(t, path, flip, c);
                if (!img->slice().empty()) {
                    // A sliced image fills by shrinking the whole shape, so a bar keeps its ends.
                    nine_slice(t, tw, th, img->slice(), to_pixels(shown), flip);
                } else if (img->cover()) {
                    draw_cover(t, to_pixels(shown), flip);
                } else {
                    SDL_Rect src{0, 0, tw, th};
                    if (img->fill_horizontal()) {
                        src.w = std::max(1, int(std::lround(float(tw) * f)));
                        // The shown part of a picture that is not flipped is its own right end.
                        if (rtl && !flip) src.x = tw - src.w;
                    } else {
                        src.h = std::max(1, int(std::lround(float(th) * f)));
                        src.y = th - src.h;
                    }
                    PixelRect p = to_pixels(shown);
                    copy(t, src, SDL_Rect{p.x, p.y, p.w, p.h}, flip);
                }
                drawn = true;
            } else {
                problems_.push_back(o.path() + ": image '" + img->sprite() + "' cannot be drawn (" +
                                    (path.empty() ? "no such file in the image folders" : "not a readable PNG") + ")");
            }
        }
        if (!drawn) fill(shown, c);
        record_picture(o, shown, flip && drawn);
    }

    if (auto* raw = o.raw_image()) {
        platform::Colour c = shade(raw->colour());
        std::string path = raw->texture().empty() ? "" : find_image_(raw->texture());
        if (!image(r, path, c, flip)) {
            if (!raw->texture().empty())
                problems_.push_back(o.path() + ": texture '" + raw->texture() + "' cannot be drawn");
            fill(r, c);
        }
        record_picture(o, r, flip);
    }

    if (auto* label = o.label()) {
        text(r, TextBox{label->text(), label->font_size(), label->colour(), resolve(label->align(), rtl), label->bold(),
                        false, o.path(), label->valign()});
    }
}

}  // namespace hosts::render
