// Line breaking leaves no single word alone on a last line when the line before can give it a
// word, at every width, and loses or repeats nothing.

#include <gtest/gtest.h>

#include "hosts/render/SharedDrawing.h"
#include "hosts/render/TextLayout.h"
#include "tests/look/LayoutRules.h"

using namespace hosts::render;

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
            auto ink_glyphs = [](const TextLayout& l) {
                std::size_t n = 0;
                for (const auto& line : l.lines)
                    for (const auto& g : line.glyphs) n += l.code_points[g.cluster] != U' ';
                return n;
            };
            for (const auto& line : layout.lines) EXPECT_LE(line.width, width + 0.5f) << text << " at " << width;
            EXPECT_EQ(ink_glyphs(layout), ink_glyphs(layout_text(fonts, text, TextStyle{48, true, Align::Centre, 0})));
        }
    EXPECT_GT(broken, 100);  // the widths do break the texts
}
