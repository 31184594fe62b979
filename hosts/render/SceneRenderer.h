#pragma once

// Draws a scene's object tree with an SDL_Renderer, where its layout puts each object on the
// app's screen (engine/Layout.h): parents before their children, children in order; per object
// its renderer colour, image or raw image, then its label. Where the app's screen is narrower
// than the output (a landscape window), the scene's background covers the rest, dimmed. The same
// class serves the desktop window and offscreen screenshots (a software renderer on a surface).
//
// In a right-to-left layout the screen is drawn mirrored, as phones lay out such languages (see
// platform::Mirror for what flips and what keeps its place): horizontal fills grow from the
// right and start/end alignments swap sides.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/AccessibleTree.h"
#include "engine/Layout.h"
#include "hosts/render/Fonts.h"
#include "hosts/render/TextRaster.h"
#include "hosts/render/TextureCache.h"
#include "platform/Object.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace hosts::render {

using engine::CanvasRect;

// A text to draw in a rectangle (vertically centred unless it says otherwise), at the player's
// text size unless it is part of a picture. Light text is drawn over a solid dark outline, so it
// reads on any background (coloured buttons, pictures). Text that does not fit the rectangle
// (wrapped, for a one-line box on one line) is shrunk by one step, no further.
struct TextBox {
    std::string text;
    float size = 40;  // canvas units, before the player's text size
    platform::Colour colour{0, 0, 0, 1};
    Align align = Align::Natural;
    bool bold = false;
    bool one_line = false;  // shrink rather than wrap
    std::string name{};     // who draws it, for the record of drawn texts ("" records the text)
    platform::TextVAlign valign = platform::TextVAlign::Centre;
    bool fixed_size = false;  // part of a picture (an ad's creative): the player's text size leaves it be
};

// One step of shrinking for a text that does not fit.
inline constexpr float shrink_step = 0.88f;

// The width of the handle a column that scrolls shows at its end edge, in dp.
inline constexpr float scroll_handle_dp = 4;

// The keyboard focus ring's bands outward from the control, in canvas units: a gap, amber, dark.
inline constexpr float focus_gap = 2, focus_amber_band = 5, focus_dark_band = 3;
inline constexpr std::uint32_t focus_amber = 0xFFD45A, focus_dark = 0x0B1014;

using engine::PixelRect;

// How text fills are painted. Normal draws them; the others serve measuring what is behind a
// text: Hidden leaves the fills out, White and Black paint them opaque in that colour (outlines
// are drawn as usual in these modes), and Bare leaves out the fills and the outlines: what the
// text lies on.
enum class TextFill { Normal, Hidden, White, Black, Bare };

// What a draw put on screen, kept when recording is on (for checks of the look).
struct DrawnText {
    std::string name;  // the label's object path, or the TextBox's name
    std::string text;
    TextStyle style;        // as laid out: size in pixels after any shrink, boldness, alignment, box width
    float wanted_size = 0;  // pixels, before any shrink
    platform::Colour colour;
    bool outlined = false;
    bool fits = true;        // the lines fit the rectangle at the size used
    PixelRect box;           // the rectangle
    PixelRect ink;           // where the glyphs (and the outline) landed
    PixelRect clip;          // what the screen and scrolling ancestors let show
    int order = 0;           // among the texts and pictures of the draw, in drawing order
    std::u32string missing;  // characters its layout drew as .notdef: no font has them
};
struct DrawnPicture {
    std::string name;  // object path
    CanvasRect rect;   // the part drawn (the filled part of a filled image)
    bool flipped = false;
    CanvasRect clip;  // what scrolling ancestors let show of it
    int order = 0;    // among the texts and pictures of the draw, in drawing order
};

// Bytes each cache of the renderer keeps at most (unless one frame alone draws more).
struct CacheBudgets {
    std::size_t images = TextureCache::default_budget;
    // The texts of a few screens at the size of a large phone at the largest text size.
    std::size_t texts = std::size_t(24) << 20;
    std::size_t glyphs = TextRaster::default_budget;
};

class SceneRenderer {
public:
    // `find_image` maps a scene image name ("ui/button.png") to a file path, "" when missing.
    SceneRenderer(SDL_Renderer* renderer, const Fonts& fonts, std::function<std::string(const std::string&)> find_image,
                  const CacheBudgets& budgets = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output (`output_width` x `output_height` pixels; the app's screen lies in it as
    // the layout's screen says) and draws the tree as laid out. Images that cannot be drawn are
    // listed in problems() (object path and image name) and drawn as a plain colour. Pieces drawn
    // after it (the simulated ads) follow the same layout.
    void draw_scene(const platform::Object& root, const engine::Layout& layout, int output_width, int output_height);
    // Draws another tree above what is drawn, laid out on the same screen (the ads' screens).
    void draw_tree(const platform::Object& root, const engine::Layout& layout);
    // The layout of the last draw.
    const engine::Layout& layout() const { return *layout_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Releases the textures the last frame did not draw, keeping images that objects of `root`
    // name (its hidden panels keep theirs). Called once a new scene has been drawn, it lets go
    // of what only the scenes before it showed.
    void release_unused(const platform::Object& root);
    // Once the frame is drawn whole (the scene and what is drawn over it): each cache lets what
    // was drawn longest ago go until it fits its budget, keeping all that this frame drew.
    void finish_frame();
    // What each cache holds against its budget: image and text textures, glyph images.
    std::vector<common::CacheUse> cache_use() const;

    // In the first frame after the scale changed (a resize), texts not made at the new scale yet
    // are drawn from their textures at the old one, scaled, rather than laid out and rasterised
    // anew first: the frame at the new size comes sooner, a little soft. The window allows it and
    // draws again at once when stand_ins_drawn(); screenshots never do.
    void allow_stand_ins(bool on) { stand_ins_allowed_ = on; }
    bool stand_ins_drawn() const { return drew_stand_ins_; }

    // The button drawn pressed (darkened) while the pointer holds it.
    void set_pressed(const platform::Object* object) { pressed_ = object; }

    void set_text_fill(TextFill fill) { text_fill_ = fill; }
    // Keeps a record of the texts and pictures each draw puts on screen (from draw_scene on).
    void set_recording(bool on) { recording_ = on; }
    const std::vector<DrawnText>& drawn_texts() const { return drawn_texts_; }
    const std::vector<DrawnPicture>& drawn_pictures() const { return drawn_pictures_; }

    // Where a canvas rectangle lands in the output, in output pixels.
    PixelRect to_pixels(const CanvasRect& r) const;

    // The keyboard focus around a control (its bounds in pixels of the display): a dark band
    // outside an amber one, so that one of them stands out from whatever is around it, light or
    // dark; both follow the control's rounded corners (`corner_radius`, canvas units; 0 for square
    // ones). Drawn after the scene and the ads, on the last draw's layout.
    void focus_ring(const engine::AccessibleBounds& control, float corner_radius = 0);
    // The rectangle the last focus ring was drawn around, when recording.
    const std::optional<CanvasRect>& drawn_focus() const { return drawn_focus_; }

    // Drawing pieces in canvas units, for overlays drawn above the scene.
    void fill(const CanvasRect& r, platform::Colour c, float corner_radius = 0);
    // A band `width` wide inside the edge of `outer`, its corners rounded by `radius`.
    void ring(const CanvasRect& outer, float radius, float width, platform::Colour c);
    void text(const CanvasRect& r, const TextBox& box);
    bool image(const CanvasRect& r, const std::string& path, platform::Colour tint, bool flip = false);

private:
    // The texture of an image file drawn into w x h output pixels (0 x 0: at full size), to be
    // drawn with copy() in that direction: mirrored in its pixels when the renderer mirrors in
    // software.
    SDL_Texture* texture_for(const std::string& path, int w, int h, bool flip);
    void tint(SDL_Texture* t, const std::string& path, bool flip, platform::Colour c);
    // Draws `src` of a texture from texture_for() into `dst`, mirrored when `flip`.
    void copy(SDL_Texture* t, SDL_Rect src, const SDL_Rect& dst, bool flip);
    // Draws the whole texture into `p` in nine parts: corners keep the slice borders' size (one
    // source pixel per canvas unit, all shrunk by one factor when `p` is smaller than the borders).
    // `flip` draws it mirrored.
    void nine_slice(SDL_Texture* t, int tw, int th, const platform::Slice& s, const PixelRect& p, bool flip);
    void draw_object(const platform::Object& o);
    void scroll_indicator(const platform::Object& o, const engine::LayoutBox& box, const engine::ScrollState& s);
    // What the object itself paints (`engine::draws`): colour, image or raw image, then its label.
    void draw_own(const platform::Object& o, const engine::LayoutBox& box);
    void draw_backdrop(const platform::Object& root, int output_width, int output_height);
    // Limits drawing to what the screen and the object's scrolling ancestors show.
    void clip_to(const CanvasRect& clip);
    // Draws the part of a picture that covers `p` at its own proportions.
    void draw_cover(SDL_Texture* t, const PixelRect& p, bool flip);

    SDL_Renderer* renderer_;
    bool mirror_textures_;  // a software renderer: mirrored pictures are held mirrored
    const Fonts& fonts_;
    std::function<std::string(const std::string&)> find_image_;
    TextRaster raster_;
    const engine::Layout* layout_ = nullptr;
    engine::ScreenShape screen_;
    std::optional<CanvasRect> clip_;
    const platform::Object* pressed_ = nullptr;
    std::vector<std::string> problems_;
    TextureCache images_;
    // Text, size, box width and height (pixels for a TextKey, canvas units for a StandInKey; in
    // quarters), alignment and one-line, bold, outlined.
    using TextKey = std::tuple<std::string, int, int, int, int, bool, bool>;
    using StandInKey = TextKey;
    struct TextTexture {
        TexturePtr texture;
        PixelRect ink;  // the ink's place against the layout box
        TexturePtr outline;
        PixelRect outline_ink;
        int box_height = 0;  // of the laid-out lines
        TextStyle style;
        bool fits = true;
        std::u32string missing;         // characters drawn as .notdef
        std::optional<int> clipped_at;  // text taller than the screen: the box top its mask is cut for
        float scale = 1;                // of the layout it was made for
        int filter = 0;                 // SDL_ScaleMode: nearest, drawn texel for pixel, but as a stand-in
        std::size_t bytes() const;
    };
    // The text laid out in a box of `width` x `height` pixels, placed in `p`.
    TextTexture make_text(const TextBox& box, const PixelRect& p, float width, float height, float wanted,
                          bool outlined);
    int text_top(const TextBox& box, const PixelRect& p, int box_height) const;
    TexturePtr texture_of(const TextImage& image);
    void record_picture(const platform::Object& o, const CanvasRect& r, bool flipped);
    // The same text made at another scale, drawn scaled; null when there is none.
    TextTexture* stand_in_for(const StandInKey& key, const TextKey& exact);
    LruCache<TextKey, TextTexture> texts_;
    // The text last made for each text at any scale, for stand-ins.
    std::map<StandInKey, TextKey> stand_ins_;
    bool stand_ins_allowed_ = false;
    bool scale_changed_ = false;  // this frame's scale is not the last frame's
    bool drew_stand_ins_ = false;
    float drawn_scale_ = 0;
    std::uint64_t draw_count_ = 0;
    TextFill text_fill_ = TextFill::Normal;
    bool recording_ = false;
    std::vector<DrawnText> drawn_texts_;
    std::vector<DrawnPicture> drawn_pictures_;
    int drawn_order_ = 0;
    std::optional<CanvasRect> drawn_focus_;
};

}  // namespace hosts::render
