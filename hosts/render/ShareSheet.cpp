/*
 * Keeps the share dialog's state in plain fields and copies it into an object tree on each update.
 * open() and act() change only the fields and the change count, so their effect reaches the tree
 * and its layout at the next update(). The tree is built once, on the first update after an open,
 * and kept after closing.
 */
#include "hosts/render/ShareSheet.h"

#include <fmt/format.h>

#include <functional>

#include "engine/ObjectPath.h"

namespace hosts::render {

namespace {

platform::Object& part(platform::Object& root, const std::string& path) {
    platform::Object* o = engine::find_by_path(root, path);
    if (!o) throw engine::SceneError(fmt::format("the share sheet: no object {}", path));
    return *o;
}

// Labels without translations keep their text; a language missing from a label's table falls back
// to "en", which must then be there, or at() throws.
void localize(platform::Object& o, const std::string& language) {
    if (platform::Label* l = o.label(); l && !l->localized().empty()) {
        auto it = l->localized().find(language);
        l->set_text(it != l->localized().end() ? it->second : l->localized().at("en"));
    }
    for (auto& c : o.children()) localize(*c, language);
}

}  // namespace

void ShareSheet::open(std::string text) {
    text_ = std::move(text);
    open_ = true;
    copied_ = false;
    ++changes_;
}

void ShareSheet::act(Control control) {
    switch (control) {
        case Control::Copy:
            if (copy_) copy_(text_);
            copied_ = true;
            break;
        case Control::Close:
            open_ = false;
            break;
        case Control::None:
            // Returns before the count below, as nothing changed.
            return;
    }
    ++changes_;
}

void ShareSheet::show() {
    auto active = [&](const std::string& path, bool on) {
        platform::Object& o = part(*root_, path);
        if (o.active_self() != on) o.set_active(on);
    };
    active("/Share/Sheet", open_);
    active("/Share/Sheet/Card/Copied", copied_);
    platform::Label& text = *part(*root_, "/Share/Sheet/Card/Text").label();
    if (text.text() != text_) text.set_text(text_);
}

void ShareSheet::update(const engine::SceneLibrary& scenes, const std::string& language,
                        const engine::LayoutInput& input, const engine::TextMeasure& measure) {
    // A closed sheet that has been built still goes on, so that show() can deactivate it.
    if (!open_ && !root_) return;
    if (!root_) {
        root_ = scenes.build_overlay("share");
        for (const char* path : {"/Share/Sheet", "/Share/Sheet/Card/Text", "/Share/Sheet/Card/Copied",
                                 "/Share/Sheet/Card/Copy", "/Share/Sheet/Card/Close"})
            part(*root_, path);
    }
    if (language != language_) {
        language_ = language;
        localize(*root_, language);
        ++changes_;
    }
    show();
    engine::LayoutInput in = input;
    // The sheet lies above the ads, so it ignores the band kept clear for their banner.
    in.reserved = {};
    // The tree is never rebuilt, so the scene number stays 1 and changes_ alone tells the layout
    // of changes.
    layout_.update(*root_, 1, changes_, in, measure);
}

ShareSheet::Control ShareSheet::control_of(const platform::Object& o) const {
    if (!root_) return Control::None;
    if (&o == engine::find_by_path(*root_, "/Share/Sheet/Card/Copy")) return Control::Copy;
    if (&o == engine::find_by_path(*root_, "/Share/Sheet/Card/Close")) return Control::Close;
    return Control::None;
}

ShareSheet::Control ShareSheet::control_at(platform::Vec2 point) const {
    // Checks open_ as well, since the layout still holds the buttons between a close and the next
    // update().
    if (!root_ || !open_) return Control::None;
    const platform::Object* b = layout_.button_at(*root_, point);
    return b ? control_of(*b) : Control::None;
}

}  // namespace hosts::render
