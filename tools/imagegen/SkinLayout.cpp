/*
 * Maps a body part and one of its faces to a rectangle of the skin texture. Two tables give the
 * box of a part in the base and in the overlay layer, and one formula cuts a box into six faces.
 * The texel tests scan those same rectangles, so they follow a change to the tables.
 */
#include "tools/imagegen/SkinLayout.h"

#include <stdexcept>

namespace imagegen {

Box base_box(Part part) {
    switch (part) {
        case Part::Head:
            return {0, 0, 8, 8, 8};
        case Part::Body:
            return {16, 16, 8, 12, 4};
        case Part::RightArm:
            return {40, 16, 4, 12, 4};
        case Part::LeftArm:
            return {32, 48, 4, 12, 4};
        case Part::RightLeg:
            return {0, 16, 4, 12, 4};
        case Part::LeftLeg:
            return {16, 48, 4, 12, 4};
    }
    throw std::logic_error("unknown skin part");
}

Box overlay_box(Part part) {
    switch (part) {
        case Part::Head:
            return {32, 0, 8, 8, 8};
        case Part::Body:
            return {16, 32, 8, 12, 4};
        case Part::RightArm:
            return {40, 32, 4, 12, 4};
        case Part::LeftArm:
            return {48, 48, 4, 12, 4};
        case Part::RightLeg:
            return {0, 32, 4, 12, 4};
        case Part::LeftLeg:
            return {0, 48, 4, 12, 4};
    }
    throw std::logic_error("unknown skin part");
}

// Top and bottom lie side by side in the first d rows, the four upright faces in the h rows below.
// For the body, {16, 16, 8, 12, 4}, Back starts at x = 16 + 2 * 4 + 8 = 32 and y = 16 + 4 = 20.
FaceRect face_rect(const Box& b, Face face) {
    switch (face) {
        case Face::Top:
            return {b.u + b.d, b.v, b.w, b.d};
        case Face::Bottom:
            return {b.u + b.d + b.w, b.v, b.w, b.d};
        case Face::Right:
            return {b.u, b.v + b.d, b.d, b.h};
        case Face::Front:
            return {b.u + b.d, b.v + b.d, b.w, b.h};
        case Face::Left:
            return {b.u + b.d + b.w, b.v + b.d, b.d, b.h};
        case Face::Back:
            return {b.u + 2 * b.d + b.w, b.v + b.d, b.w, b.h};
    }
    throw std::logic_error("unknown skin face");
}

namespace {

bool in_faces(int x, int y, Box (*box)(Part)) {
    for (Part part : all_parts)
        for (Face face : all_faces) {
            const FaceRect r = face_rect(box(part), face);
            // Right and bottom edges are exclusive, so a texel where two faces touch belongs to
            // one of them.
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        }
    return false;
}

}  // namespace

bool in_base_face(int x, int y) { return in_faces(x, y, base_box); }
bool in_any_face(int x, int y) { return in_faces(x, y, base_box) || in_faces(x, y, overlay_box); }

}  // namespace imagegen
