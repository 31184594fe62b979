// Line breaking leaves no single word alone on a last line when the line before can give it a
// word, at every width, and loses or repeats nothing; the rule against empty boxes fails a text
// drawn with a character no font has.

#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/render/SharedDrawing.h"
#include "hosts/render/TextLayout.h"
#include "tests/look/LayoutRules.h"
#include "tests/support/ObjectTree.h"
#include "tests/support/SoftwareCanvas.h"

using namespace hosts::render;

// Lays out four texts, in Latin, Cyrillic and Arabic letters, at 85 widths from 160 to 1000 in
// steps of 10, and checks each layout for a stranded last word, for lines wider than asked, and
// for lost or repeated glyphs.
TEST(Layout, NoLastWordLeftAloneAtAnyWidth) {
    const char* texts[] = {
        "Mod Modern Tools Addon",
        "\u041F\u043E\u0441\u043C\u043E\u0442\u0440\u0438\u0442\u0435 \u043A\u043E\u0440\u043E\u0442\u043A\u043E\u0435 "
        "\u0432\u0438\u0434\u0435\u043E, \u0447\u0442\u043E\u0431\u044B "
        "\u0441\u043E\u0445\u0440\u0430\u043D\u0438\u0442"
        "\u044C \u0441\u043A\u0438\u043D",
        "Assista a um v\u00EDdeo curto para salvar esta skin",
        "\u0634\u0627\u0647\u062F \u0641\u064A\u062F\u064A\u0648 \u0642\u0635\u064A\u0631\u064B\u0627 "
        "\u0644\u062D\u0641\u0638 "
        "\u0647\u0630\u0627 \u0627\u0644\u0633\u0643\u0646",
    };
    const Fonts& fonts = shared_fonts();
    int broken = 0;
    for (const char* text : texts)
        for (float width = 160; width <= 1000; width += 10) {
            const TextStyle style{48, true, Align::Centre, width};
            const TextLayout layout = layout_text(fonts, text, style);
            if (layout.lines.size() > 1) ++broken;
            EXPECT_FALSE(look::orphaned_last_word(layout, fonts, style)) << text << " at " << width;
            // Counts glyphs whose source character is not a space, looked up through the glyph's
            // cluster index into code_points. Spaces are left out so that one dropped or kept at a
            // line break does not change the count.
            auto ink_glyphs = [](const TextLayout& l) {
                std::size_t n = 0;
                for (const auto& line : l.lines)
                    for (const auto& g : line.glyphs) n += l.code_points[g.cluster] != U' ';
                return n;
            };
            // The half unit of slack absorbs float rounding in the summed line width.
            for (const auto& line : layout.lines) EXPECT_LE(line.width, width + 0.5f) << text << " at " << width;
            // The same text laid out with width 0 is the reference: wrapping may move glyphs
            // between lines but must not change how many there are.
            EXPECT_EQ(ink_glyphs(layout), ink_glyphs(layout_text(fonts, text, TextStyle{48, true, Align::Centre, 0})));
        }
    // Of the 4 x 85 = 340 layouts, more than 100 must have several lines; otherwise the orphan
    // check above could pass without a break ever happening.
    EXPECT_GT(broken, 100);  // the widths do break the texts
}

TEST(Layout, ATextDrawnWithACharacterNoFontHasIsAFault) {
    // The test depends on this character having no glyph in any fallback face, so it stops here on
    // a machine where one does.
    ASSERT_EQ(shared_fonts().fallback(U'\U0010FFFD', false), nullptr) << "a font of this machine has U+10FFFD";
    auto root = std::make_unique<platform::Object>("Root");
    root->rect().size = {1080, 1920};
    root->add_image().set_colour({0.05f, 0.16f, 0.2f, 1});
    // Each label has the same 900 by 150 box, and the calls below place them 300 units apart, so
    // they do not overlap.
    auto label = [&](const char* name, float y, const char* text) {
        platform::Label& l =
            test_support::child(*root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 150}, {0, y}).add_label();
        l.set_text(text);
        l.set_colour({1, 1, 1, 1});
        l.set_font_size(60);
    };
    label("Missing", 300, "Saved \U0010FFFD");
    label("Fallback", 0, "Saved \u2713");  // drawn from a fallback face: no fault
    label("Plain", -300, "Saved");
    test_support::SoftwareCanvas canvas(1080, 1920);
    // Recording has to be on before the draw, because the rules read the texts and pictures that
    // draw records.
    canvas.scene->set_recording(true);
    canvas.draw(*root);
    const AdScreens ads;
    const auto faults = look::layout_faults(
        look::DrawnScreen{*root, canvas.layout, canvas.scene->drawn_texts(), canvas.scene->drawn_pictures(), ads},
        shared_fonts());
    // Only the empty-box faults are kept, so a fault from another layout rule does not decide this
    // test.
    std::vector<std::string> boxes;
    std::copy_if(faults.begin(), faults.end(), std::back_inserter(boxes),
                 [](const std::string& f) { return f.find("empty box") != std::string::npos; });
    // Exactly one fault means the fallback and plain labels raised none. The assertion also guards
    // the boxes[0] read below, and prints the full list when it fails.
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_EQ(boxes[0],
              "/Root/Missing: \"Saved \U0010FFFD\" draws U+10FFFD as an empty box (.notdef): no font on this machine "
              "has it");
}
