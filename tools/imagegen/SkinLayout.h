#pragma once

// The game's standard 64x64 skin layout: six boxes (head, body, two arms, two legs), each
// unwrapped as top, bottom, right, front, left, back, with a second (overlay) layer for each box.
// The base layer is opaque; texels outside every face are unused and transparent.

#include <array>

namespace imagegen {

inline constexpr int skin_size = 64;

enum class Part { Head, Body, RightArm, LeftArm, RightLeg, LeftLeg };
enum class Face { Top, Bottom, Right, Front, Left, Back };

struct Box {
    int u, v;     // top left of the unwrap in the texture
    int w, h, d;  // width, height, depth in texture pixels
};

struct FaceRect {
    int x, y, w, h;
};

inline constexpr std::array<Part, 6> all_parts = {Part::Head,    Part::Body,     Part::RightArm,
                                                  Part::LeftArm, Part::RightLeg, Part::LeftLeg};
inline constexpr std::array<Face, 6> all_faces = {Face::Top,   Face::Bottom, Face::Right,
                                                  Face::Front, Face::Left,   Face::Back};

Box base_box(Part part);
Box overlay_box(Part part);
FaceRect face_rect(const Box& box, Face face);

// Whether texel (x, y) lies in a face of the base layer, or of either layer.
bool in_base_face(int x, int y);
bool in_any_face(int x, int y);

}  // namespace imagegen
