/*
 * Paints six character skins as 64x64 textures and draws a front and back view of a finished skin.
 * A skin number selects a pair of colour functions, one for the base layer and one for the
 * overlay; paint_layer walks the faces of a layer, describes each texel as a Spot and stores the
 * colour the function returns. The designs write no pixels themselves and take position and noise
 * coordinates from the Spot. The preview goes the other way, reading faces back out of the texture
 * and enlarging them, so it needs a skin that is already painted.
 */
#include "tools/imagegen/Skins.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace imagegen {

namespace {

// Where a pixel lies: its part and face, its place in the face (x from the viewer's left, y
// from the top) and the face's size.
struct Spot {
    Part part;
    Face face;
    // x runs from 0 to w - 1 and y from 0 to h - 1. On top and bottom faces y counts depth rows, 0
    // to 7 on the head and 0 to 3 on the other parts, so a test such as s.y >= 9 can match upright
    // faces only.
    int x, y, w, h;
    // The face's corner plus x and y: texel (2, 3) of the base head front, which starts at (8, 8),
    // has tx = 10 and ty = 11. The same x and y on another face give other noise coordinates.
    int tx, ty;  // texture pixel, for noise

    bool side() const { return face == Face::Right || face == Face::Left; }
    bool limb() const { return part != Part::Head && part != Part::Body; }
    bool arm() const { return part == Part::RightArm || part == Part::LeftArm; }
    bool leg() const { return part == Part::RightLeg || part == Part::LeftLeg; }
};

// Both functions are asked once per texel of their own layer. The alpha of a base colour is
// overwritten in make_skin, while an overlay colour is stored as returned, so it may be partly
// transparent.
struct Design {
    std::function<Rgba(const Spot&)> base;
    std::function<Rgba(const Spot&)> overlay;  // alpha 0 where the layer is empty
};

constexpr Rgba none{};

// A little texture on every surface, so flat colours read as cloth, metal or stone.
Rgba grain(Rgba c, const Spot& s, float amount = 0.06f, int seed = 1) {
    // Noise of 0.5 leaves the colour as it is; 0 gives a shade of -amount and 1 gives +amount.
    return shade(c, (noise(s.tx, s.ty, seed) - 0.5f) * 2 * amount);
}

// Top and bottom faces a touch lighter and darker, for depth in flat views too.
Rgba lit(Rgba c, const Spot& s) {
    if (s.face == Face::Top) return shade(c, 0.08f);
    if (s.face == Face::Bottom) return shade(c, -0.18f);
    if (s.face == Face::Back) return shade(c, -0.05f);
    return c;
}

// Common face: two eyes on row 4 (whites outside, iris inside), a mouth on row 6.
Rgba face_pixel(const Spot& s, Rgba skin, Rgba iris, Rgba mouth) {
    // The columns assume a face 8 texels wide and are mirrored about its middle: x and 7 - x get
    // the same colour, as with 1 and 6 here.
    if (s.y == 4 && (s.x == 1 || s.x == 6)) return hex(0xF4F4F4);
    if (s.y == 4 && (s.x == 2 || s.x == 5)) return iris;
    if (s.y == 3 && ((s.x >= 1 && s.x <= 2) || (s.x >= 5 && s.x <= 6))) return shade(skin, -0.25f);  // brows
    if (s.y == 6 && s.x >= 3 && s.x <= 4) return mouth;
    if (s.y == 5 && s.x >= 3 && s.x <= 4) return shade(skin, -0.12f);  // nose shadow
    return skin;
}

// 1: a miner in a high-visibility jacket with a hard hat and a head lamp.
Design miner() {
    const Rgba skin = hex(0xC98E68), hair = hex(0x4A2F1E), jacket = hex(0xE8731C), stripe = hex(0xDCDCD2),
               jeans = hex(0x2D4B7A), boot = hex(0x5B3A1E), glove = hex(0x3B3B3B);
    Design d;
    // Captures by value, because the function object outlives this call; references to the local
    // colours would dangle once the Design is returned. The other designs do the same.
    d.base = [=](const Spot& s) -> Rgba {
        switch (s.part) {
            case Part::Head:
                // Must come before the hair test below, whose s.y < 3 would otherwise turn the top
                // three rows of the face into hair.
                if (s.face == Face::Front) return grain(face_pixel(s, skin, hex(0x3A6FB5), hex(0x8A4B3A)), s, 0.03f);
                if (s.face == Face::Top || s.face == Face::Back || s.y < 3) return grain(lit(hair, s), s, 0.1f);
                if (s.face == Face::Bottom) return lit(skin, s);
                return grain(s.y == 3 && s.x == (s.face == Face::Right ? 1 : 2) ? hair : skin, s, 0.03f);
            case Part::Body: {
                if (s.face == Face::Top || s.face == Face::Bottom) return grain(lit(jacket, s), s);
                // Tested before the zip, so both reflective stripes run unbroken across the front.
                if (s.y == 5 || s.y == 9) return grain(stripe, s, 0.04f);
                if (s.face == Face::Front && (s.x == 3 || s.x == 4) && s.y < 11)
                    return grain(shade(jacket, -0.15f), s);                                            // zip
                if (s.face == Face::Front && s.y < 2 && (s.x == 2 || s.x == 5)) return hex(0x5A5A5A);  // collar
                return grain(jacket, s);
            }
            case Part::RightArm:
            case Part::LeftArm:
                if (s.face == Face::Bottom || s.y >= 9) return grain(lit(glove, s), s, 0.08f);
                if (s.y == 5) return grain(stripe, s, 0.04f);
                return grain(lit(jacket, s), s);
            case Part::RightLeg:
            case Part::LeftLeg:
                // The sole and the lowest row are darker than the boot, so this has to come before
                // the s.y >= 9 test, which also covers row 11. On the bottom face lit darkens the
                // colour once more.
                if (s.face == Face::Bottom || s.y == 11) return lit(shade(boot, -0.3f), s);
                if (s.y >= 9) return grain(boot, s, 0.08f);
                return grain(lit(jeans, s), s, 0.1f);
        }
        // Each part returns inside the switch; this gives the lambda a value on the path after it.
        return skin;
    };
    d.overlay = [=](const Spot& s) -> Rgba {
        const Rgba hat = hex(0xF2C230);
        if (s.part == Part::Head) {
            if (s.face == Face::Top) return grain(shade(hat, 0.1f), s, 0.05f);
            if (s.face == Face::Bottom) return none;
            // The lamp and its grey mount at columns 2 and 5 sit in row 1, so they must be tested
            // before the s.y < 2 rule that fills the rows with hat colour.
            if (s.face == Face::Front && s.y == 1 && s.x >= 3 && s.x <= 4) return hex(0xFFF6B0);  // lamp
            if (s.face == Face::Front && s.y == 1 && (s.x == 2 || s.x == 5)) return hex(0x7A7A7A);
            if (s.y == 2) return grain(shade(hat, -0.2f), s, 0.04f);  // brim
            if (s.y < 2) return grain(hat, s, 0.05f);
            // Rows 3 to 7 stay empty, so the eyes, nose and mouth of the base layer show below the
            // brim.
            return none;
        }
        if (s.part == Part::Body && (s.y == 7 || s.y == 8) && s.face != Face::Top && s.face != Face::Bottom) {
            if (s.face == Face::Front && s.y == 8 && (s.x == 1 || s.x == 6)) return hex(0x8C6239);  // pouches
            return grain(hex(0x6B4423), s, 0.08f);                                                  // tool belt
        }
        if (s.part == Part::Body && s.face == Face::Front && s.y == 7 && s.x == 3) return hex(0xC9C9C9);
        return none;
    };
    return d;
}

// 2: a mage of the far lands: dark robe with violet trim, glowing eyes under a hood.
Design ender_mage() {
    const Rgba skin = hex(0x2B1F36), robe = hex(0x3A2A5C), trim = hex(0x9B62E0), glow = hex(0xE27CFF);
    Design d;
    d.base = [=](const Spot& s) -> Rgba {
        if (s.part == Part::Head) {
            if (s.face == Face::Front) {
                // Row 4 holds two eyes of two texels: the outer columns 1 and 6 take the glow
                // colour, the inner columns 2 and 5 the paler one. The || binds tighter than the
                // ?:, so both inner columns are covered.
                if (s.y == 4 && (s.x == 1 || s.x == 2 || s.x == 5 || s.x == 6))
                    return s.x == 2 || s.x == 5 ? hex(0xF9D8FF) : glow;
                return grain(skin, s, 0.08f);
            }
            return grain(lit(skin, s), s, 0.08f);
        }
        if (s.part == Part::Body) {
            // The trim comes before the sash tests, so it runs down the whole front and crosses
            // the sash at row 6.
            if (s.face == Face::Front && (s.x == 3 || s.x == 4)) return grain(trim, s, 0.05f);
            if (s.face == Face::Front && s.y == 6 && (s.x == 2 || s.x == 5)) return hex(0x1D1430);  // sash
            if (s.y == 6 && s.face != Face::Top && s.face != Face::Bottom) return grain(hex(0x1D1430), s);
            return grain(lit(robe, s), s, 0.07f);
        }
        if (s.arm()) {
            if (s.face == Face::Bottom || s.y >= 10) return grain(lit(skin, s), s, 0.06f);
            // A one-row cuff between the sleeve above and the hand, which takes rows 10 and 11.
            if (s.y == 9) return trim;
            return grain(lit(robe, s), s, 0.07f);
        }
        // Legs: the robe's lower half, a trimmed hem, dark shoes.
        if (s.face == Face::Bottom || s.y == 11) return lit(hex(0x120C1C), s);
        if (s.y == 9) return trim;
        return grain(lit(shade(robe, -0.06f), s), s, 0.07f);
    };
    d.overlay = [=](const Spot& s) -> Rgba {
        const Rgba hood = hex(0x4B3775);
        if (s.part == Part::Head) {
            if (s.face == Face::Bottom) return none;
            if (s.face == Face::Front) {
                // Row 0 and the two outer columns down to row 6 frame the face. With the shadow in
                // row 1, the opening is columns 1 to 6 from row 2 down, which leaves the eyes in
                // row 4 uncovered.
                if (s.y == 0 || ((s.x == 0 || s.x == 7) && s.y < 7)) return grain(hood, s, 0.06f);
                if (s.y == 1 && s.x >= 1 && s.x <= 6) return grain(shade(hood, -0.2f), s, 0.05f);
                return none;
            }
            return grain(lit(hood, s), s, 0.06f);
        }
        // Floating motes of light on the sleeves and the back.
        if ((s.arm() || (s.part == Part::Body && s.face == Face::Back)) && noise(s.tx, s.ty, 7) > 0.9f)
            return hex(0xE9A8FF, 0.85f);
        // The motes are tested first, so on the back they replace cape texels instead of vanishing
        // under the cape. Row 0 has no cape.
        if (s.part == Part::Body && s.face == Face::Back && s.y >= 1) return hex(0x2A1D45, 0.9f);  // cape
        return none;
    };
    return d;
}

// 3: a golem of living rock with ore veins, the camouflage of the ores it guards.
Design ore_golem() {
    const Rgba stone = hex(0x7D7D7D), dark = hex(0x5E5E5E);
    auto ore = [](const Spot& s) -> Rgba {
        // Integer division gives a 2x2 block of texels the same noise value, so ore appears in
        // lumps: tx 20 and 21 both become 10. Face corners and sizes are multiples of 4, so no
        // lump is cut by a face edge.
        const float n = noise(s.tx / 2, s.ty / 2, 11);
        // The thresholds must fall from rarest to commonest, as the first match wins. A value of
        // 0.95 is diamond, 0.90 gold and 0.85 redstone; with 0.82 tested first, all three would be
        // redstone.
        if (n > 0.93f) return hex(0x5DECF5);  // diamond
        if (n > 0.87f) return hex(0xF7D14A);  // gold
        if (n > 0.82f) return hex(0xD0312D);  // redstone
        return none;
    };
    Design d;
    d.base = [=](const Spot& s) -> Rgba {
        // Only the eyes, brow ridge and mouth return here; the rest of the face falls through to
        // the plain stone below.
        if (s.part == Part::Head && s.face == Face::Front) {
            if (s.y == 4 && (s.x == 1 || s.x == 2 || s.x == 5 || s.x == 6))
                return s.x == 2 || s.x == 5 ? hex(0xB9FBFF) : hex(0x2BC8D8);
            if (s.y == 3 && s.x >= 1 && s.x <= 6) return hex(0x4A4A4A);  // brow ridge
            if (s.y == 6 && s.x >= 2 && s.x <= 5) return hex(0x3C3C3C);
        }
        Rgba o = ore(s);
        // Alpha above 0 tells an ore from none. The head front is left out so that no lump lands
        // beside the eyes and blurs the face.
        if (o.a > 0 && !(s.part == Part::Head && s.face == Face::Front)) return o;
        const float n = noise(s.tx, s.ty, 3);
        // Noise above 0.7 gives a dark patch. Below that the stone varies smoothly around 0.35:
        // noise 0 shades by -0.105, 0.35 by 0 and 0.7 by +0.105.
        return lit(n > 0.7f ? dark : shade(stone, (n - 0.35f) * 0.3f), s);
    };
    d.overlay = [=](const Spot& s) -> Rgba {
        // Mossy growth on the crown and the shoulders, rubble at the feet.
        if (s.part == Part::Head && (s.face == Face::Top || (s.y == 0 && s.face != Face::Bottom)))
            return noise(s.tx, s.ty, 5) > 0.35f ? grain(hex(0x4F7A2E), s, 0.15f) : none;
        if (s.arm() && (s.face == Face::Top || s.y == 0)) return grain(hex(0x4F7A2E), s, 0.15f);
        // Rows 10 and 11 exist on the upright faces only. Noise of 0.4 or less leaves a gap
        // through which the base stone shows, so the rubble looks loose.
        if (s.leg() && s.y >= 10 && s.face != Face::Top && noise(s.tx, s.ty, 9) > 0.4f)
            return grain(hex(0x6A6A6A), s, 0.2f);
        return none;
    };
    return d;
}

// 4: a knight in polished plate with a blue tabard and a red plume.
Design knight() {
    const Rgba steel = hex(0xB8C0C8), joint = hex(0x7D858E), tabard = hex(0x2C4FA3), gold = hex(0xE5C25A);
    auto plate = [=](const Spot& s, Rgba c) {
        // A bright line down column 1 of front faces makes the metal look polished. It is added to
        // whatever colour the caller passes, so joints and gauntlets get it too.
        const float highlight = s.x == 1 && s.face == Face::Front ? 0.18f : 0.0f;
        return grain(lit(shade(c, highlight), s), s, 0.04f);
    };
    Design d;
    d.base = [=](const Spot& s) -> Rgba {
        switch (s.part) {
            case Part::Head:
                if (s.face == Face::Front) {
                    // One blue texel at column 2 gives the dark slit a glint.
                    if (s.y == 3 && s.x >= 1 && s.x <= 6) return s.x == 2 ? hex(0x6E7BD8) : hex(0x14141C);  // visor
                    // The parity test makes a checkerboard of holes: columns 3 and 5 in row 5,
                    // columns 2 and 4 in row 6. Texels that fail it go on to the ridge or plain
                    // plate.
                    if (s.y >= 5 && s.y <= 6 && s.x >= 2 && s.x <= 5 && (s.x + s.y) % 2 == 0)
                        return hex(0x2A2A33);                                       // grille
                    if (s.x == 3 || s.x == 4) return plate(s, shade(steel, 0.1f));  // ridge
                }
                return plate(s, steel);
            case Part::Body:
                // The tabard covers the four middle columns from row 1 down and returns in every
                // case, so the belt below is drawn only beside it and on the other faces.
                if (s.face == Face::Front && s.x >= 2 && s.x <= 5 && s.y >= 1) {
                    // The upright is two columns wide over rows 3 to 8 and the bar crosses it in
                    // row 5, across the full width of the tabard.
                    const bool cross = (s.x == 3 || s.x == 4) && s.y >= 3 && s.y <= 8;
                    const bool bar = s.y == 5 && s.x >= 2 && s.x <= 5;
                    if (cross || bar) return gold;
                    return grain(tabard, s, 0.05f);
                }
                if (s.y == 8) return grain(hex(0x5C3A1E), s);  // belt
                return plate(s, steel);
            case Part::RightArm:
            case Part::LeftArm:
                if (s.y == 4 || s.y == 8) return plate(s, joint);
                if (s.face == Face::Bottom || s.y >= 10) return plate(s, shade(steel, -0.12f));  // gauntlet
                return plate(s, steel);
            case Part::RightLeg:
            case Part::LeftLeg:
                if (s.y == 5) return plate(s, joint);  // knee
                if (s.face == Face::Bottom || s.y == 11) return plate(s, hex(0x555C63));
                return plate(s, steel);
        }
        return steel;
    };
    d.overlay = [=](const Spot& s) -> Rgba {
        const Rgba plume = hex(0xC42B2B);
        if (s.part == Part::Head) {
            // The plume uses the middle columns 3 and 4 on the front, top and back. That pair is
            // its own mirror image in an 8-texel face, so the strips meet even though the back is
            // seen from the other side.
            if (s.face == Face::Top && (s.x == 3 || s.x == 4)) return grain(plume, s, 0.1f);
            if (s.face == Face::Back && (s.x == 3 || s.x == 4) && s.y < 5) return grain(shade(plume, -0.1f), s, 0.1f);
            if (s.face == Face::Front && s.y == 0 && (s.x == 3 || s.x == 4)) return grain(plume, s, 0.1f);
            return none;
        }
        if (s.arm() && (s.face == Face::Top || s.y <= 1)) return plate(s, shade(steel, 0.12f));  // pauldrons
        if (s.part == Part::Body && s.face == Face::Back && s.y >= 1) return grain(hex(0x1F3C85, 0.95f), s);  // cloak
        return none;
    };
    return d;
}

// 5: an explorer with a brimmed hat, olive jacket and a backpack.
Design explorer() {
    const Rgba skin = hex(0xE0AC84), hair = hex(0xB5562A), jacket = hex(0x6B7F3A), shirt = hex(0xEDE6D6),
               pants = hex(0xB59B6A), boot = hex(0x4B3221);
    Design d;
    d.base = [=](const Spot& s) -> Rgba {
        switch (s.part) {
            case Part::Head:
                if (s.face == Face::Front) {
                    // The hairline: two full rows, then just the corners of row 2.
                    if (s.y < 2 || (s.y == 2 && (s.x == 0 || s.x == 7))) return grain(hair, s, 0.1f);
                    // These texels lie right under the eye whites of row 4. face_pixel would
                    // return plain skin for them, so they are tested before the call.
                    if (s.y == 5 && (s.x == 1 || s.x == 6)) return hex(0xD98C7A);  // freckles
                    return grain(face_pixel(s, skin, hex(0x3F8F4A), hex(0x9C5546)), s, 0.03f);
                }
                // Must come before the hair test: the underside of the head has rows 0 to 7, and
                // s.y < 4 would paint half of it as hair.
                if (s.face == Face::Bottom) return lit(skin, s);
                if (s.face == Face::Top || s.face == Face::Back || s.y < 4) return grain(lit(hair, s), s, 0.12f);
                return grain(skin, s, 0.03f);
            case Part::Body:
                if (s.face == Face::Front) {
                    // The open collar shows shirt in rows 0 to 2; from row 3 the same two columns
                    // become the darker front edge of the jacket.
                    if (s.x >= 3 && s.x <= 4 && s.y < 3) return shirt;
                    if (s.x == 3 || s.x == 4) return grain(shade(jacket, -0.15f), s);
                    if ((s.x == 1 || s.x == 6) && (s.y == 6 || s.y == 7))
                        return grain(shade(jacket, 0.15f), s);  // pockets
                }
                if (s.y == 10) return hex(0x3D2A18);  // belt
                return grain(lit(jacket, s), s, 0.08f);
            case Part::RightArm:
            case Part::LeftArm:
                if (s.face == Face::Bottom || s.y >= 10) return grain(lit(skin, s), s, 0.03f);
                if (s.y == 9) return grain(shade(jacket, -0.2f), s);  // cuff
                return grain(lit(jacket, s), s, 0.08f);
            case Part::RightLeg:
            case Part::LeftLeg:
                if (s.face == Face::Bottom || s.y >= 9) return grain(lit(boot, s), s, 0.1f);
                return grain(lit(pants, s), s, 0.08f);
        }
        return skin;
    };
    d.overlay = [=](const Spot& s) -> Rgba {
        const Rgba hat = hex(0x7A5230), band = hex(0x3D2A18), pack = hex(0x8C5A2B);
        if (s.part == Part::Head) {
            if (s.face == Face::Top) return grain(hat, s, 0.08f);
            if (s.face == Face::Bottom) return none;
            if (s.y == 0) return grain(hat, s, 0.08f);
            if (s.y == 1) return band;
            if (s.y == 2) return grain(shade(hat, -0.15f), s, 0.06f);  // brim
            return none;
        }
        // The pack leaves a margin of one column on both sides, and row 4 is a strap across it.
        if (s.part == Part::Body && s.face == Face::Back && s.x >= 1 && s.x <= 6 && s.y >= 1 && s.y <= 9) {
            if (s.y == 4) return band;
            return grain(pack, s, 0.1f);
        }
        if (s.part == Part::Body && s.face == Face::Front && (s.x == 1 || s.x == 6) && s.y <= 5) return band;  // straps
        // Same columns as the straps on the chest, so they carry on over the shoulders.
        if (s.part == Part::Body && s.face == Face::Top && (s.x == 1 || s.x == 6)) return band;
        return none;
    };
    return d;
}

// 6: a cyber scout: dark alloy with glowing cyan circuits and visor.
Design cyber() {
    const Rgba alloy = hex(0x1E2A33), panel = hex(0x2C3D4A), light = hex(0x33E6F0);
    auto metal = [=](const Spot& s) {
        // Marks one texel in seven along a row, and the pattern moves 3 to the left with each row
        // down: tx 0, 7, 14 in row 0, tx 4, 11 in row 1, tx 1, 8 in row 2. It uses texture
        // coordinates, so it does not restart at the corner of a face.
        const bool seam = (s.tx + s.ty * 3) % 7 == 0;
        return grain(lit(seam ? panel : alloy, s), s, 0.05f);
    };
    Design d;
    d.base = [=](const Spot& s) -> Rgba {
        switch (s.part) {
            case Part::Head:
                if (s.face == Face::Front && (s.y == 3 || s.y == 4) && s.x >= 1 && s.x <= 6)
                    return s.y == 3 ? light : shade(light, -0.3f);
                if (s.side() && s.y == 4 && s.x >= 1 && s.x <= 2) return light;
                return metal(s);
            case Part::Body:
                // The white core lies inside the light bar of row 3, so it has to be tested before
                // the circuits. Those are that bar and two lines running from its ends down to row
                // 9.
                if (s.face == Face::Front && s.y == 3 && s.x >= 3 && s.x <= 4) return hex(0xFFFFFF);  // core
                if (s.face == Face::Front &&
                    ((s.y == 3 && s.x >= 1 && s.x <= 6) || ((s.x == 1 || s.x == 6) && s.y >= 3 && s.y <= 9)))
                    return light;
                return metal(s);
            case Part::RightArm:
            case Part::LeftArm:
                // The face test keeps the rings to the four upright faces; without it row 3, the
                // last row of the top and bottom faces, would light up as well.
                if (s.face != Face::Top && s.face != Face::Bottom && (s.y == 3 || s.y == 8)) return light;
                return metal(s);
            case Part::RightLeg:
            case Part::LeftLeg:
                if (s.face == Face::Front && s.x == 1 && s.y >= 2 && s.y <= 9) return light;
                if (s.face == Face::Bottom || s.y == 11) return lit(hex(0x10171C), s);
                return metal(s);
        }
        return alloy;
    };
    d.overlay = [=](const Spot& s) -> Rgba {
        // A translucent glow over the visor and the core, and a small antenna.
        if (s.part == Part::Head && s.face == Face::Front && s.y >= 2 && s.y <= 5 && s.x >= 1 && s.x <= 6)
            return hex(0x9AF6FF, 0.35f);
        if (s.part == Part::Head && s.face == Face::Top && s.x == 6 && s.y == 1) return hex(0xFF4FA3);
        if (s.part == Part::Head && s.face == Face::Right && s.y <= 1 && s.x == 5) return hex(0x8A99A6);
        if (s.part == Part::Body && s.face == Face::Front && s.y >= 2 && s.y <= 4 && s.x >= 2 && s.x <= 5)
            return hex(0x9AF6FF, 0.3f);
        // An opaque plate on top of the arm, unlike the translucent glows above.
        if (s.arm() && s.face == Face::Top) return hex(0x3E5262);
        return none;
    };
    return d;
}

Design design(int number) {
    switch (number) {
        case 1:
            return miner();
        case 2:
            return ender_mage();
        case 3:
            return ore_golem();
        case 4:
            return knight();
        case 5:
            return explorer();
        case 6:
            return cyber();
    }
    // Any other number ends here, before make_skin has created a canvas.
    throw std::invalid_argument("there are six skins, numbered 1 to 6");
}

// box_of chooses the layer, so the same walk serves base and overlay. Texels outside the faces of
// that layer are not touched.
void paint_layer(Canvas& skin, const std::function<Box(Part)>& box_of, const std::function<Rgba(const Spot&)>& paint) {
    for (Part part : all_parts)
        for (Face face : all_faces) {
            const FaceRect r = face_rect(box_of(part), face);
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) {
                    // The values must follow the order of the fields in Spot. Six of them are
                    // plain ints, so swapping two would still compile and quietly shift the
                    // pattern.
                    const Spot spot{part, face, x, y, r.w, r.h, r.x + x, r.y + y};
                    skin.set(r.x + x, r.y + y, paint(spot));
                }
        }
}

}  // namespace

Canvas make_skin(int number) {
    const Design d = design(number);
    Canvas skin(64, 64);
    // The capture of d by reference is fine here, since paint_layer calls the function before it
    // returns and keeps no copy.
    paint_layer(skin, base_box, [&](const Spot& s) {
        Rgba c = d.base(s);
        c.a = 1;  // the base layer is always opaque
        return c;
    });
    // The overlay boxes share no texels with the base boxes, so this call cannot overwrite the
    // base layer.
    paint_layer(skin, overlay_box, d.overlay);
    return skin;
}

namespace {

// Copies one face of a box (base, then overlay over it) into `view` at (x, y), `scale` pixels per texel.
void draw_face(Canvas& view, const Canvas& skin, Part part, Face face, int x, int y, int scale) {
    // The order matters: the overlay has to be drawn second to lie over the base. Both boxes of a
    // part have the same size, so the two pieces cover the same area.
    for (const Box& box : {base_box(part), overlay_box(part)}) {
        const FaceRect r = face_rect(box, face);
        Canvas piece(r.w, r.h);
        for (int j = 0; j < r.h; ++j)
            for (int i = 0; i < r.w; ++i) piece.set(i, j, skin.get(r.x + i, r.y + j));
        view.draw(piece, x, y, scale);
    }
}

// A standing figure, 16 x 32 texels, seen from the front or the back.
void draw_figure(Canvas& view, const Canvas& skin, bool front, int left, int top, int s) {
    const Face f = front ? Face::Front : Face::Back;
    // From the front the character's right side is on the viewer's left.
    const Part viewer_left_arm = front ? Part::RightArm : Part::LeftArm;
    // Seen from behind, the sides swap: the character's left arm and leg are then on the viewer's
    // left.
    const Part viewer_right_arm = front ? Part::LeftArm : Part::RightArm;
    const Part viewer_left_leg = front ? Part::RightLeg : Part::LeftLeg;
    const Part viewer_right_leg = front ? Part::LeftLeg : Part::RightLeg;
    // In texels, the head takes columns 4 to 11 of rows 0 to 7, arms and body share rows 8 to 19,
    // and the legs fill rows 20 to 31. No two parts overlap, so their order is free.
    draw_face(view, skin, Part::Head, f, left + 4 * s, top, s);
    draw_face(view, skin, viewer_left_arm, f, left, top + 8 * s, s);
    draw_face(view, skin, Part::Body, f, left + 4 * s, top + 8 * s, s);
    draw_face(view, skin, viewer_right_arm, f, left + 12 * s, top + 8 * s, s);
    draw_face(view, skin, viewer_left_leg, f, left + 4 * s, top + 20 * s, s);
    draw_face(view, skin, viewer_right_leg, f, left + 8 * s, top + 20 * s, s);
}

}  // namespace

Canvas make_skin_preview(const Canvas& skin, int width, int height) {
    Canvas view(width, height);
    // Two figures with a gap of 4 texels, on a soft floor shadow.
    const int scale = std::max(1, std::min(width / 40, (height - height / 10) / 34));
    // The pair is 16 + 4 + 16 = 36 texels wide, and the 40 in the scale leaves a margin. For 400 x
    // 400 the scale is min(10, 360 / 34 = 10) = 10, left is 20 and top is 35. The scale never
    // drops below 1, so on a very small canvas left and top can turn negative.
    const int figure_w = 16 * scale, gap = 4 * scale;
    const int left = (width - (2 * figure_w + gap)) / 2;
    const int top = (height - 33 * scale) / 2;
    // The shadows are drawn before the figures so that the feet stand on top of them. Their centre
    // lies half a texel below the soles.
    for (int k = 0; k < 2; ++k) {
        const float cx = left + k * (figure_w + gap) + figure_w / 2.0f, cy = top + 32.5f * scale;
        view.fill_shape(
            cx - figure_w, cy - 2 * scale, cx + figure_w, cy + 2 * scale,
            [=](float px, float py) {
                // An ellipse with half-axes of 0.6 figure widths and 1.2 texels: the result is
                // negative inside, 0 on the edge and positive outside. The half-width of 9.6
                // texels is under half the 20 between the centres, so the two shadows do not meet.
                const float dx = (px - cx) / (figure_w * 0.6f), dy = (py - cy) / (scale * 1.2f);
                return (std::sqrt(dx * dx + dy * dy) - 1) * scale;
            },
            hex(0x000000, 0.28f));
    }
    draw_figure(view, skin, true, left, top, scale);
    draw_figure(view, skin, false, left + figure_w + gap, top, scale);
    return view;
}

}  // namespace imagegen
