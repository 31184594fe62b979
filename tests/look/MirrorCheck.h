#pragma once

// A right-to-left screen against the same screen, with the same texts, laid out left to right:
// the same things drawn, each where the mirror image puts it (a subtree kept in place stays), only
// pointing art flipped; and in the pixels the back arrow at the right, the mirror image of itself.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "hosts/render/SceneRenderer.h"
#include "platform/Object.h"

namespace look {

// One draw of a screen: what it recorded, its pixels (ARGB, `width` to a row) and its layout.
struct DrawnRecord {
    std::vector<hosts::render::DrawnPicture> pictures;
    std::vector<hosts::render::DrawnText> texts;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    const engine::Layout* layout = nullptr;
};

// Faults, one line each.
std::vector<std::string> mirror_faults(platform::Object& root, const DrawnRecord& left_to_right,
                                       const DrawnRecord& right_to_left);

}  // namespace look
