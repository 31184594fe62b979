// No glyph loses ink: every pixel FreeType draws for a glyph on its own, unclipped, is in the
// text mask at the place layout gives the glyph, and on screen when a label draws the text.

#include <SDL.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <memory>
#include <string>

#include "hosts/render/SceneRenderer.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/render/TextLayout.h"
#include "hosts/render/TextRaster.h"
#include "platform/Object.h"
#include "tests/support/SoftwareCanvas.h"

using namespace hosts::render;

namespace {

// Coverage bytes, row after row with no padding. `left` runs from the pen to the first column, and
// `top` from the baseline up to the first row.
struct Bitmap {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<unsigned char> pixels;
};

// FreeType's own rendering of one glyph, with the load flags and emboldening of our text path.
Bitmap freetype_glyph(const FontFace& face, unsigned index, float size) {
    FT_Face ft = face.ft_face();
    Bitmap b;
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 36 pixels become 2304. On
    // failure the bitmap stays empty, with width 0.
    if (FT_Set_Char_Size(ft, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72) != 0 ||
        FT_Load_Glyph(ft, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return b;
    // Has to come before rendering, since it thickens the outline from which the pixels are made.
    if (face.synthetic_bold()) FT_GlyphSlot_Embolden(ft->glyph);
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return b;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    b.left = ft->glyph->bitmap_left;
    b.top = ft->glyph->bitmap_top;
    b.width = int(bm.width);
    b.rows = int(bm.rows);
    // A row in FreeType's buffer may be longer than the glyph is wide, so rows are stepped by
    // pitch and only the glyph's columns are kept.
    for (int y = 0; y < b.rows; ++y)
        for (int x = 0; x < b.width; ++x) b.pixels.push_back(bm.buffer[y * bm.pitch + x]);
    return b;
}

struct InkCase {
    const char* what;
    std::string text;
    Align align;
};

// The first test picks its narrow box by comparing `what` with "wrapped lines", so that name has
// to change in both places.
const InkCase ink_cases[] = {
    {"Arabic below-dots and final forms", "\u064A\u0628\u064A\u062A \u062C\u0646\u064A \u0628\u0646\u064A",
     Align::Right},
    {"fi (Arabic)", "\u0641\u064A", Align::Right},
    {"test (Arabic)", "\u062A\u062C\u0631\u064A\u0628\u064A", Align::Centre},
    {"stacked diacritics",
     "\u0627\u0644\u0652\u0645\u064F\u062A\u064E\u0651\u0642\u0650\u064A\u0646\u064E \u0628\u0651\u0650", Align::Right},
    {"ain at the end", "\u064A\u0633\u062A\u0637\u064A\u0639 \u0645\u0639", Align::Left},
    {"Cyrillic descenders", "\u0429 \u0446 \u0434 \u0443", Align::Left},
    {"accented capitals", "\u00C9 \u00D3 \u00C7 \u00D1 \u00C9T\u00C9", Align::Centre},
    {"Latin descenders", "gjpqy jump", Align::Left},
    {"wrapped lines", "jogo \u00C1gua \u0429\u0443\u043A\u0430 \u0641\u064A \u062A\u062C\u0631\u064A\u0628\u064A gjpqy",
     Align::Natural},
};

}  // namespace

// Lays out and rasterises the text by our own path, renders each of its glyphs by FreeType alone,
// and looks for every inked pixel of the second in the mask of the first, at the place the layout
// gave it.
TEST(Ink, EveryGlyphKeepsEveryInkPixelOfItsFreeTypeImage) {
    const Fonts& fonts = shared_fonts();
    for (const InkCase& c : ink_cases)
        for (float size : {36.0f, 70.0f})
            for (bool bold : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(int(size)) + (bold ? " bold" : ""));
                // A narrow box for the wrapped case, so lines stack and ink of one meets the next.
                const float box = std::string(c.what) == "wrapped lines" ? 260 : 1000;
                TextLayout layout = layout_text(fonts, c.text, TextStyle{size, bold, c.align, box});
                TextRaster raster;
                const TextImage image = raster.rasterize(layout);
                int glyphs = 0, lost = 0;
                for (const LaidLine& line : layout.lines)
                    for (const PlacedGlyph& g : line.glyphs) {
                        const Bitmap ref = freetype_glyph(*g.face, g.glyph, size);
                        // A glyph that failed to render has width 0 as well, so it is passed over
                        // here and not counted.
                        if (ref.width == 0) continue;  // a space
                        ++glyphs;
                        // The pen is rounded to a whole pixel before the bitmap's offsets are
                        // applied. Rows count downward, so `top` is subtracted: baseline 50 and
                        // top 30 start at row 20.
                        const int ox = int(std::lround(line.left + g.x)) + ref.left;
                        const int oy = int(std::lround(line.baseline + g.y)) - ref.top;
                        for (int y = 0; y < ref.rows; ++y)
                            for (int x = 0; x < ref.width; ++x) {
                                const int want = ref.pixels[std::size_t(y * ref.width + x)];
                                // One step less is forgiven: where 200 is wanted, 199 passes and
                                // 198 is lost. More ink than wanted is fine, as neighbouring
                                // glyphs may share a pixel.
                                if (want > 0 && image.at(ox + x, oy + y) + 1 < want) ++lost;
                            }
                    }
                // Without this, a text that gave no glyph images would pass with nothing compared.
                EXPECT_GT(glyphs, 0);
                EXPECT_EQ(lost, 0) << "ink pixels missing from the text mask";
            }
}

// Compares totals instead of places: the darkness of the whole screen has to equal the ink of the
// unclipped mask, so ink cut off at the label's box shows up as a ratio below 1.
TEST(Ink, InkBeyondTheLineBoxIsDrawnOnScreen) {
    // A label exactly one line tall: marks below the line and accents above it still show.
    const Fonts& fonts = shared_fonts();
    test_support::SoftwareCanvas canvas(1080, 1920);
    SDL_Surface* surface = canvas.surface;
    {
        for (const InkCase& c : ink_cases) {
            SCOPED_TRACE(c.what);
            platform::Object root("Root");
            root.rect().size = {1080, 1920};
            root.add_image().set_colour({1, 1, 1, 1});
            auto label_object = std::make_unique<platform::Object>("Label");
            // Uses the label's size, alignment and width, so that it gives both the height of one
            // line and the ink to expect. At 1000 wide even the text meant for wrapping has to
            // stay on one line.
            TextLayout probe = layout_text(fonts, c.text, TextStyle{60, false, Align::Centre, 1000});
            ASSERT_EQ(probe.lines.size(), 1u);
            label_object->rect().size = {1000, probe.height};
            auto& label = label_object->add_label();
            label.set_text(c.text);
            label.set_font_size(60);
            label.set_colour({0, 0, 0, 1});
            label.set_align(platform::TextAlign::Centre);
            root.add_child(std::move(label_object));
            canvas.draw(root);

            TextRaster raster;
            const TextImage image = raster.rasterize(probe);
            double mask = 0, screen = 0;
            for (auto v : image.coverage) mask += v;
            // White adds nothing, and a pixel with coverage c under black text adds about c, so
            // the sum is in the mask's own units. The low byte is enough, as the picture is grey.
            // The pitch is in bytes, hence the division by 4.
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x)
                    screen += 255 - (static_cast<std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFF);
            // Stops the test here on an empty mask, before the division by it.
            ASSERT_GT(mask, 0);
            // Black on white (dark text has no outline): the darkness sums the coverage, give or take rounding.
            EXPECT_NEAR(screen / mask, 1.0, 0.02);
        }
    }
}
