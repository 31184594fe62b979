/*
 * Paints sample pictures for the mods out of 16x16 block textures and pixel-art items.
 * make_screenshot picks one of three scenes by mod number; make_large_picture cuts such a scene to
 * a rounded card or, for mod 4, returns the skin collage; make_tall_picture builds a landscape
 * column by column. The scenes fill a grid through draw_block, which asks block_texture for a
 * fresh texture and enlarges it by a whole factor, then lay items, glows and shapes on top.
 * Variety comes from noise with fixed seeds, so block patterns come out the same on every run.
 */
#include "tools/imagegen/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/imagegen/Skins.h"
#include "tools/packicon/ItemArt.h"

namespace imagegen {

namespace {

// Each kind needs its case in block_texture: the switch has no default, so a kind without one
// would come out as a clear texture.
enum class Block {
    Grass,
    Dirt,
    Stone,
    Deepslate,
    Planks,
    Log,
    Leaves,
    Netherrack,
    NetherGold,
    Quartz,
    Debris,
    Diamond,
    Gold,
    Iron,
    Coal,
    Redstone,
    EndStone,
    Frame,
    FrameEye,
    Obsidian,
    Portal,
    Lava,
    Bedrock,
    Glass,
};

// A 16x16 texture: a base colour with speckles, plus the block's own marks.
Canvas block_texture(Block kind, int seed) {
    Canvas t(16, 16);
    // Writes all 256 texels, so it has to run before a block's marks. Noise of 0..1 becomes a
    // shade of -amount to +amount: 0.12 gives at most 12% darker or lighter.
    auto speckle = [&](Rgba base, float amount, int s) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) t.set(x, y, shade(base, (noise(x, y, seed * 31 + s) - 0.5f) * 2 * amount));
    };
    // Clusters of ore: small blobs of 2x2 with a lighter pixel.
    auto ore = [&](Rgba colour, int s, float density) {
        // Tries 25 places three texels apart; a density of 0.4 fills about ten of them. A shift of
        // 0 or 1 plus the blob's second texel reaches at most 13 + 1 + 1 = 15, so blobs stay
        // inside the texture and do not overlap.
        for (int y = 1; y < 15; y += 3)
            for (int x = 1; x < 15; x += 3)
                if (noise(x, y, seed * 17 + s) < density) {
                    const int ox = x + int(noise(x, y, s + 1) * 2), oy = y + int(noise(x, y, s + 2) * 2);
                    t.set(ox, oy, colour);
                    t.set(ox + 1, oy, shade(colour, -0.2f));
                    t.set(ox, oy + 1, shade(colour, -0.3f));
                    t.set(ox + 1, oy + 1, shade(colour, 0.35f));
                }
    };
    switch (kind) {
        case Block::Grass:
            speckle(hex(0x8A5A3A), 0.12f, 1);
            for (int x = 0; x < 16; ++x) {
                const int depth = 3 + int(noise(x, 0, seed + 5) * 3);
                for (int y = 0; y < depth; ++y) t.set(x, y, shade(hex(0x5FA83A), (noise(x, y, seed) - 0.5f) * 0.3f));
            }
            break;
        case Block::Dirt:
            speckle(hex(0x8A5A3A), 0.14f, 2);
            break;
        case Block::Stone:
            speckle(hex(0x808080), 0.12f, 3);
            break;
        case Block::Deepslate:
            speckle(hex(0x4B4B52), 0.1f, 4);
            for (int y = 3; y < 16; y += 5)
                for (int x = 0; x < 16; ++x) t.set(x, y, shade(t.get(x, y), -0.15f));
            break;
        case Block::Planks:
            speckle(hex(0xA8814E), 0.06f, 5);
            for (int x = 0; x < 16; ++x) {
                t.set(x, 3, hex(0x6E5030));
                t.set(x, 7, hex(0x6E5030));
                t.set(x, 11, hex(0x6E5030));
                t.set(x, 15, hex(0x6E5030));
            }
            // One dark texel per board, moved four columns each board: seed 0 puts them at columns
            // 0, 4, 8 and 12.
            for (int y : {0, 4, 8, 12}) t.set((y * 5 + seed) % 16, y + 1, hex(0x6E5030));
            break;
        case Block::Log:
            speckle(hex(0x6B4A2B), 0.1f, 6);
            for (int x = 1; x < 16; x += 4)
                for (int y = 0; y < 16; ++y)
                    if (noise(x, y, seed) > 0.3f) t.set(x, y, hex(0x4A321C));
            break;
        case Block::Leaves:
            speckle(hex(0x3F8A2C), 0.2f, 7);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (noise(x, y, seed + 70) > 0.82f) t.set(x, y, hex(0x2A5E1E));
            break;
        case Block::Netherrack:
            speckle(hex(0x6E2626), 0.18f, 8);
            break;
        case Block::NetherGold:
            // Same base, amount and number as plain netherrack, so with an equal seed the rock
            // around the ore matches it texel for texel, as in the two halves of ores_scene. The
            // stone ores repeat Stone's values for the same result.
            speckle(hex(0x6E2626), 0.18f, 8);
            ore(hex(0xF2C94C), 9, 0.45f);
            break;
        case Block::Quartz:
            speckle(hex(0x6E2626), 0.18f, 8);
            ore(hex(0xE9E2D6), 10, 0.45f);
            break;
        case Block::Debris:
            speckle(hex(0x5E4036), 0.16f, 11);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if ((x + y) % 5 == 0 && noise(x, y, seed) > 0.3f) t.set(x, y, hex(0x8A6A5A));
            ore(hex(0xC4A494), 12, 0.2f);
            break;
        case Block::Diamond:
            speckle(hex(0x808080), 0.12f, 3);
            ore(hex(0x5DECF5), 13, 0.4f);
            break;
        case Block::Gold:
            speckle(hex(0x808080), 0.12f, 3);
            ore(hex(0xF7D14A), 14, 0.4f);
            break;
        case Block::Iron:
            speckle(hex(0x808080), 0.12f, 3);
            ore(hex(0xD8AF93), 15, 0.4f);
            break;
        case Block::Coal:
            speckle(hex(0x808080), 0.12f, 3);
            ore(hex(0x2A2A2A), 17, 0.45f);
            break;
        case Block::Redstone:
            speckle(hex(0x4B4B52), 0.1f, 4);
            ore(hex(0xE0332B), 16, 0.45f);
            break;
        case Block::EndStone:
            speckle(hex(0xDDDFA5), 0.08f, 17);
            break;
        case Block::Frame:
        case Block::FrameEye:
            speckle(hex(0xC9D3A0), 0.06f, 18);
            for (int i = 0; i < 16; ++i) {
                t.set(i, 0, hex(0x3D6B5C));
                t.set(i, 15, hex(0x3D6B5C));
                t.set(0, i, hex(0x3D6B5C));
                t.set(15, i, hex(0x3D6B5C));
            }
            for (int y = 4; y < 12; ++y)
                for (int x = 4; x < 12; ++x) t.set(x, y, hex(0x2E5247));
            if (kind == Block::FrameEye)
                for (int y = 5; y < 11; ++y)
                    for (int x = 5; x < 11; ++x) {
                        // Measured from the texture's centre, between texels 7 and 8: the four
                        // middle texels lie 0.7 away and make the dark pupil, those under 2.6 the
                        // ring, and the rest of the 6x6 square the dark rim.
                        const float d = std::hypot(x - 7.5f, y - 7.5f);
                        t.set(x, y, d < 1.3f ? hex(0x0B1A14) : d < 2.6f ? hex(0x3FBF8F) : hex(0x1F6B52));
                    }
            break;
        case Block::Obsidian:
            speckle(hex(0x1B1028), 0.15f, 19);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (noise(x, y, seed + 90) > 0.9f) t.set(x, y, hex(0x4A2E6B));
            break;
        case Block::Portal:
            t = Canvas(16, 16, hex(0x06070F));
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Cut from the top down: about 7% of texels are brightest, 7% medium, 6%
                    // violet, and the others keep the near-black fill.
                    const float n = noise(x, y, seed + 200);
                    if (n > 0.93f)
                        t.set(x, y, hex(0xB8F5E8));
                    else if (n > 0.86f)
                        t.set(x, y, hex(0x3E7C8F));
                    else if (n > 0.8f)
                        t.set(x, y, hex(0x2A1F4A));
                }
            break;
        case Block::Lava:
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const float w = std::sin((x + seed) * 0.7f + y * 0.4f) * 0.5f + 0.5f;
                    t.set(x, y, mix(hex(0xD9480F), hex(0xFFB02E), w * 0.8f + noise(x, y, seed) * 0.2f));
                }
            break;
        case Block::Bedrock:
            speckle(hex(0x555555), 0.4f, 21);
            break;
        case Block::Glass:
            for (int i = 0; i < 16; ++i) {
                t.set(i, 0, hex(0xDDF3F7));
                t.set(i, 15, hex(0xDDF3F7));
                t.set(0, i, hex(0xDDF3F7));
                t.set(15, i, hex(0xDDF3F7));
            }
            for (int i = 3; i < 7; ++i) t.set(i, 9 - i, hex(0xFFFFFF, 0.8f));
            break;
    }
    return t;
}

void draw_block(Canvas& c, Block kind, int x, int y, int size, int seed) {
    Canvas t = block_texture(kind, seed);
    // Light on the top and left edges, shadow on the others, so each block reads as a cube.
    if (kind != Block::Portal && kind != Block::Lava && kind != Block::Glass)
        for (int i = 0; i < 16; ++i) {
            // Each line reads back what was just set, so the top left corner is lightened twice
            // and the bottom right one darkened twice.
            t.set(i, 0, shade(t.get(i, 0), 0.1f));
            t.set(0, i, shade(t.get(0, i), 0.1f));
            t.set(i, 15, shade(t.get(i, 15), -0.2f));
            t.set(15, i, shade(t.get(15, i), -0.2f));
        }
    // Whole-number scaling: size should be a multiple of 16 to fill its cell, as 96 gives 6. A
    // size of 60 gives 3 and draws 48 pixels; below 16 the texture still draws at 16.
    const int scale = std::max(1, size / 16);
    c.draw(t, x, y, scale);
}

// Item art as text: one character per pixel, '.' empty.
Canvas sprite(const std::vector<std::string>& rows, const std::map<char, Rgba>& palette) {
    // The first row sets the width, so the rows must be equally long. at() throws
    // std::out_of_range for an empty list here and for a character the palette lacks below.
    Canvas s(int(rows.at(0).size()), int(rows.size()));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const char ch = rows[y][x];
            if (ch != '.') s.set(x, y, palette.at(ch));
        }
    return s;
}

// An upper-case letter is the darker tone of its lower-case one; k and L stand alone. Built once,
// on the first call.
const std::map<char, Rgba>& item_palette() {
    static const std::map<char, Rgba> p = {
        {'k', hex(0x1B1B1B)}, {'w', hex(0x8B5E34)}, {'W', hex(0x5C3B1E)}, {'d', hex(0x5DECF5)},
        {'D', hex(0x2BB0C0)}, {'L', hex(0xD8FFFF)}, {'i', hex(0xD9D9D9)}, {'I', hex(0x8E8E8E)},
        {'g', hex(0xF7D14A)}, {'G', hex(0xB8901E)}, {'r', hex(0xE0332B)}, {'R', hex(0x8E1B16)},
        {'p', hex(0xB36BFF)}, {'P', hex(0x6A2FB0)}, {'e', hex(0x3FBF8F)}, {'E', hex(0x1F6B52)},
    };
    return p;
}

// An item the packs add, from the same pixel art as its texture in the pack.
Canvas pack_item(const char* name) {
    // An unknown name throws rather than leaving an empty item in the picture.
    const packart::ItemArt* art = packart::item_art(name);
    if (!art) throw std::invalid_argument(std::string("no item art \"") + name + "\"");
    // Texels for which colour() gives nothing stay clear, which shadowed_item reads as open space.
    Canvas s(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (auto rgb = art->colour(art->rows[y][x])) s.set(x, y, hex(*rgb));
    return s;
}

Canvas eye_of_ender() {
    return sprite(
        {
            "................",
            "................",
            ".....kkkkkk.....",
            "....keeeeeEk....",
            "...keeLLeeeEk...",
            "..keeLeeeeeEEk..",
            "..keeekkkkeEEk..",
            "..keeekkkkeEEk..",
            "..keeeeeeeeEEk..",
            "...keeeeeeEEk...",
            "....kEEEEEEk....",
            ".....kkkkkk.....",
            "................",
            "................",
            "................",
            "................",
        },
        item_palette());
}

void sky(Canvas& c, Rgba top, Rgba bottom) { c.vertical_gradient(top, bottom); }

void clouds(Canvas& c, int seed, int block) {
    for (int k = 0; k < 5; ++k) {
        // Clouds keep to the upper part: cy is at most 0.3 of the height plus half a block. The
        // upper slab reaches block / 3 above cy, less than the half block added, so it is not cut
        // off at the top.
        const int cx = int(noise(k, 1, seed) * c.width()), cy = int(noise(k, 2, seed) * c.height() * 0.3f) + block / 2;
        const int w = block * (3 + int(noise(k, 3, seed) * 4));
        c.fill_rect(cx, cy, w, block / 2, hex(0xFFFFFF, 0.85f));
        // Half a block in from either end and ending exactly at cy, so the two translucent slabs
        // meet without a denser overlap.
        c.fill_rect(cx + block / 2, cy - block / 3, w - block, block / 3, hex(0xFFFFFF, 0.85f));
    }
}

void stars(Canvas& c, int seed, float density) {
    // Stepping by 3 leaves room for the cross arms below: each reaches one pixel out, so
    // neighbouring stars cannot overlap. Density is the share of these grid points, not of all
    // pixels.
    for (int y = 0; y < c.height(); y += 3)
        for (int x = 0; x < c.width(); x += 3)
            if (noise(x, y, seed) < density) {
                const float b = noise(x, y, seed + 1);
                c.blend(x, y, hex(0xFFFFFF, 0.4f + 0.6f * b));
                if (b > 0.9f) {
                    c.blend(x + 1, y, hex(0xFFFFFF, 0.5f));
                    c.blend(x - 1, y, hex(0xFFFFFF, 0.5f));
                    c.blend(x, y + 1, hex(0xFFFFFF, 0.5f));
                    c.blend(x, y - 1, hex(0xFFFFFF, 0.5f));
                }
            }
}

void tree(Canvas& c, int col, int surface_row, int block) {
    // The trunk fills the three rows above the ground and the leaves the three above that, the top
    // row without its two ends. With surface_row 5 the highest leaves are at row -1, and the
    // canvas drops them.
    for (int k = 1; k <= 3; ++k) draw_block(c, Block::Log, col * block, (surface_row - k) * block, block, k);
    for (int dy = -6; dy <= -4; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (!(dy == -6 && std::abs(dx) == 2))
                draw_block(c, Block::Leaves, (col + dx) * block, (surface_row + dy) * block, block, dx * 3 + dy);
}

// The item with a soft drop shadow one texel down and right. The shadow falls only on what lies
// outside the item's outline: the open space inside a pickaxe's or a hook's head stays clear.
void shadowed_item(Canvas& c, const Canvas& item, int x, int y, int scale) {
    // One texel larger each way, for the shadow's offset. The extra column and row are empty, so
    // the flood can run round an item that touches the right or bottom edge.
    const int w = item.width() + 1, h = item.height() + 1;
    // Flood the transparent texels reachable from the border; the rest are holes or the item.
    std::vector<char> outside(std::size_t(w) * h, 0);
    std::vector<std::pair<int, int>> stack;
    auto empty = [&](int i, int j) { return i >= item.width() || j >= item.height() || item.get(i, j).a == 0; };
    for (int i = 0; i < w; ++i) stack.insert(stack.end(), {{i, 0}, {i, h - 1}});
    for (int j = 0; j < h; ++j) stack.insert(stack.end(), {{0, j}, {w - 1, j}});
    while (!stack.empty()) {
        auto [i, j] = stack.back();
        stack.pop_back();
        // Bounds are tested first because the lookups after them index with i and j. Steps go up,
        // down, left and right only, so a gap open just at a diagonal counts as closed.
        if (i < 0 || j < 0 || i >= w || j >= h || outside[std::size_t(j) * w + i] || !empty(i, j)) continue;
        outside[std::size_t(j) * w + i] = 1;
        stack.insert(stack.end(), {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}});
    }
    Canvas shadow(w, h);
    // Starts at 1 because texel (i, j) takes its shadow from (i - 1, j - 1): an item texel at (4,
    // 4) darkens (5, 5) if the flood reached it. Flooded texels are empty, so no shadow lies under
    // the item.
    for (int j = 1; j < h; ++j)
        for (int i = 1; i < w; ++i)
            if (!empty(i - 1, j - 1) && outside[std::size_t(j) * w + i]) shadow.set(i, j, hex(0x000000, 0.35f));
    c.draw(shadow, x, y, scale);
    c.draw(item, x, y, scale);
}

Canvas tools_scene(int w, int h, int variant) {
    Canvas c(w, h);
    // Rounded down to a multiple of 16 so draw_block fills each cell exactly: h = 720 gives 80. At
    // least 16, for small pictures.
    const int block = std::max(16, (h / 9) / 16 * 16);
    if (variant == 0) {
        // A stone wall with the 3x3 square the hammer has just mined out of it.
        const int cols = w / block + 1, rows = h / block + 1;
        // The extra column and row above cover the remainder of the division. For 1280x720 there
        // are 17 columns and 10 rows, so the hole takes columns 7 to 9 and rows 4 to 6.
        const int hole_i = cols / 2 - 1, hole_j = rows / 2 - 1;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const bool hole = i >= hole_i && i < hole_i + 3 && j >= hole_j && j < hole_j + 3;
                Block b = noise(i, j, 5) > 0.93f ? Block::Iron : Block::Stone;
                draw_block(c, hole ? Block::Stone : b, i * block, j * block, block, 3);
                if (hole) c.fill_rect(i * block, j * block, block, block, hex(0x000000, 0.55f));
            }
        // The wall's edge casts a shadow into the hole from the top left.
        const int depth = block / 4;
        c.fill_rect(hole_i * block, hole_j * block, 3 * block, depth, hex(0x000000, 0.35f));
        // Starts below the first strip, so the corner is not darkened twice.
        c.fill_rect(hole_i * block, hole_j * block + depth, depth, 3 * block - depth, hex(0x000000, 0.35f));
        // The hammer, two blocks tall, just right of the hole (and inside the picture).
        const int scale = std::max(1, block / 8);
        // Half the item is 8 texels; the ninth leaves room for its shadow. At 1280x720 the scale
        // is 10 and cx about 928, well under the limit of 1190.
        const float cx = std::min((hole_i + 4.6f) * block, w - 9.0f * scale), cy = (hole_j + 1.5f) * block;
        c.glow(cx, cy, 10.0f * scale, hex(0xFFFFFF, 0.45f));
        shadowed_item(c, pack_item("hammer"), int(cx) - 8 * scale, int(cy) - 8 * scale, scale);
    } else {
        // A workshop wall of planks with the pack's three tools on display.
        for (int y = 0; y < h; y += block)
            for (int x = 0; x < w; x += block) draw_block(c, Block::Planks, x, y, block, x / block + y / block * 3);
        // Gives each tool 24 texels of room: 16 for the item, 20 for its panel, the rest as a gap.
        // 1280x720 gives 426 / 24 = 17.
        const int scale = std::max(1, std::min(w / 3, h) / 24);
        const Canvas items[3] = {pack_item("hammer"), pack_item("excavator"), pack_item("lumber_axe")};
        for (int k = 0; k < 3; ++k) {
            const float cx = w * (k + 0.5f) / 3, cy = h * 0.5f;
            const float half = 10.0f * scale;
            c.fill_shape(
                cx - half - 4, cy - half - 4, cx + half + 4, cy + half + 4,
                [=](float px, float py) { return sdf::rounded_box(px, py, cx, cy, half, half, half * 0.2f); },
                hex(0x3B2A1A, 0.85f));
            c.fill_shape(
                cx - half, cy - half, cx + half, cy + half,
                [=](float px, float py) {
                    return sdf::rounded_box(px, py, cx, cy, half - scale, half - scale, half * 0.15f);
                },
                hex(0x7A5A38));
            shadowed_item(c, items[k], int(cx) - 8 * scale, int(cy) - 8 * scale, scale);
        }
    }
    return c;
}

// A magnifying lens over one block, for the ores that look like the rock around them.
void lens(Canvas& c, float cx, float cy, float r) {
    c.fill_shape(
        cx - r * 2.2f, cy - r * 2.2f, cx + r * 2.2f, cy + r * 2.2f,
        [=](float px, float py) {
            // The absolute distance turns the disc's edge into a band from 0.9 r to 1.1 r. The
            // handle starts 1.13 r from the centre, and its round end overlaps the band; min joins
            // the two into one shape.
            const float ring = std::abs(sdf::circle(px, py, cx, cy, r)) - r * 0.1f;
            const float handle =
                sdf::segment(px, py, cx + r * 0.8f, cy + r * 0.8f, cx + r * 1.9f, cy + r * 1.9f, r * 0.16f);
            return std::min(ring, handle);
        },
        hex(0x2B2B2B));
    c.fill_shape(
        cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return sdf::circle(px, py, cx, cy, r * 0.9f); },
        hex(0xFFFFFF, 0.18f));
}

// The same wall twice: on the left as the game draws it, on the right with the pack, where the
// ores wear the picture of the rock around them.
Canvas ores_scene(int w, int h, int variant) {
    Canvas c(w, h);
    const int block = std::max(16, (h / 7) / 16 * 16);
    const int cols = w / block + 1, rows = h / block + 1;
    const Block rock = variant == 0 ? Block::Netherrack : Block::Stone;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // The right half mirrors the left one block for block.
            const int mi = i < cols / 2 ? i : i - cols / 2;
            const float n = noise(mi, j, 40 + variant);
            Block b = rock;
            // Highest cut first, each taking from what is left: about 16% gold, 14% quartz, 6%
            // debris and 64% bare rock. The stone wall takes 12% diamond, 8% gold, 10% iron and
            // 12% coal the same way.
            if (variant == 0)
                b = n > 0.84f ? Block::NetherGold : n > 0.7f ? Block::Quartz : n > 0.64f ? Block::Debris : rock;
            else
                b = n > 0.88f   ? Block::Diamond
                    : n > 0.8f  ? Block::Gold
                    : n > 0.7f  ? Block::Iron
                    : n > 0.58f ? Block::Coal
                                : rock;
            // One texture for every block of a kind, as the game draws them.
            draw_block(c, i < cols / 2 ? b : rock, i * block, j * block, block, 3);
        }
    if (variant == 0) c.glow(w * 0.5f, float(h), h * 0.6f, hex(0xFF7A1A, 0.3f));
    // The x at which column cols / 2 starts, where the loop above switches to plain rock; 1280x720
    // gives a block of 96, 14 columns and a split at 672.
    const float split = float(cols / 2 * block);
    c.fill_rect(int(split) - 3, 0, 6, h, hex(0xFFFFFF, 0.9f));
    lens(c, split + block * 2.5f, h * 0.45f, block * 0.95f);
    return c;
}

Canvas portal_scene(int w, int h, int variant) {
    Canvas c(w, h);
    if (variant == 0) {
        // From above: a ring of twelve frame blocks, every one with its eye, around the portal.
        const int block = std::max(16, std::min(w, h) / 7 / 16 * 16);
        const int cols = w / block + 1, rows = h / block + 1;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) draw_block(c, Block::EndStone, i * block, j * block, block, i * 3 + j * 7);
        const int left = (w - 5 * block) / 2, top = (h - 5 * block) / 2;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                // Of the 25 places the four corners are left as floor, the other 16 - 4 = 12 on
                // the rim are frames and the inner 3x3 is portal.
                const bool corner = (i == 0 || i == 4) && (j == 0 || j == 4);
                const bool ring = i == 0 || i == 4 || j == 0 || j == 4;
                if (corner) continue;
                draw_block(c, ring ? Block::FrameEye : Block::Portal, left + i * block, top + j * block, block,
                           i * 5 + j);
            }
        c.glow(w / 2.0f, h / 2.0f, block * 2.2f, hex(0x7CF5D8, 0.35f));
    } else {
        // The recipe on a crafting grid: five end stone, an Eye of Ender and three obsidian make
        // four frames.
        c.vertical_gradient(hex(0x2B2340), hex(0x16112A));
        // The layout is about seven cells wide: three of grid, the arrow up to 4.4 and the frames
        // from 4.8 to 6.8. At no more than w / 8 a cell it fits, and grid_x starts 3.5 cells left
        // of the middle.
        const int cell = std::max(16, std::min(w / 8, h / 4) / 16 * 16);
        const int grid_x = w / 2 - cell * 7 / 2, grid_y = (h - 3 * cell) / 2;
        c.fill_rect(grid_x - cell / 8, grid_y - cell / 8, 3 * cell + cell / 4, 3 * cell + cell / 4, hex(0x8B8B8B));
        const char* rows[3] = {"SSS", "SES", "OOO"};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int x = grid_x + i * cell, y = grid_y + j * cell;
                c.fill_rect(x + 2, y + 2, cell - 4, cell - 4, hex(0x5A5A5A));
                // For a cell of 64 the inset is 8 and size 48, an exact scale of 3.
                const int inset = cell / 8, size = cell - 2 * inset;
                if (rows[j][i] == 'S') draw_block(c, Block::EndStone, x + inset, y + inset, size, i + j * 3);
                if (rows[j][i] == 'O') draw_block(c, Block::Obsidian, x + inset, y + inset, size, i);
                if (rows[j][i] == 'E') c.draw(eye_of_ender(), x + inset, y + inset, std::max(1, size / 16));
            }
        // The arrow, then the four frames the craft gives.
        const float ay = grid_y + 1.5f * cell, ax0 = grid_x + 3.4f * cell, ax1 = grid_x + 4.4f * cell;
        c.fill_shape(
            ax0, ay - cell * 0.4f, ax1 + 1, ay + cell * 0.4f,
            [=](float px, float py) {
                // The shaft ends inside the head, so their union has no seam. The box starts at
                // ax0, which cuts off the shaft's round cap and leaves a square tail.
                return std::min(sdf::segment(px, py, ax0, ay, ax1 - cell * 0.3f, ay, cell * 0.1f),
                                sdf::triangle(px, py, ax1 - cell * 0.35f, ay - cell * 0.3f, ax1, ay, ax1 - cell * 0.35f,
                                              ay + cell * 0.3f));
            },
            hex(0xE8E8E8));
        // Half a cell down centres the two rows of frames on the grid's three.
        const int rx = grid_x + int(4.8f * cell), ry = grid_y + cell / 2;
        for (int k = 0; k < 4; ++k) draw_block(c, Block::Frame, rx + (k % 2) * cell, ry + (k / 2) * cell, cell, k);
    }
    return c;
}

}  // namespace

// A `which` of 0 gives a scene's first view and any other number its second. Mod 4 throws here;
// make_large_picture handles it before calling.
Canvas make_screenshot(int mod, int which, int width, int height) {
    switch (mod) {
        case 1:
            return tools_scene(width, height, which);
        case 2:
            return ores_scene(width, height, which);
        case 3:
            return portal_scene(width, height, which);
    }
    throw std::invalid_argument("screenshots exist for mods 1 to 3");
}

Canvas make_large_picture(int mod, int size) {
    if (mod == 4) return make_skin_collage(size);
    // Mod 2 uses its stone wall, variant 1; mods 1 and 3 use variant 0.
    Canvas picture = make_screenshot(mod, mod == 2 ? 1 : 0, size, size);
    // A rounded frame, as the pictures are shown as cards.
    const float r = size * 0.06f;
    Canvas framed(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = sdf::rounded_box(x + 0.5f, y + 0.5f, size / 2.0f, size / 2.0f, size / 2.0f, size / 2.0f, r);
            // A pixel along a straight edge has its centre 0.5 inside, so d = -0.5 and coverage is
            // 1; only the corners fade.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            Rgba p = picture.get(x, y);
            p.a *= coverage;
            framed.set(x, y, p);
        }
    return framed;
}

Canvas make_skin_collage(int size) {
    Canvas c(size, size);
    c.vertical_gradient(hex(0x2F3A8F), hex(0x7B3FA0));
    stars(c, 21, 0.01f);
    // Two rows of three cards: k = 4 is column 1, row 1, and shows skin 5.
    for (int k = 0; k < 6; ++k) {
        const int col = k % 3, row = k / 3;
        const int cell_w = size / 3, cell_h = size / 2;
        const float cx = col * cell_w + cell_w / 2.0f, cy = row * cell_h + cell_h / 2.0f;
        c.fill_shape(
            cx - cell_w / 2.0f, cy - cell_h / 2.0f, cx + cell_w / 2.0f, cy + cell_h / 2.0f,
            [=](float px, float py) {
                return sdf::rounded_box(px, py, cx, cy, cell_w * 0.44f, cell_h * 0.45f, cell_w * 0.08f);
            },
            hex(0xFFFFFF, 0.14f));
        const Canvas preview = make_skin_preview(make_skin(k + 1), cell_w, cell_h * 9 / 10);
        c.draw(preview, int(cx) - preview.width() / 2, int(cy) - preview.height() / 2);
    }
    return c;
}

Canvas make_tall_picture(int width, int height) {
    Canvas c(width, height);
    const int block = std::max(16, width / 10 / 16 * 16);
    const int cols = width / block + 1, rows = height / block + 1;
    Canvas top(width, block * 6);
    sky(top, hex(0x5FA8EE), hex(0xCDE9FF));
    clouds(top, 2, block);
    c.draw(top, 0, 0);
    for (int i = 0; i < cols; ++i) {
        // The rounded wave gives -1, 0 or 1, so the ground starts at row 5, 6 or 7.
        const int surface = 6 + int(std::round(std::sin(i * 0.8f) * 0.6f));
        for (int j = surface; j < rows; ++j) {
            const float depth = float(j) / rows, n = noise(i, j, 77);
            Block b = j == surface ? Block::Grass : j < surface + 3 ? Block::Dirt : Block::Stone;
            if (b == Block::Stone) {
                // The rules overlap and their order decides: n above 0.9 gives iron or redstone,
                // gold then takes 0.86 to 0.9 below 40% depth, and diamond is left 0.83 to 0.86 in
                // the deepest 30%.
                if (depth > 0.55f) b = Block::Deepslate;
                if (n > 0.9f)
                    b = depth > 0.55f ? Block::Redstone : Block::Iron;
                else if (n > 0.86f && depth > 0.4f)
                    b = Block::Gold;
                else if (n > 0.83f && depth > 0.7f)
                    b = Block::Diamond;
                // Dividing i by 3 and j by 2 gives six neighbouring blocks one noise value, so
                // lava comes in pools, replacing an ore picked above.
                if (depth > 0.82f && noise(i / 3, j / 2, 5) > 0.75f) b = Block::Lava;
            }
            // Comes last, so the bottom two rows are bedrock even where lava was chosen.
            if (j >= rows - 2) b = Block::Bedrock;
            draw_block(c, b, i * block, j * block, block, i * 13 + j);
        }
        // A tree can be drawn before the columns to its right: its leaves end four rows above the
        // ground, at row 3 or higher, and no column's ground starts above row 5.
        if (i == 2 || i == cols - 3) tree(c, i, surface, block);
    }
    return c;
}

}  // namespace imagegen
