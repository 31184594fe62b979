/*
 * Turns a UTF-8 label into positioned glyphs. layout_text drives it: it decodes the text and, for
 * each paragraph, gets bidi levels, cuts runs, measures them in logical order, picks line ranges
 * from those widths, then shapes each line's pieces again in visual order. Indices are the thread
 * through the stages: shaping reports clusters as paragraph indices, which key the measured widths
 * and become whole-text indices in the placed glyphs. Baselines and alignment come last, because
 * the line height depends on the faces of every paragraph. missing_characters reads the finished
 * layout through the same indices.
 */
#include "hosts/render/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace hosts::render {

namespace {

// These alone separate words when wrapping. A no-break space (U+00A0) is not among them, so it
// holds its neighbours together on one line.
bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Characters of these scripts say nothing about the script of the text, so itemize gives them that
// of their neighbours.
bool is_neutral_script(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Unicode's default-ignorable code points (joiners, direction marks, variation selectors): never
// drawn, HarfBuzz hides them whatever the face, so they stay in the run they stand in (a joiner
// split off from its letters would break their joining).
bool is_default_ignorable(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    // Both ends of a range are included, so a single code point is written as a pair of equal
    // values.
    for (auto [first, last] : ranges)
        if (c >= first && c <= last) return true;
    return false;
}

// A stretch that can be shaped in one call. The face is borrowed from Fonts, not owned.
struct Run {
    std::size_t start = 0, end = 0;  // code point range in the paragraph
    int level = 0;                   // bidi embedding level: odd is right to left
    hb_script_t script = HB_SCRIPT_LATIN;
    const FontFace* face = nullptr;
};

// The two arrays are parallel: entry g of each describes the same glyph.
struct Shaped {
    std::vector<hb_glyph_info_t> info;
    std::vector<hb_glyph_position_t> pos;
};

// Shapes [start, end) of the paragraph, with the whole paragraph as context for joining.
Shaped shape(const std::u32string& para, std::size_t start, std::size_t end, const Run& run, float size) {
    hb_buffer_t* buffer = hb_buffer_create();
    // Passing the whole paragraph with an offset also makes HarfBuzz number clusters from the
    // paragraph's start, not the run's. measure and layout_text index by these values directly.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(para.data()), int(para.size()), unsigned(start),
                        int(end - start));
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_set_language(buffer, hb_language_from_string(run.script == HB_SCRIPT_ARABIC ? "ar" : "en", -1));
    hb_font_t* font = run.face->hb_font();
    // HarfBuzz works in whole numbers, so the scale is in 64ths of a pixel: size 40 gives 2560.
    // Whoever reads the positions divides by 64. The font object belongs to the face and is used
    // at several sizes, so the scale is set before every shaping.
    int scale = int(size * 64.0f + 0.5f);
    hb_font_set_scale(font, scale, scale);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // The arrays belong to the buffer, so they are copied before it is destroyed.
    Shaped shaped{{info, info + count}, {pos, pos + count}};
    hb_buffer_destroy(buffer);
    return shaped;
}

// Cuts a paragraph into runs, in logical order and without gaps, at each change of level, script
// or face. `levels` needs one entry per code point.
std::vector<Run> itemize(const Fonts& fonts, const std::u32string& para, const std::vector<FriBidiLevel>& levels,
                         bool bold) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(para.size());
    hb_script_t last = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < para.size(); ++i) {
        hb_script_t s = hb_unicode_script(unicode, para[i]);
        if (!is_neutral_script(s)) last = s;
        // A neutral character takes the script of the last letter before it. Those ahead of the
        // first letter stay INVALID here and get that letter's script below; with no letter at
        // all, everything becomes Latin.
        scripts[i] = is_neutral_script(s) ? last : s;
    }
    hb_script_t first = HB_SCRIPT_LATIN;
    for (auto s : scripts)
        if (s != HB_SCRIPT_INVALID) {
            first = s;
            break;
        }
    for (auto& s : scripts)
        if (s == HB_SCRIPT_INVALID) s = first;

    std::vector<Run> runs;
    const FontFace* previous_face = nullptr;
    for (std::size_t i = 0; i < para.size(); ++i) {
        char32_t c = para[i];
        FontRole role = scripts[i] == HB_SCRIPT_ARABIC ? FontRole::Arabic : FontRole::Text;
        const FontFace* face = nullptr;
        const hb_script_t script = hb_unicode_script(unicode, c);
        // Spaces, digits and punctuation stay in the run of the app's face they stand in; after a
        // character from a fallback face they go back to the app's faces, and only marks stay
        // with the letter they sit on.
        const bool own =
            previous_face == &fonts.face(FontRole::Text, bold) || previous_face == &fonts.face(FontRole::Arabic, bold);
        // Staying is only a wish: the next line also asks that the face have a glyph for the
        // character, except for default-ignorable ones, which need none.
        const bool stays = script == HB_SCRIPT_INHERITED || (own && is_neutral_script(script));
        if (previous_face && ((stays && previous_face->glyph_for(c)) || is_default_ignorable(c))) face = previous_face;
        // A character no font has stays with its run's face, which shapes it as .notdef.
        if (!face) face = fonts.face_for(c, role, bold);
        if (!face) face = previous_face ? previous_face : &fonts.face(role, bold);
        previous_face = face;
        int level = levels[i];
        if (!runs.empty() && runs.back().level == level && runs.back().script == scripts[i] &&
            runs.back().face == face) {
            runs.back().end = i + 1;
        } else {
            runs.push_back(Run{i, i + 1, level, scripts[i], face});
        }
    }
    return runs;
}

// Reverses runs level by level (rule L2 of the bidirectional algorithm, at run granularity).
void order_visually(std::vector<Run>& runs) {
    int max_level = 0, min_odd = 1000;
    for (auto& r : runs) {
        max_level = std::max(max_level, r.level);
        if (r.level % 2) min_odd = std::min(min_odd, r.level);
    }
    // From the deepest level down to the lowest odd one, each stretch at or above the level is
    // reversed. Runs A B C D at levels 0 1 2 1: level 2 turns C alone, level 1 turns B C D, giving
    // A D C B. Without an odd level min_odd stays 1000 and nothing moves.
    for (int level = max_level; level >= min_odd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            i = j;
        }
    }
}

struct Measured {
    std::vector<float> advance;       // per code point, the advance of the cluster it starts
    std::vector<bool> cluster_start;  // a line may break before this code point
};

// Shapes the runs unbroken to learn widths for line breaking. Only the widths are kept;
// layout_text shapes again once it knows the lines.
Measured measure(const std::u32string& para, const std::vector<Run>& runs, float size) {
    Measured m{std::vector<float>(para.size(), 0.0f), std::vector<bool>(para.size(), false)};
    for (const Run& run : runs) {
        Shaped s = shape(para, run.start, run.end, run, size);
        for (std::size_t g = 0; g < s.info.size(); ++g) {
            std::size_t c = s.info[g].cluster;
            if (c >= para.size()) continue;
            // Several glyphs can share a cluster, so their advances add up. Where two letters form
            // one ligature glyph, the first holds the whole advance, and the second keeps 0 and is
            // no cluster start.
            m.advance[c] += float(s.pos[g].x_advance) / 64.0f;
            m.cluster_start[c] = true;
        }
    }
    return m;
}

// A last line of one word under a line of several takes that line's last word with it, when
// both fit: a single short word left alone reads as a mistake.
void avoid_orphan(const std::u32string& para, const Measured& m, float limit,
                  std::vector<std::pair<std::size_t, std::size_t>>& lines) {
    if (lines.size() < 2) return;
    // Both are references into `lines`, so the assignments at the end change the caller's ranges.
    auto& [last_start, last_end] = lines.back();
    auto& before = lines[lines.size() - 2];
    std::size_t end = last_end;
    while (end > last_start && is_space(para[end - 1])) --end;
    for (std::size_t i = last_start; i < end; ++i)
        if (is_space(para[i])) return;  // more than one word
    // Walks back over the spaces that end the line before, then over its last word, to where that
    // word starts.
    std::size_t word = before.second;
    while (word > before.first && is_space(para[word - 1])) --word;
    while (word > before.first && !is_space(para[word - 1])) --word;
    if (word == before.first) return;  // the line before has one word too
    float width = 0;
    // Counts from the moved word to the end of the last word, with the spaces between them but not
    // those trailing.
    for (std::size_t i = word; i < end; ++i) width += m.advance[i];
    if (width > limit) return;
    // Both ends move to the same index, so the ranges still meet. "one two three" above "four"
    // becomes "one two" above "three four".
    before.second = word;
    last_start = word;
}

// Splits a paragraph into line ranges: greedy at spaces, inside a word only when the word
// alone is wider than the box; no single word left alone on the last line when avoidable.
std::vector<std::pair<std::size_t, std::size_t>> break_lines(const std::u32string& para, const Measured& m, float box) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    // A line may exceed the box by up to half a pixel. A box of 0 or less means no wrapping at
    // all.
    const float limit = box > 0 ? box + 0.5f : 1e30f;
    std::size_t line_start = 0, line_end = 0;
    float line_width = 0;  // including trailing spaces of the words so far
    std::size_t i = 0;
    while (i < para.size()) {
        // Each turn takes one word and the spaces after it. Leading spaces make an empty word
        // followed by spaces, so the loop still moves on.
        std::size_t word_end = i;
        while (word_end < para.size() && !is_space(para[word_end])) ++word_end;
        std::size_t seg_end = word_end;
        while (seg_end < para.size() && is_space(para[seg_end])) ++seg_end;
        float word_width = 0, space_width = 0;
        for (std::size_t k = i; k < word_end; ++k) word_width += m.advance[k];
        for (std::size_t k = word_end; k < seg_end; ++k) space_width += m.advance[k];

        // The new word's own trailing spaces are not counted, since they are cut from the line's
        // end. With a box of 100, a line of 60 plus a 10 space takes a word of 30 (100 against
        // 100.5) but not one of 31.
        if (line_end > line_start && line_width + word_width > limit) {
            lines.emplace_back(line_start, line_end);
            line_start = line_end = i;
            line_width = 0;
        }
        // Reached only on an empty line, so an overlong word starts a line of its own. In a box of
        // 100, 25 clusters of 10 pixels split into 10, 10 and 5, and the next word may follow the
        // last 5.
        if (line_end == line_start && word_width > limit) {
            float width = 0;
            std::size_t k = i;
            while (k < word_end) {
                // Steps over whole clusters: a break inside one would part a letter from its marks
                // or split a ligature.
                std::size_t cluster_end = k + 1;
                while (cluster_end < word_end && !m.cluster_start[cluster_end]) ++cluster_end;
                float w = 0;
                for (std::size_t q = k; q < cluster_end; ++q) w += m.advance[q];
                // The first test keeps at least one cluster on each line, so one wider than the
                // box gets a line to itself, not an empty line before it.
                if (k > line_start && width + w > limit) {
                    lines.emplace_back(line_start, k);
                    line_start = k;
                    width = 0;
                }
                width += w;
                k = cluster_end;
            }
            line_width = width + space_width;
            line_end = seg_end;
        } else {
            line_width += word_width + space_width;
            line_end = seg_end;
        }
        i = seg_end;
    }
    lines.emplace_back(line_start, para.size());
    avoid_orphan(para, m, limit, lines);
    return lines;
}

}  // namespace

// The length of the encoding follows from the value: U+00E9 takes two bytes, C3 A9. The value is
// not checked, so the caller must pass a valid code point.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot lead,
        // such as a stray continuation byte.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still read. A cut-off E2 82 therefore gives two U+FFFD.
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((n >> 6) != 0x2) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, values past Unicode's end and surrogates. C0 AF would decode to
        // 2F, below the minimum of 80 for two bytes.
        if (!ok || c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::u32string missing_characters(const TextLayout& layout) {
    std::u32string missing;
    for (const auto& line : layout.lines)
        for (const auto& g : line.glyphs)
            if (g.glyph == 0 && g.cluster < layout.code_points.size()) {
                const char32_t c = layout.code_points[g.cluster];
                if (missing.find(c) == std::u32string::npos) missing.push_back(c);
            }
    // Glyphs were met in visual order, which for right-to-left text is not the order of the text,
    // so sort by first occurrence.
    std::sort(missing.begin(), missing.end(),
              [&](char32_t a, char32_t b) { return layout.code_points.find(a) < layout.code_points.find(b); });
    return missing;
}

TextLayout layout_text(const Fonts& fonts, std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    layout.size = style.size;
    layout.code_points = decode_utf8(utf8);
    const std::u32string& text = layout.code_points;

    // In ems, and raised below by other faces. The maximum over the whole text gives all lines one
    // height.
    float ascender = fonts.face(FontRole::Text, style.bold).ascender();
    float descender = fonts.face(FontRole::Text, style.bold).descender();

    std::size_t para_start = 0;
    // With <=, a text ending in a line feed gets an empty last line, and an empty text gets one
    // empty line.
    while (para_start <= text.size()) {
        std::size_t para_end = text.find(U'\n', para_start);
        if (para_end == std::u32string::npos) para_end = text.size();
        std::size_t content_end = para_end;
        if (content_end > para_start && text[content_end - 1] == U'\r') --content_end;
        std::u32string para = text.substr(para_start, content_end - para_start);

        if (para.empty()) {
            layout.lines.push_back(LaidLine{});
        } else {
            std::vector<FriBidiChar> chars(para.begin(), para.end());
            std::vector<FriBidiCharType> types(para.size());
            std::vector<FriBidiBracketType> brackets(para.size());
            std::vector<FriBidiLevel> levels(para.size());
            fribidi_get_bidi_types(chars.data(), FriBidiStrIndex(chars.size()), types.data());
            fribidi_get_bracket_types(chars.data(), FriBidiStrIndex(chars.size()), types.data(), brackets.data());
            // ON lets FriBidi choose the direction from the paragraph's first strong character;
            // the call writes the result back to `base`.
            FriBidiParType base = FRIBIDI_PAR_ON;
            if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), FriBidiStrIndex(chars.size()),
                                                     &base, levels.data()))
                std::fill(levels.begin(), levels.end(), FriBidiLevel(0));
            bool rtl = FRIBIDI_IS_RTL(base);

            std::vector<Run> runs = itemize(fonts, para, levels, style.bold);
            // Faces with tall metrics (Arabic ones leave room for stacked marks) widen the
            // lines a little, not by their whole extra height.
            const FontFace& text_face = fonts.face(FontRole::Text, style.bold);
            // With a text ascender of 1.0, a face of 1.4 raises the line's to 1.12 and one of 1.05
            // to 1.05.
            for (const Run& r : runs) {
                ascender = std::max(ascender, std::min(r.face->ascender(), text_face.ascender() * 1.12f));
                descender = std::max(descender, std::min(r.face->descender(), text_face.descender() * 1.12f));
            }
            Measured m = measure(para, runs, style.size);
            for (auto [a, b] : break_lines(para, m, style.box_width)) {
                while (b > a && is_space(para[b - 1])) --b;
                std::vector<Run> line_runs;
                for (const Run& r : runs) {
                    // The part of the run on this line: run [0, 10) on line [6, 14) gives [6, 10).
                    // Clipping precedes ordering because the visual order is a matter of each line
                    // by itself.
                    std::size_t s = std::max(r.start, a), e = std::min(r.end, b);
                    if (s < e) line_runs.push_back(Run{s, e, r.level, r.script, r.face});
                }
                order_visually(line_runs);
                LaidLine line;
                line.rtl = rtl;
                float pen = 0;
                for (const Run& r : line_runs) {
                    Shaped s = shape(para, r.start, r.end, r, style.size);
                    for (std::size_t g = 0; g < s.info.size(); ++g) {
                        // HarfBuzz's y points up and the layout's down, hence the minus. Adding
                        // para_start turns the paragraph index into one for the whole text, as
                        // missing_characters expects.
                        line.glyphs.push_back(PlacedGlyph{
                            r.face, s.info[g].codepoint, pen + float(s.pos[g].x_offset) / 64.0f,
                            -float(s.pos[g].y_offset) / 64.0f, std::uint32_t(para_start + s.info[g].cluster)});
                        pen += float(s.pos[g].x_advance) / 64.0f;
                    }
                }
                line.width = pen;
                layout.lines.push_back(std::move(line));
            }
        }
        if (para_end == text.size()) break;
        para_start = para_end + 1;
    }

    const float line_height = (ascender + descender) * style.size;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        LaidLine& line = layout.lines[i];
        // At size 40 with ascender 1.0 and descender 0.25, lines are 50 apart and baselines fall
        // at 40, 90, 140.
        line.baseline = ascender * style.size + float(i) * line_height;
        Align align = style.align;
        if (align == Align::Natural) align = line.rtl ? Align::Right : Align::Left;
        // Without a box each line is its own box, so nothing is free and every line starts at 0.
        float box = style.box_width > 0 ? style.box_width : line.width;
        // A line slightly wider than the box starts at its left edge, never before it.
        float free = std::max(0.0f, box - line.width);
        line.left = align == Align::Left ? 0 : align == Align::Right ? free : free / 2;
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = float(layout.lines.size()) * line_height;
    return layout;
}

}  // namespace hosts::render
