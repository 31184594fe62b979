// The six shipped skins are 64x64 RGBA images in the game's standard skin layout: every face
// of the six base boxes opaque, the overlay layer partly drawn, nothing outside the boxes.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
};

// Each box unwrapped: its top and bottom faces in one strip, its four sides in the next.
// Head 8x8x8, body 8x12x4, arms and legs 4x12x4.
const std::vector<Rect> base_layer = {
    {8, 0, 16, 8},   {0, 8, 32, 8},     // head
    {20, 16, 16, 4}, {16, 20, 24, 12},  // body
    {44, 16, 8, 4},  {40, 20, 16, 12},  // right arm
    {36, 48, 8, 4},  {32, 52, 16, 12},  // left arm
    {4, 16, 8, 4},   {0, 20, 16, 12},   // right leg
    {20, 48, 8, 4},  {16, 52, 16, 12},  // left leg
};
const std::vector<Rect> overlay_layer = {
    {40, 0, 16, 8},  {32, 8, 32, 8},    // hat
    {20, 32, 16, 4}, {16, 36, 24, 12},  // jacket
    {44, 32, 8, 4},  {40, 36, 16, 12},  // right sleeve
    {52, 48, 8, 4},  {48, 52, 16, 12},  // left sleeve
    {4, 32, 8, 4},   {0, 36, 16, 12},   // right trouser leg
    {4, 48, 8, 4},   {0, 52, 16, 12},   // left trouser leg
};

bool inside(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load_skin(int n) {
    const std::string path = std::string(MODSHELF_STREAMING_DIR) + "/Skmoderart" + std::to_string(n) + ".png";
    Surface raw(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!raw) return Surface(nullptr, &SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
}

std::uint8_t alpha_at(const SDL_Surface* s, int x, int y) {
    return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

class SkinImage : public ::testing::TestWithParam<int> {};

TEST_P(SkinImage, IsA64By64SkinInTheStandardLayout) {
    Surface skin = load_skin(GetParam());
    ASSERT_TRUE(skin) << IMG_GetError();
    ASSERT_EQ(skin->w, 64);
    ASSERT_EQ(skin->h, 64);
    int overlay_drawn = 0, overlay_clear = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int a = alpha_at(skin.get(), x, y);
            if (inside(base_layer, x, y)) {
                EXPECT_EQ(a, 255) << "base layer pixel " << x << "," << y << " is not opaque";
            } else if (inside(overlay_layer, x, y)) {
                (a > 0 ? overlay_drawn : overlay_clear)++;
            } else {
                EXPECT_EQ(a, 0) << "pixel " << x << "," << y << " lies outside every box but is drawn";
            }
        }
    EXPECT_GT(overlay_drawn, 0) << "the overlay layer is empty";
    EXPECT_GT(overlay_clear, 0) << "the overlay layer covers every face";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SkinImage, ::testing::Range(1, 7));

TEST(SkinImages, AreSixDifferentSkins) {
    std::vector<std::vector<std::uint8_t>> pixels;
    for (int n = 1; n <= 6; ++n) {
        Surface skin = load_skin(n);
        ASSERT_TRUE(skin) << IMG_GetError();
        const auto* p = static_cast<const std::uint8_t*>(skin->pixels);
        std::vector<std::uint8_t> rows;
        for (int y = 0; y < 64; ++y) rows.insert(rows.end(), p + y * skin->pitch, p + y * skin->pitch + 64 * 4);
        for (std::size_t k = 0; k < pixels.size(); ++k)
            EXPECT_NE(rows, pixels[k]) << "skin " << n << " repeats skin " << k + 1;
        pixels.push_back(std::move(rows));
    }
}

}  // namespace
