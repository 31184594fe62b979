#pragma once

// Trees of objects built by hand for tests of the layout and the renderer.

#include <memory>
#include <string>

#include "platform/Object.h"

namespace test_support {

// A child anchored at one point of its parent, its pivot there, of a fixed size, moved by `pos`.
inline platform::Object& child(platform::Object& parent, const std::string& name, platform::Vec2 anchor = {0.5f, 0.5f},
                               platform::Vec2 pivot = {0.5f, 0.5f}, platform::Vec2 size = {100, 100},
                               platform::Vec2 pos = {}) {
    auto o = std::make_unique<platform::Object>(name);
    o->rect().anchor_min = o->rect().anchor_max = anchor;
    o->rect().pivot = pivot;
    o->rect().size = size;
    o->rect().local_position = {pos.x, pos.y, 0};
    return parent.add_child(std::move(o));
}

}  // namespace test_support
