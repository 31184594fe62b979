// Label text layout: bidirectional order, Arabic joining, wrapping and alignment, checked
// against HarfBuzz's own shaping of the same strings; characters the app's faces lack drawn from
// the machine's other fonts.

#include <ft2build.h>
#include <gtest/gtest.h>
#include <hb.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "hosts/render/Fonts.h"
#include "hosts/render/TextLayout.h"
#include "hosts/render/TextRaster.h"

using namespace hosts::render;

namespace {

const Fonts& fonts() {
    static Fonts f;
    return f;
}

struct Reference {
    std::vector<unsigned> glyphs;
    std::vector<unsigned> clusters;
};

// HarfBuzz's shaping of a whole string as one right-to-left Arabic run.
Reference harfbuzz_arabic(const FontFace& face, const std::u32string& text, float size) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
    hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
    hb_buffer_set_language(buffer, hb_language_from_string("ar", -1));
    int scale = int(size * 64);
    hb_font_set_scale(face.hb_font(), scale, scale);
    hb_shape(face.hb_font(), buffer, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    Reference r;
    for (unsigned i = 0; i < n; ++i) {
        r.glyphs.push_back(info[i].codepoint);
        r.clusters.push_back(info[i].cluster);
    }
    hb_buffer_destroy(buffer);
    return r;
}

}  // namespace

TEST(TextLayout, ArabicJoinsAndReadsRightToLeftAsHarfBuzzShapesIt) {
    const std::string text =
        "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";  // مرحبا بالعالم
    TextLayout layout = layout_text(fonts(), text, TextStyle{48, false, Align::Natural, 900});
    ASSERT_EQ(layout.lines.size(), 1u);
    const LaidLine& line = layout.lines[0];
    EXPECT_TRUE(line.rtl);

    const FontFace& arabic = fonts().face(FontRole::Arabic, false);
    Reference ref = harfbuzz_arabic(arabic, layout.code_points, 48);
    std::vector<unsigned> ours, our_clusters;
    for (auto& g : line.glyphs) {
        ours.push_back(g.glyph);
        our_clusters.push_back(g.cluster);
        EXPECT_EQ(g.face, &arabic);
    }
    EXPECT_EQ(ours, ref.glyphs);
    EXPECT_EQ(our_clusters, ref.clusters);

    // Joined forms: letters inside a word do not use the font's isolated (nominal) glyph.
    int joined = 0;
    for (auto& g : line.glyphs)
        if (g.glyph != arabic.glyph_for(layout.code_points[g.cluster])) ++joined;
    EXPECT_GE(joined, 8);
    // The first letter, meem, starts a word: its initial form is not the isolated one.
    auto first = std::find_if(line.glyphs.begin(), line.glyphs.end(), [](auto& g) { return g.cluster == 0; });
    ASSERT_NE(first, line.glyphs.end());
    EXPECT_NE(first->glyph, arabic.glyph_for(U'\u0645'));

    // Right to left: left to right on screen, the logical position only falls.
    for (std::size_t i = 1; i < line.glyphs.size(); ++i) {
        EXPECT_GE(line.glyphs[i].x, line.glyphs[i - 1].x);
        EXPECT_LE(line.glyphs[i].cluster, line.glyphs[i - 1].cluster);
    }
    EXPECT_EQ(first - line.glyphs.begin(), long(line.glyphs.size()) - 1);

    // Natural alignment of a right-to-left paragraph is to the right, and so is the ink.
    EXPECT_NEAR(line.left + line.width, 900, 0.01);
    TextRaster raster;
    const TextImage ink = raster.rasterize(layout);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.x + ink.width, 860);
    EXPECT_GT(ink.x, 400);
}

TEST(TextLayout, MixedArabicAndLatinLineOrdersRunsByParagraphDirection) {
    struct Case {
        std::string text;
        bool rtl;
        // Logical start of each word, in the order the words appear from left to right.
        std::vector<std::uint32_t> words_left_to_right;
    };
    const std::vector<Case> cases = {
        // العب Minecraft الآن : right-to-left paragraph, the Latin word keeps its own order.
        {"\u0627\u0644\u0639\u0628 Minecraft \u0627\u0644\u0622\u0646", true, {15, 5, 0}},
        // Open العب now : left-to-right paragraph with one Arabic word.
        {"Open \u0627\u0644\u0639\u0628 now", false, {0, 5, 10}},
        // 3 مودات (2025) : digits and brackets in a right-to-left paragraph.
        {"\u0663 \u0645\u0648\u062F\u0627\u062A (2025)", true, {8, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout = layout_text(fonts(), c.text, TextStyle{40, false, Align::Natural, 2000});
        ASSERT_EQ(layout.lines.size(), 1u);
        const LaidLine& line = layout.lines[0];
        EXPECT_EQ(line.rtl, c.rtl);
        // Word starts are cluster indices that follow a space or the text start.
        std::vector<std::uint32_t> order;
        for (auto& g : line.glyphs) {
            std::uint32_t w = g.cluster;
            while (w > 0 && layout.code_points[w - 1] != U' ') --w;
            if (order.empty() || order.back() != w) order.push_back(w);
        }
        EXPECT_EQ(order, c.words_left_to_right);
        for (auto& g : line.glyphs) {
            char32_t cp = layout.code_points[g.cluster];
            bool latin = cp < 0x0600 && cp != U' ' && !(cp >= U'0' && cp <= U'9') && cp != U'(' && cp != U')';
            if (latin) {
                EXPECT_EQ(g.face, &fonts().face(FontRole::Text, false));
            }
            EXPECT_NE(g.glyph, 0u) << "missing glyph for U+" << std::hex << unsigned(cp);
        }
        // Within the Latin word, glyphs go left to right in logical order.
        for (std::size_t i = 1; i < line.glyphs.size(); ++i) {
            char32_t a = layout.code_points[line.glyphs[i - 1].cluster], b = layout.code_points[line.glyphs[i].cluster];
            if (a >= U'a' && a <= U'z' && b >= U'a' && b <= U'z') {
                EXPECT_EQ(line.glyphs[i].cluster, line.glyphs[i - 1].cluster + 1);
            }
        }
    }
}

TEST(TextLayout, WrapsAtSpacesInsideTheBoxAndAligns) {
    const std::string text =
        "\u0423\u0441\u0442\u0430\u043D\u043E\u0432\u0438\u0442\u0435 "
        "\u0434\u043E\u043F\u043E\u043B\u043D\u0435\u043D\u0438\u0435 "
        "and play with your friends on a new map today";
    struct Case {
        Align align;
        float expected_free_share;  // of (box - line width), where the line starts
    };
    for (auto c : {Case{Align::Left, 0}, Case{Align::Centre, 0.5f}, Case{Align::Right, 1}, Case{Align::Natural, 0}}) {
        TextLayout layout = layout_text(fonts(), text, TextStyle{40, false, c.align, 400});
        ASSERT_GE(layout.lines.size(), 3u);
        std::u32string rebuilt;
        float previous_baseline = -1;
        for (auto& line : layout.lines) {
            EXPECT_LE(line.width, 400.5f);
            EXPECT_GT(line.width, 0);
            EXPECT_NEAR(line.left, (400 - line.width) * c.expected_free_share, 0.01);
            EXPECT_GT(line.baseline, previous_baseline);
            previous_baseline = line.baseline;
            for (auto& g : line.glyphs) rebuilt.push_back(layout.code_points[g.cluster]);
            rebuilt.push_back(U' ');
            for (auto& g : line.glyphs) EXPECT_NE(g.glyph, 0u);
        }
        rebuilt.pop_back();
        EXPECT_EQ(rebuilt, layout.code_points);  // nothing lost, nothing repeated, order kept
        EXPECT_NEAR(layout.height, layout.lines.size() * (layout.lines[1].baseline - layout.lines[0].baseline), 0.01);
    }
}

TEST(TextLayout, BreaksAWordWiderThanTheBoxAndKeepsLineFeeds) {
    TextLayout layout =
        layout_text(fonts(), "Instala\u00E7\u00E3oCompleta\nDescarga", TextStyle{40, true, Align::Left, 120});
    ASSERT_GE(layout.lines.size(), 3u);
    std::u32string rebuilt;
    for (auto& line : layout.lines) {
        EXPECT_LE(line.width, 120.5f);
        for (auto& g : line.glyphs) rebuilt.push_back(layout.code_points[g.cluster]);
    }
    EXPECT_EQ(rebuilt, decode_utf8("Instala\u00E7\u00E3oCompletaDescarga"));
    // The second paragraph starts on a line of its own.
    auto it = std::find_if(layout.lines.begin(), layout.lines.end(), [&](auto& l) {
        return !l.glyphs.empty() && layout.code_points[l.glyphs.front().cluster] == U'D';
    });
    EXPECT_NE(it, layout.lines.end());
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        {"ab", U"ab"},
        {"\u0416\u0639\u00E3", U"\u0416\u0639\u00E3"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xC3", U"a\uFFFD"},                    // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xFFz", U"\uFFFDz"},
    };
    for (auto& c : cases) EXPECT_EQ(decode_utf8(c.bytes), c.expected) << c.bytes;
}

TEST(Fonts, AFontFolderNeedsAFaceForEachScriptAndFallsBackToTheMachinesFonts) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("modshelf-fonts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    try {
        Fonts f(dir.string());
        ADD_FAILURE() << "an empty font folder was accepted";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("Latin and Cyrillic"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
    }
    // A folder with a Latin face only still lacks Arabic.
    fs::copy_file(fonts().face(FontRole::Text, false).path(), dir / "text.ttf");
    try {
        Fonts f(dir.string());
        ADD_FAILURE() << "a folder without Arabic was accepted";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("Arabic"), std::string::npos) << e.what();
    }
    // With an Arabic face too it works; bold is made from the regular faces when missing.
    fs::copy_file(fonts().face(FontRole::Arabic, false).path(), dir / "arabic.ttf");
    Fonts f(dir.string());
    EXPECT_EQ(f.face(FontRole::Arabic, false).path(), (dir / "arabic.ttf").string());
    EXPECT_EQ(f.face(FontRole::Text, true).path(), (dir / "text.ttf").string());
    EXPECT_TRUE(f.face(FontRole::Text, true).synthetic_bold());
    // What the folder's faces lack still comes from the machine's fonts.
    const FontFace* mark = f.face_for(U'\u2713', FontRole::Text, false);
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(fs::path(mark->path()).parent_path(), dir);
    EXPECT_TRUE(missing_characters(layout_text(f, "OK \u2713", TextStyle{})).empty());
    fs::remove_all(dir);
}

TEST(Fonts, ACharacterTheAppsFacesLackIsDrawnFromAFallbackFaceOfTheSameWeight) {
    const char32_t check = U'\u2713';  // ✓
    const FontFace* regular_mark = nullptr;
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const FontFace& text = fonts().face(FontRole::Text, bold);
        ASSERT_EQ(text.glyph_for(check), 0u) << text.path() << " has a check mark: the test needs one it lacks";
        ASSERT_EQ(fonts().face(FontRole::Arabic, bold).glyph_for(check), 0u);
        const TextLayout layout = layout_text(fonts(), "Saved \u2713", TextStyle{40, bold, Align::Left, 0});
        ASSERT_EQ(layout.lines.size(), 1u);
        const PlacedGlyph* mark = nullptr;
        for (const PlacedGlyph& g : layout.lines[0].glyphs) {
            if (layout.code_points[g.cluster] == check)
                mark = &g;
            else
                EXPECT_EQ(g.face, &text) << "the letters stay with the app's face";
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_NE(mark->glyph, 0u);
        EXPECT_NE(mark->face->path(), text.path());
        EXPECT_EQ(mark->glyph, mark->face->glyph_for(check));
        EXPECT_EQ(mark->face, fonts().fallback(check, bold));  // the face found once, kept
        EXPECT_TRUE(missing_characters(layout).empty());
        // Bold text keeps its weight: a bold face, or the regular one emboldened as drawn.
        const bool bold_face = mark->face->ft_face()->style_flags & FT_STYLE_FLAG_BOLD;
        EXPECT_EQ(bold_face || mark->face->synthetic_bold(), bold) << mark->face->path();
        if (bold) {
            EXPECT_NE(mark->face, regular_mark);
        } else {
            regular_mark = mark->face;
        }
        TextRaster raster;
        const TextImage ink = raster.rasterize(layout);
        int inked = 0;  // the mark's own pixels, right of the word
        for (int y = ink.y; y < ink.y + ink.height; ++y)
            for (int x = int(std::ceil(mark->x)); x < ink.x + ink.width; ++x) inked += ink.at(x, y) > 128;
        EXPECT_GT(inked, 40);
    }
}

TEST(Fonts, ACharacterNoFontHasIsNamedAsMissing) {
    const char32_t none = U'\U0010FFFD';  // private use: no font of the machine has it
    ASSERT_EQ(fonts().fallback(none, false), nullptr) << "a font of this machine has U+10FFFD";
    const TextLayout layout =
        layout_text(fonts(), "\u041D\u0435\u0442 \U0010FFFD \u2713 \U0010FFFD", TextStyle{40, false, Align::Left, 0});
    EXPECT_EQ(missing_characters(layout), std::u32string(1, none));
    int notdef = 0;
    for (const PlacedGlyph& g : layout.lines.at(0).glyphs) notdef += g.glyph == 0;
    EXPECT_EQ(notdef, 2);
}

TEST(TextLayout, TheWidthOfATextWithFallbackCharactersIsTheAdvanceOfWhatIsDrawn) {
    // Each glyph's advance from its own face, shaped alone: the line's width is their sum, and the
    // ink ends inside it (the measure a layout makes of a text is what is drawn of it).
    const std::string text = "OK \u2713\u2713 \u2192 5\u00D7";
    const TextStyle style{60, false, Align::Left, 0};
    const TextLayout layout = layout_text(fonts(), text, style);
    ASSERT_EQ(layout.lines.size(), 1u);
    float sum = 0;
    std::set<const FontFace*> faces;
    for (const PlacedGlyph& g : layout.lines[0].glyphs) {
        ASSERT_NE(g.glyph, 0u);
        faces.insert(g.face);
        hb_font_t* font = g.face->hb_font();
        hb_font_set_scale(font, int(60 * 64), int(60 * 64));
        sum += float(hb_font_get_glyph_h_advance(font, g.glyph)) / 64.0f;
    }
    EXPECT_GE(faces.size(), 2u);
    EXPECT_NEAR(layout.width, sum, 1.0f);
    TextRaster raster;
    const TextImage ink = raster.rasterize(layout);
    EXPECT_LE(ink.x + ink.width, int(std::ceil(layout.width)) + 2);
    EXPECT_GT(ink.x + ink.width, int(layout.width * 0.9f));
}

TEST(TextRaster, ARowBandKeepsOnlyTheGlyphsWithInkThereAndTheirPixelsUnchanged) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "word ";
    TextStyle style;
    style.size = 60;
    style.box_width = 500;
    const TextLayout layout = layout_text(fonts(), text, style);
    ASSERT_GT(layout.height, 4000);
    TextRaster raster;
    const TextImage whole = raster.rasterize(layout);
    const RowBand band{1000, 2000};
    const TextImage part = raster.rasterize(layout, band);
    ASSERT_FALSE(part.empty());
    // Bounded by the band and the glyphs that cross its edges, not by the text's length.
    EXPECT_GE(part.y, band.top - 2 * int(style.size));
    EXPECT_LE(part.y + part.height, band.bottom + 2 * int(style.size));
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = whole.x; x < whole.x + whole.width; ++x)
            ASSERT_EQ(part.at(x, y), whole.at(x, y)) << "at " << x << "," << y;
    EXPECT_TRUE(raster.rasterize(layout, RowBand{-5000, -4000}).empty());
}

TEST(TextRaster, TheOutlineIsTheRoundPenDrawnOverEveryInkedPixel) {
    // Bold text with broad strokes, so that most of its pixels are fully covered inside them.
    TextStyle style;
    style.size = 90;
    style.bold = true;
    style.box_width = 0;
    TextRaster raster;
    const TextImage mask = raster.rasterize(layout_text(fonts(), "Mod Ore Ёж البوابة", style));
    ASSERT_FALSE(mask.empty());
    for (float radius : {2.5f, 4.0f, 6.3f}) {
        const TextImage outline = dilate(mask, radius);
        // Every pixel the pen covers from every inked pixel, in 256ths as the outline counts.
        const int r = int(std::ceil(radius));
        ASSERT_EQ(outline.width, mask.width + 2 * r);
        for (int oy = 0; oy < outline.height; ++oy)
            for (int ox = 0; ox < outline.width; ++ox) {
                int want = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const int mx = ox - r - dx, my = oy - r - dy;
                        if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
                        const int c = mask.coverage[std::size_t(my * mask.width + mx)];
                        const float w = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                        want = std::max(want, (c * int(std::lround(w * 256)) + 128) >> 8);
                    }
                ASSERT_EQ(int(outline.coverage[std::size_t(oy * outline.width + ox)]), want)
                    << "radius " << radius << " at " << ox << "," << oy;
            }
    }
}
