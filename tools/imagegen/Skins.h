#pragma once

// Character skins in the game's standard 64x64 layout: six boxes (head, body, two arms, two
// legs), each unwrapped as top, bottom, right, front, left, back, with a second (overlay) layer
// for each box.

#include <array>

#include "tools/imagegen/Canvas.h"

namespace imagegen {

enum class Part { Head, Body, RightArm, LeftArm, RightLeg, LeftLeg };
enum class Face { Top, Bottom, Right, Front, Left, Back };

struct Box {
    int u, v;     // top left of the unwrap in the texture
    int w, h, d;  // width, height, depth in texture pixels
};

struct FaceRect {
    int x, y, w, h;
};

inline constexpr std::array<Part, 6> all_parts = {Part::Head, Part::Body, Part::RightArm,
                                                  Part::LeftArm, Part::RightLeg, Part::LeftLeg};
inline constexpr std::array<Face, 6> all_faces = {Face::Top, Face::Bottom, Face::Right,
                                                  Face::Front, Face::Left, Face::Back};

Box base_box(Part part);
Box overlay_box(Part part);
FaceRect face_rect(const Box& box, Face face);

// The six skins, numbered 1..6.
Canvas make_skin(int number);
// A front and a back view of a skin, side by side, for the skin pages.
Canvas make_skin_preview(const Canvas& skin, int width, int height);

}  // namespace imagegen
