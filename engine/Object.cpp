/*
 * Keeps the object tree with its components and tells the running engine what changes in them.
 * Component setters store a value and then mark a visible change, which hosts poll to know when to
 * redraw. Activation and destruction reach further: the runtime answers them by waking or
 * disabling scripts and ending routines. A button press goes through the script registry by name
 * and invokes operations on the scripts of the bound objects. With no current runtime the values
 * are still stored, but nothing is reported.
 */
#include "platform/Object.h"

#include <algorithm>

#include "engine/EngineAccess.h"
#include "engine/Runtime.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace platform {

void Component::changed() const {
    if (auto* rt = engine::Runtime::current()) rt->mark_visible_change();
}

void Image::set_sprite(std::string sprite) {
    sprite_ = std::move(sprite);
    changed();
}
void Image::set_colour(Colour c) {
    colour_ = c;
    changed();
}
void Image::set_fill_amount(float f) {
    fill_ = std::clamp(f, 0.0f, 1.0f);
    changed();
}
void Image::set_fill_horizontal(bool on) {
    fill_horizontal_ = on;
    changed();
}
void Image::set_slice(Slice s) {
    slice_ = s;
    changed();
}
void Image::set_cover(bool on) {
    cover_ = on;
    changed();
}
void RawImage::set_texture(std::string texture) {
    texture_ = std::move(texture);
    changed();
}
void RawImage::set_colour(Colour c) {
    colour_ = c;
    changed();
}
void Label::set_text(std::string text) {
    text_ = std::move(text);
    changed();
}
void Label::set_localized(std::map<std::string, std::string> texts) {
    localized_ = std::move(texts);
    changed();
}
void Label::set_colour(Colour c) {
    colour_ = c;
    changed();
}
void Label::set_font_size(float size) {
    font_size_ = size;
    changed();
}
void Label::set_align(TextAlign a) {
    align_ = a;
    changed();
}
void Label::set_valign(TextVAlign a) {
    valign_ = a;
    changed();
}
void Label::set_bold(bool b) {
    bold_ = b;
    changed();
}
void Renderer::set_material_colour(Colour c) {
    colour_ = c;
    changed();
}

// Each binding is resolved by name at press time; one whose class, target or operation cannot be
// found is skipped and the next is tried.
void Button::press() {
    // Copied: a binding may load a scene or change this button's bindings.
    const std::vector<Binding> bindings = bindings_;
    for (const auto& b : bindings) {
        const auto* info = ScriptRegistry::instance().find(b.script);
        if (!info || !b.target) continue;
        const auto* op = info->operation(b.operation);
        if (!op) continue;
        for (const auto& s : b.target->scripts()) {
            if (!info->is_instance(*s)) continue;
            OpArg arg;
            arg.kind = op->arg;
            arg.int_value = b.int_arg;
            arg.object_value = b.object_arg;
            // A failing operation ends this tap, as an exception ends a routine: logged, and
            // the rest of the app goes on.
            try {
                op->invoke(*s, arg);
            } catch (const std::exception& e) {
                if (auto* rt = engine::Runtime::current()) rt->log(e.what(), true);
                return;
            }
            // The first matching script on the target takes the operation; a second script of the
            // same class there is not called.
            break;
        }
    }
}

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    // Runs before the members are destroyed, so a parent is reported before its children and the
    // runtime can still use this object while dropping its routines and drag.
    if (auto* rt = engine::Runtime::current()) rt->on_object_destroyed(*this);
}

Object& Object::add_child(std::unique_ptr<Object> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

Object* Object::find_child(const std::string& name) const {
    // Direct children only; among children of the same name the first added wins.
    for (const auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

// Recurses up to the root: "Leaf" under "Child" under "Root" gives "/Root/Child/Leaf".
std::string Object::path() const { return (parent_ ? parent_->path() : std::string()) + "/" + name_; }

bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::set_active(bool active) {
    if (active_ == active) return;
    // Under a hidden ancestor the flag is stored but no script hook runs, since the subtree stays
    // inactive either way. When that ancestor is shown, the runtime's walk reads the flag.
    const bool parent_active = !parent_ || parent_->active_in_hierarchy();
    active_ = active;
    if (auto* rt = engine::Runtime::current()) {
        rt->mark_visible_change();
        if (parent_active) rt->on_activation_changed(*this, active);
    }
}

void Object::set_local_position(Vec3 p) {
    rect_.local_position = p;
    if (auto* rt = engine::Runtime::current()) rt->mark_visible_change();
}

Image& Object::add_image() {
    // An image added earlier is destroyed here, so pointers to it end with this call; the other
    // add functions for components do the same.
    image_ = std::make_unique<Image>(*this);
    return *image_;
}
RawImage& Object::add_raw_image() {
    raw_image_ = std::make_unique<RawImage>(*this);
    return *raw_image_;
}
Label& Object::add_label() {
    label_ = std::make_unique<Label>(*this);
    return *label_;
}
Button& Object::add_button() {
    button_ = std::make_unique<Button>(*this);
    return *button_;
}
Renderer& Object::add_renderer() {
    renderer_ = std::make_unique<Renderer>(*this);
    return *renderer_;
}

Script& Object::add_script(std::unique_ptr<Script> script) {
    // Sets the owner link only; awake, start and update come later from the runtime's walks over
    // the tree.
    EngineAccess::set_owner(*script, this);
    scripts_.push_back(std::move(script));
    return *scripts_.back();
}

}  // namespace platform
