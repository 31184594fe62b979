#pragma once

// Draws a scene's object tree with an SDL_Renderer: the 1080x1920 portrait canvas scaled to fit
// the output and letterboxed. Parents are drawn before their children, children in order; per
// object its renderer colour, image or raw image, then its label. The same class serves the
// desktop window and offscreen screenshots (a software renderer on a surface).
//
// When the app language is written right to left the screen is drawn mirrored, as phones lay
// out such languages: each object's rectangle is mirrored inside its parent's (see
// platform::Mirror for what flips and what keeps its place), horizontal fills grow from the
// right, and start/end alignments swap sides. Pointer hits use the same mirrored rectangles.

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/platform/Object.h"
#include "hosts/render/Fonts.h"
#include "hosts/render/TextRaster.h"
#include "hosts/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace hosts::render {

inline constexpr float canvas_width = 1080;
inline constexpr float canvas_height = 1920;

// A rectangle in canvas units: x, y of the lower-left corner, y up.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(platform::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Where the canvas sits in the output, in output pixels.
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
    float scale = 1;  // output pixels per canvas unit
};

Viewport fit_canvas(int output_width, int output_height);

// Whether a language (by app language code, "ar") is laid out right to left.
bool right_to_left(const std::string& language_code);
// Whether the running engine's app language is; false when no engine runs.
bool app_layout_right_to_left();

// The canvas rectangle of an object (its parents' rectangles applied; the root's parent is the
// canvas), in a left-to-right or a right-to-left layout.
CanvasRect canvas_rect(const platform::Object& object, bool rtl = app_layout_right_to_left());

// Pointer hits, as on the phone: the topmost shown object that draws something (an image, a
// raw image or a label with text) under the canvas point takes the pointer, and the event goes
// to it or its nearest ancestor that handles it. Whatever is drawn above a button shields it.
platform::Object* graphic_at(platform::Object& root, platform::Vec2 point, bool rtl = app_layout_right_to_left());
// The object whose button a tap at the point presses, or null.
platform::Object* button_at(platform::Object& root, platform::Vec2 point, bool rtl = app_layout_right_to_left());
// The object whose scripts a drag from the point reaches, or null.
platform::Object* drag_target_at(platform::Object& root, platform::Vec2 point,
                                 bool rtl = app_layout_right_to_left());

// A text to draw in a rectangle (vertically centred unless it says otherwise). Light text is drawn over a solid dark
// outline, so it reads on any background (coloured buttons, pictures). Text that does not fit
// the rectangle (wrapped, for a one-line box on one line) is shrunk by one step, no further.
struct TextBox {
    std::string text;
    float size = 40;  // canvas units
    platform::Colour colour{0, 0, 0, 1};
    Align align = Align::Natural;
    bool bold = false;
    bool one_line = false;  // shrink rather than wrap
    std::string name{};     // who draws it, for the record of drawn texts ("" records the text)
    platform::TextVAlign valign = platform::TextVAlign::Centre;
};

// One step of shrinking for a text that does not fit.
inline constexpr float shrink_step = 0.88f;

// A rectangle in output pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// How text fills are painted. Normal draws them; the others serve measuring what is behind a
// text: Hidden leaves the fills out, White and Black paint them opaque in that colour (outlines
// are drawn as usual in every mode).
enum class TextFill { Normal, Hidden, White, Black };

// What a draw put on screen, kept when recording is on (for checks of the look).
struct DrawnText {
    std::string name;  // the label's object path, or the TextBox's name
    std::string text;
    TextStyle style;   // as laid out: size in pixels after any shrink, boldness, alignment, box width
    float wanted_size = 0;  // pixels, before any shrink
    platform::Colour colour;
    bool outlined = false;
    bool fits = true;  // the lines fit the rectangle at the size used
    PixelRect box;     // the rectangle
    PixelRect ink;     // where the glyphs (and the outline) landed
};
struct DrawnPicture {
    std::string name;  // object path
    CanvasRect rect;   // the part drawn (the filled part of a filled image)
    bool flipped = false;
};

class SceneRenderer {
public:
    // `find_image` maps a scene image name ("ui/button.png") to a file path, "" when missing.
    SceneRenderer(SDL_Renderer* renderer, const Fonts& fonts, std::function<std::string(const std::string&)> find_image);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output and draws the tree. Images that cannot be drawn are listed in
    // problems() (object path and image name) and drawn as a plain colour.
    void draw_scene(const platform::Object& root, int output_width, int output_height,
                    bool rtl = app_layout_right_to_left());
    const std::vector<std::string>& problems() const { return problems_; }

    // Releases the textures the last frame did not draw, keeping images that objects of `root`
    // name (its hidden panels keep theirs). Called once a new scene has been drawn, it lets go
    // of what only the scenes before it showed.
    void release_unused(const platform::Object& root);
    // Bytes the renderer keeps between draws: image and text textures, and text masks.
    std::size_t cached_bytes() const;

    // The button drawn pressed (darkened) while the pointer holds it.
    void set_pressed(const platform::Object* object) { pressed_ = object; }

    void set_text_fill(TextFill fill) { text_fill_ = fill; }
    // Keeps a record of the texts and pictures each draw puts on screen (from draw_scene on).
    void set_recording(bool on) { recording_ = on; }
    const std::vector<DrawnText>& drawn_texts() const { return drawn_texts_; }
    const std::vector<DrawnPicture>& drawn_pictures() const { return drawn_pictures_; }

    // Canvas point of an output pixel, or nothing when it lies in the letterbox.
    std::optional<platform::Vec2> to_canvas(int px, int py) const;
    const Viewport& viewport() const { return viewport_; }

    // Drawing pieces in canvas units, for overlays drawn above the scene.
    void fill(const CanvasRect& r, platform::Colour c, float corner_radius = 0);
    void text(const CanvasRect& r, const TextBox& box);
    bool image(const CanvasRect& r, const std::string& path, platform::Colour tint, bool flip = false);

private:
    PixelRect to_pixels(const CanvasRect& r) const;
    // The texture of an image file drawn into w x h output pixels (0 x 0: at full size).
    SDL_Texture* texture_for(const std::string& path, int w, int h);
    void release_texts_not_drawn();
    // Draws the whole texture into `p` in nine parts: corners keep the slice borders' size (one
    // source pixel per canvas unit, all shrunk by one factor when `p` is smaller than the borders).
    // `flip` draws it mirrored.
    void nine_slice(SDL_Texture* t, int tw, int th, const platform::Slice& s, const PixelRect& p, bool flip);
    // `rtl`: the object's subtree is laid out right to left.
    void draw_object(const platform::Object& o, const CanvasRect& parent, bool rtl);

    SDL_Renderer* renderer_;
    const Fonts& fonts_;
    std::function<std::string(const std::string&)> find_image_;
    TextRaster raster_;
    Viewport viewport_;
    const platform::Object* pressed_ = nullptr;
    std::vector<std::string> problems_;
    TextureCache images_;
    using TextKey = std::tuple<std::string, int, int, int, int, bool>;
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        PixelRect ink;                    // the ink's place against the layout box
        SDL_Texture* outline = nullptr;   // made on first use
        PixelRect outline_ink;
        TextImage mask;                   // kept until the outline is made
        int box_height = 0;               // of the laid-out lines
        TextStyle style;
        bool fits = true;
        std::uint64_t used = 0;
        std::optional<int> clipped_at;    // text taller than the screen: the box top its mask is cut for
    };
    TextTexture make_text(const TextBox& box, const PixelRect& p, float wanted);
    int text_top(const TextBox& box, const PixelRect& p, int box_height) const;
    SDL_Texture* texture_of(const TextImage& image);
    void record_picture(const platform::Object& o, const CanvasRect& r, bool flipped);
    std::map<TextKey, TextTexture> texts_;
    std::uint64_t draw_count_ = 0;
    TextFill text_fill_ = TextFill::Normal;
    bool recording_ = false;
    std::vector<DrawnText> drawn_texts_;
    std::vector<DrawnPicture> drawn_pictures_;
};

}  // namespace hosts::render
