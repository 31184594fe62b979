#pragma once

// Where every shown object of a scene lies on the screen. The canvas is 1080 reference units
// across and as tall as the screen's shape makes it (y up); objects are placed by their rect
// transforms (anchors, stretching, stacks, the safe area) and grow to what their texts need at the
// player's text size. In a right-to-left layout each object is mirrored inside its parent. The one
// layout serves drawing, pointer hits and the accessibility tree; scripts never see it: what they
// read and set (local positions) is the same on every screen.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ScreenShape.h"
#include "platform/Object.h"

namespace engine {

// The canvas is at least a phone's width across, 1080 units; a unit is the same length in dp on
// every screen at least as wide as a phone (411 dp), so that a tablet shows the phone's sizes and
// a wider canvas, not the phone scaled up.
inline constexpr float phone_canvas_width = 1080;
inline constexpr float units_per_dp = 2.625f;
// The safe area, where the controls go, is a column at most this wide, centred on the screen.
inline constexpr float widest_column_dp = 600;

// Output pixels per canvas unit on a screen of that shape.
float pixels_per_unit(const ScreenShape& screen);

// How tall a text is when laid out: the host's fonts know. Sizes and widths in pixels.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Of the lines the text wraps to in `width`.
    virtual float text_height(const std::string& text, float size, bool bold, float width) const = 0;
    // Of its widest line, unwrapped.
    virtual float text_width(const std::string& text, float size, bool bold) const = 0;
};

// The size text of `size` units is drawn at for the player's text size: the first 36 units of it
// (small text) grow by the whole factor, the rest (the part that makes a title large) keeps its
// size, so that large text grows less, as phones grow it.
float scaled_text_size(float size, float font_scale);

struct LayoutInput {
    ScreenShape screen;
    Insets reserved;   // pixels kept clear inside the insets, for a banner
    bool rtl = false;  // the app language is written right to left
    friend bool operator==(const LayoutInput&, const LayoutInput&) = default;
};

struct LayoutBox {
    CanvasRect rect;    // as drawn (mirrored in a right-to-left layout)
    CanvasRect clip;    // what scrolling ancestors show of the canvas: nothing outside it is seen
    bool rtl = false;   // its subtree is laid out right to left
    bool flip = false;  // its picture is drawn mirrored
    CanvasRect visible() const { return rect.intersect(clip); }
};

// A scrolling column as laid out: how far its content reaches and how far it is scrolled.
struct ScrollState {
    float content = 0;   // height the children need, padding included
    float viewport = 0;  // height shown
    float offset = 0;    // 0 at the top, up to content - viewport
};

class Layout {
public:
    // Lays out the tree under `root` for that screen, unless neither the scene (`scene` counts
    // scene loads), its tree (`generation` counts its visible changes) nor the screen changed
    // since the last call. Scrolled columns keep their offsets while they stay shown.
    void update(const platform::Object& root, std::uint64_t scene, std::uint64_t generation, const LayoutInput& input,
                const TextMeasure& measure);

    const LayoutInput& input() const { return input_; }
    float canvas_width() const { return canvas_width_; }
    float canvas_height() const { return canvas_height_; }
    CanvasRect canvas() const { return {0, 0, canvas_width_, canvas_height_}; }
    // Output pixels of the screen per canvas unit.
    float scale() const { return scale_; }
    // The screen less its insets, in canvas units.
    const CanvasRect& inset_area() const { return inset_area_; }
    // That less what is reserved for a banner, at most `widest_column_dp` across: where controls
    // go.
    const CanvasRect& safe_area() const { return safe_; }
    // Canvas units of a length in density-independent pixels.
    float dp(float length) const { return length * input_.screen.density / scale_; }
    float text_size(float size) const { return scaled_text_size(size, input_.screen.font_scale); }

    // The box of a shown object; none for hidden ones and objects of another tree.
    const LayoutBox* box(const platform::Object& o) const;
    const ScrollState* scroll(const platform::Object& view) const;

    // Scrolls a scrolling column by `dy` units (positive shows what lies further down); false
    // when it is no scrolling column or is already at that end. Takes effect at the next update.
    bool scroll_by(const platform::Object& view, float dy);
    // Scrolls the views around `o` so that it is in view (keyboard focus does this).
    void scroll_into_view(const platform::Object& o);

    // Pointer hits, as on the phone: the topmost shown object that draws something (`draws`) under the canvas point
    // takes the pointer, and the event goes to it or its nearest ancestor that handles it. Whatever is drawn above a
    // button shields it.
    platform::Object* graphic_at(platform::Object& root, platform::Vec2 point) const;
    // The object whose button a tap at the point presses, or null.
    platform::Object* button_at(platform::Object& root, platform::Vec2 point) const;
    // The object whose scripts a drag from the point reaches, or null.
    platform::Object* drag_target_at(platform::Object& root, platform::Vec2 point) const;
    // The scrolling column a drag from the point scrolls, or null.
    const platform::Object* scroll_view_at(platform::Object& root, platform::Vec2 point) const;

    // A canvas rectangle in pixels of the screen, origin at its top-left corner, y down.
    PixelRect to_pixels(const CanvasRect& r) const;
    // The same in pixels of the display, where the screen lies in it (a column of a wider one).
    PixelRect to_display(const CanvasRect& r) const;
    // The canvas rectangle of pixels of the display.
    CanvasRect from_display(const PixelRect& p) const;
    // The canvas point of a pixel of the screen.
    platform::Vec2 to_canvas(float px, float py) const;

private:
    friend class LayoutPass;
    // Moves what keeps clear (toasts) off the shown controls and headings: to the nearest place in
    // the safe area where it covers none, below rather than above when both are as near. Returns
    // the height of the band that what found no such place needs, and lists those objects.
    float keep_clear(const platform::Object& root, std::vector<const platform::Object*>& unplaced);
    void move_subtree(const platform::Object& o, float dy);
    static constexpr float keep_clear_gap = 16;
    const platform::Object* root_ = nullptr;
    std::uint64_t scene_ = 0, generation_ = 0;
    LayoutInput input_;
    bool valid_ = false;
    float canvas_width_ = phone_canvas_width, canvas_height_ = 1920;
    float scale_ = 1;
    CanvasRect inset_area_, safe_;
    std::unordered_map<const platform::Object*, LayoutBox> boxes_;
    std::unordered_map<const platform::Object*, ScrollState> scrolls_;
    // Texts measured so far, by text, size, boldness and width; let go of all at once when their
    // keys (whole texts: every shape and text size brings its own) pass a budget.
    mutable std::unordered_map<std::string, float> measured_;
    mutable std::size_t measured_bytes_ = 0;
    static constexpr std::size_t measured_budget = std::size_t(1) << 20;
};

// Whether an object draws something: a colour fill, an image, a raw image or a label with text.
// What draws is what the renderer paints, takes the pointer and hides what lies under it.
bool draws(const platform::Object& o);

// What a laid-out tree draws, in drawing order (parents before children, later siblings above),
// to tell what lies under what; made once for a reading of the tree.
class DrawOrder {
public:
    DrawOrder(const Layout& layout, const platform::Object& root);
    // Whether the middle of `o` lies under something drawn above it (a backdrop behind a dialog):
    // a tap there would not reach it, and a screen reader or the keyboard does not either.
    bool shielded(const platform::Object& o) const;

private:
    void add(const Layout& layout, const platform::Object& o);

    std::vector<CanvasRect> drawn_;  // the visible boxes of what draws, in drawing order
    struct Shown {
        CanvasRect rect;
        std::size_t after = 0;  // where in drawn_ what is drawn above the object's subtree begins
    };
    std::unordered_map<const platform::Object*, Shown> shown_;
};

}  // namespace engine
