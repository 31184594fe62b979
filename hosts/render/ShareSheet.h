#pragma once

// The desktop's share sheet, in the place of the phone's: what the app shares (the store link) in
// a dialog above everything else, with a button that copies it and one that closes the sheet. It
// is content (assets/scenes/system/share.json, the overlay "share"), laid out by the engine's
// layout like the scene, so drawing, taps, the accessibility tree and the keys read one layout.

#include <functional>
#include <memory>
#include <string>

#include "engine/Layout.h"
#include "engine/SceneLoader.h"
#include "platform/Object.h"

namespace hosts::render {

class ShareSheet {
public:
    enum class Control { None, Copy, Close };

    // Where Copy puts the text: the desktop's clipboard.
    void set_copier(std::function<void(const std::string&)> copy) { copy_ = std::move(copy); }

    // Shows the sheet with `text` (a share while one is open replaces its text).
    void open(std::string text);
    bool is_open() const { return open_; }
    const std::string& text() const { return text_; }
    // What a use of a control does: Copy copies the text and says so, Close closes the sheet.
    void act(Control control);

    // Lays the sheet out on the screen of `input`, in the app language; builds it from the scene
    // library on first use (throws engine::SceneError when that is broken).
    void update(const engine::SceneLibrary& scenes, const std::string& language, const engine::LayoutInput& input,
                const engine::TextMeasure& measure);
    // The tree (null until first needed) and its layout.
    platform::Object* root() const { return root_.get(); }
    const engine::Layout& layout() const { return layout_; }
    // The control an object of the tree is, and the one under a canvas point.
    Control control_of(const platform::Object& o) const;
    Control control_at(platform::Vec2 point) const;

private:
    void show();

    std::function<void(const std::string&)> copy_;
    std::unique_ptr<platform::Object> root_;
    engine::Layout layout_;
    std::string text_, language_;
    bool open_ = false, copied_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace hosts::render
