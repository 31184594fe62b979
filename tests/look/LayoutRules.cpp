#include "tests/look/LayoutRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/ObjectPath.h"

namespace look {

using hosts::render::CanvasRect;
using hosts::render::canvas_width;
using hosts::render::canvas_height;

namespace {

void each(platform::Object& o, const std::function<void(platform::Object&)>& f) {
    f(o);
    for (auto& c : o.children()) each(*c, f);
}

// A button on a card or dialog (an ancestor draws a picture narrower than the screen) follows
// that card's own margins.
bool on_the_screen(const platform::Object& o) {
    for (const platform::Object* p = o.parent(); p; p = p->parent())
        if ((p->image() || p->raw_image()) && p->rect().size.x < canvas_width) return false;
    return true;
}

bool near(float a, float b) { return std::abs(a - b) <= 1; }

// The word ranges [start, end) of the code points a line shows.
std::vector<std::pair<std::size_t, std::size_t>> words_of(const hosts::render::LaidLine& line,
                                                           const std::u32string& text) {
    if (line.glyphs.empty()) return {};
    std::size_t lo = text.size(), hi = 0;
    for (const auto& g : line.glyphs) {
        lo = std::min<std::size_t>(lo, g.cluster);
        hi = std::max<std::size_t>(hi, g.cluster);
    }
    hi = std::min(hi + 1, text.size());
    while (hi < text.size() && text[hi] != U' ' && text[hi] != U'\n') ++hi;  // the rest of the last cluster
    std::vector<std::pair<std::size_t, std::size_t>> words;
    std::size_t i = lo;
    while (i < hi) {
        while (i < hi && text[i] == U' ') ++i;
        std::size_t j = i;
        while (j < hi && text[j] != U' ') ++j;
        if (j > i) words.emplace_back(i, j);
        i = j;
    }
    return words;
}

std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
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
    return out;
}

}  // namespace

bool orphaned_last_word(const hosts::render::TextLayout& layout, const hosts::render::Fonts& fonts,
                        const hosts::render::TextStyle& style) {
    const auto& lines = layout.lines;
    if (lines.size() < 2) return false;
    const auto last = words_of(lines.back(), layout.code_points);
    const auto before = words_of(lines[lines.size() - 2], layout.code_points);
    if (last.size() != 1 || before.size() < 2) return false;
    // A line feed ends the paragraph on purpose: a single word after one is no orphan.
    for (std::size_t i = before.back().second; i < last.front().first; ++i)
        if (layout.code_points[i] == U'\n') return false;
    const std::u32string joined = layout.code_points.substr(before.back().first, last.front().second - before.back().first);
    hosts::render::TextStyle one_line = style;
    one_line.box_width = 0;
    return hosts::render::layout_text(fonts, utf8(joined), one_line).width <= style.box_width;
}

std::vector<std::string> layout_faults(platform::Object& root, bool rtl,
                                       const std::vector<hosts::render::DrawnText>& texts,
                                       const hosts::render::Fonts& fonts) {
    std::vector<std::string> faults;
    each(root, [&](platform::Object& o) {
        if (!o.button()) return;
        const auto& size = o.rect().size;
        if (size.x < min_target || size.y < min_target)
            faults.push_back(fmt::format("{}: touch target {}x{} units, smaller than {}x{}", o.path(), size.x, size.y,
                                         min_target, min_target));
    });

    // Shown buttons on the screen: wide ones span the margins, and so do rows of them.
    std::map<int, std::vector<std::pair<platform::Object*, CanvasRect>>> rows;  // by centre height
    each(root, [&](platform::Object& o) {
        if (!o.button() || !o.active_in_hierarchy() || !on_the_screen(o)) return;
        const CanvasRect r = hosts::render::canvas_rect(o, rtl);
        if (r.w > canvas_width / 2) {
            if (!near(r.x, side_margin) || !near(r.x + r.w, canvas_width - side_margin))
                faults.push_back(fmt::format("{}: spans {}..{}, not the margins {}..{}", o.path(), r.x, r.x + r.w,
                                             side_margin, canvas_width - side_margin));
        } else {
            rows[int(std::lround(r.y + r.h / 2))].emplace_back(&o, r);
        }
    });
    for (const auto& [y, row] : rows) {
        if (row.size() < 2) continue;
        float lo = canvas_width, hi = 0;
        for (const auto& [o, r] : row) {
            lo = std::min(lo, r.x);
            hi = std::max(hi, r.x + r.w);
        }
        if (!near(lo, side_margin) || !near(hi, canvas_width - side_margin))
            faults.push_back(fmt::format("{}: its row spans {}..{}, not the margins {}..{}", row.front().first->path(), lo,
                                         hi, side_margin, canvas_width - side_margin));
    }

    // A toast on screen covers no button.
    each(root, [&](platform::Object& toast) {
        if (toast.name() != "Toast" || !toast.active_in_hierarchy()) return;
        const CanvasRect t = hosts::render::canvas_rect(toast, rtl);
        each(root, [&](platform::Object& o) {
            if (!o.button() || !o.active_in_hierarchy()) return;
            const CanvasRect b = hosts::render::canvas_rect(o, rtl);
            if (t.x < b.x + b.w && b.x < t.x + t.w && t.y < b.y + b.h && b.y < t.y + t.h)
                faults.push_back(fmt::format("{}: covers the button {}", toast.path(), o.path()));
        });
    });

    for (const auto& t : texts) {
        const float size = t.style.size, wanted = t.wanted_size;
        if (!t.fits) faults.push_back(fmt::format("{}: \"{}\" does not fit its rectangle, even one size step smaller", t.name, t.text));
        if (size < readable_size)
            faults.push_back(fmt::format("{}: \"{}\" drawn at {:.0f} units, below the readable {}", t.name, t.text, size,
                                         readable_size));
        // The rest holds for the scene's labels (the ad overlay lays out its own pieces).
        platform::Object* o = t.name.empty() || t.name.front() != '/' ? nullptr : engine::find_by_path(root, t.name);
        if (!o) continue;
        // Titles: large text at the top of the screen is centred on it.
        if (wanted >= 60 && float(t.box.y) < 260 && !near(float(t.box.x) + float(t.box.w) / 2, canvas_width / 2))
            faults.push_back(fmt::format("{}: title \"{}\" is centred at {}, not on the screen", t.name, t.text,
                                         float(t.box.x) + float(t.box.w) / 2));
        for (platform::Object* b = o; b; b = b->parent()) {
            if (!b->button()) continue;
            const CanvasRect r = hosts::render::canvas_rect(*b, rtl);
            const float left = float(t.ink.x), right = float(t.ink.x + t.ink.w);
            const float top = canvas_height - float(t.ink.y), bottom = canvas_height - float(t.ink.y + t.ink.h);
            if (left < r.x + button_margin_x || right > r.x + r.w - button_margin_x || bottom < r.y + button_margin_y ||
                top > r.y + r.h - button_margin_y)
                faults.push_back(fmt::format("{}: \"{}\" comes closer than {}x{} units to the edge of {}", t.name, t.text,
                                             button_margin_x, button_margin_y, b->path()));
            break;
        }
        const auto layout = hosts::render::layout_text(fonts, t.text, t.style);
        if (orphaned_last_word(layout, fonts, t.style))
            faults.push_back(fmt::format("{}: \"{}\" leaves one word alone on its last line", t.name, t.text));
    }
    return faults;
}

}  // namespace look
