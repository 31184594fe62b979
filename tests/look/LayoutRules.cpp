/*
 * Checks a drawn screen against layout rules and reports each breach as a sentence; an empty list
 * means that no rule was broken. layout_faults collects the shown buttons and the ad pieces, tests
 * them as controls, and then goes through the drawn texts one by one. While an ad covers the
 * scene, the rules for the scene's own buttons, rows, scroll handles and toasts are left out.
 * Layout rectangles are in canvas units, so the pixel rectangles of texts are converted before
 * they are compared. Two separate checks look at the digits in a text and at undrawn edges of a
 * picture.
 */
#include "tests/look/LayoutRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/ObjectPath.h"

namespace look {

using engine::CanvasRect;
using hosts::render::DrawnText;
using hosts::render::PixelRect;

namespace {

// Visits a parent before its children, inactive objects included, so each caller tests for
// activity itself. `f` must not add or remove children, as the loop is running over them.
void each(platform::Object& o, const std::function<void(platform::Object&)>& f) {
    f(o);
    for (auto& c : o.children()) each(*c, f);
}

bool near(float a, float b) { return std::abs(a - b) <= 1; }

std::string show(const CanvasRect& r) { return fmt::format("[{:.0f}, {:.0f}, {:.0f}x{:.0f}]", r.x, r.y, r.w, r.h); }

// An object is not its own ancestor, so callers that mean "the same or above" compare the two
// pointers as well.
bool is_ancestor(const platform::Object* a, const platform::Object* o) {
    for (const platform::Object* p = o->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

// Whether an ancestor of `o` scrolls.
bool in_scroll_view(const platform::Object& o) {
    // Starts at the parent: the scrolling object itself is not in its own scroll view.
    for (const platform::Object* p = o.parent(); p; p = p->parent())
        if (p->rect().stack.scroll) return true;
    return false;
}

// Inside `outer`, give or take a unit.
bool inside(const CanvasRect& r, const CanvasRect& outer) {
    return r.x >= outer.x - 1 && r.y >= outer.y - 1 && r.x + r.w <= outer.x + outer.w + 1 &&
           r.y + r.h <= outer.y + outer.h + 1;
}

// A button on a card or dialog (an ancestor draws a picture narrower than the safe area) follows
// that card's own margins.
bool on_the_screen(const platform::Object& o, const engine::Layout& layout) {
    // A picture as wide as the safe area, such as a page's background, does not make a card, so
    // the search goes on upward past it.
    for (const platform::Object* p = o.parent(); p; p = p->parent())
        if (p->image() || p->raw_image())
            if (const engine::LayoutBox* b = layout.box(*p); b && b->rect.w < layout.safe_area().w - 1) return false;
    return true;
}

// The word ranges [start, end) of the code points a line shows.
std::vector<std::pair<std::size_t, std::size_t>> words_of(const hosts::render::LaidLine& line,
                                                          const std::u32string& text) {
    if (line.glyphs.empty()) return {};
    // Glyphs of right-to-left text do not come in text order, so the range is found from the
    // lowest and highest cluster and not from the first and last glyph.
    std::size_t lo = text.size(), hi = 0;
    for (const auto& g : line.glyphs) {
        lo = std::min<std::size_t>(lo, g.cluster);
        hi = std::max<std::size_t>(hi, g.cluster);
    }
    // A cluster gives only the first code point its glyph stands for. If the last glyph joins the
    // letters at 4 and 5, hi is 5 here, and the loop below takes it to 6.
    hi = std::min(hi + 1, text.size());
    while (hi < text.size() && text[hi] != U' ' && text[hi] != U'\n') ++hi;  // the rest of the last cluster
    std::vector<std::pair<std::size_t, std::size_t>> words;
    std::size_t i = lo;
    // Runs of spaces make no empty words: "a  bc" gives [0, 1) and [3, 5).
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
    for (char32_t c : s) hosts::render::append_utf8(out, c);
    return out;
}

}  // namespace

// Tells whether a single word on the last line could have had company: it is an orphan only if the
// last word of the line before and the lone word fit side by side in the box. Two long words that
// need a line each are no fault.
bool orphaned_last_word(const hosts::render::TextLayout& layout, const hosts::render::Fonts& fonts,
                        const hosts::render::TextStyle& style) {
    const auto& lines = layout.lines;
    if (lines.size() < 2) return false;
    const auto last = words_of(lines.back(), layout.code_points);
    const auto before = words_of(lines[lines.size() - 2], layout.code_points);
    // The line before needs two words, or moving its last one down would leave it empty.
    if (last.size() != 1 || before.size() < 2) return false;
    // A line feed ends the paragraph on purpose: a single word after one is no orphan.
    for (std::size_t i = before.back().second; i < last.front().first; ++i)
        if (layout.code_points[i] == U'\n') return false;
    const std::u32string joined =
        layout.code_points.substr(before.back().first, last.front().second - before.back().first);
    hosts::render::TextStyle one_line = style;
    // The joined words are measured without the box, and their width is then held against the
    // original box width.
    one_line.box_width = 0;
    return hosts::render::layout_text(fonts, utf8(joined), one_line).width <= style.box_width;
}

// Walks the ad overlay from its root. An inactive object, or one without a layout box, ends the
// walk for everything below it.
std::vector<AdPiece> ad_pieces(const hosts::render::AdScreens& ads) {
    std::vector<AdPiece> out;
    if (!ads.root()) return out;
    std::function<void(platform::Object&)> walk = [&](platform::Object& o) {
        if (!o.active_self()) return;
        const engine::LayoutBox* b = ads.layout().box(o);
        if (!b) return;
        // Comes before the name test, so a button named "Banner" is a control. The names "Banner"
        // and "Side" are the only mark of a banner here; under another name it would escape the
        // banner rules.
        if (o.button())
            out.push_back({AdPiece::Kind::Control, b->rect, o.path(),
                           in_scroll_view(o) ? std::optional(b->visible()) : std::nullopt});
        else if (o.name() == "Banner" || o.name() == "Side")
            out.push_back({AdPiece::Kind::Banner, b->rect, o.path(), std::nullopt});
        for (auto& c : o.children()) walk(*c);
    };
    walk(*ads.root());
    return out;
}

// A search from the end that may start only at 0 is a prefix test: "/Ads/Close" matches and
// "/Menu/Ads/Close" does not.
bool is_ad_text(const DrawnText& t) { return t.name.rfind("/Ads/", 0) == 0; }

std::vector<std::string> layout_faults(const DrawnScreen& screen, const hosts::render::Fonts& fonts) {
    std::vector<std::string> faults;
    const engine::Layout& layout = screen.layout;
    // Controls and banners are held to the inset area, margins and titles to the safe area, and
    // the off-screen tests to the whole canvas.
    const CanvasRect inset_area = layout.inset_area(), safe = layout.safe_area();
    const CanvasRect whole = layout.canvas();
    const float target = layout.dp(min_target_dp);
    auto canvas_of = [&](const PixelRect& p) { return layout.from_display(p); };

    // The shown buttons, where they are drawn.
    std::vector<std::pair<platform::Object*, CanvasRect>> buttons;
    // Buttons without a layout box are left out, which is why the code below can use layout.box()
    // of a listed button without testing it for null.
    each(screen.root, [&](platform::Object& o) {
        if (!o.button() || !o.active_in_hierarchy()) return;
        if (const engine::LayoutBox* b = layout.box(o)) buttons.emplace_back(&o, b->rect);
    });
    // A full-screen ad or the consent form covers the scene: its own controls count then.
    const bool covered = screen.ads.covers_scene();
    const std::vector<AdPiece> ads = ad_pieces(screen.ads);

    auto target_rule = [&](const std::string& name, const CanvasRect& r) {
        // Half a unit is forgiven for rounding: with a target of 126 units, 125.5 still passes.
        if (r.w < target - 0.5f || r.h < target - 0.5f)
            faults.push_back(fmt::format("{}: touch target {:.0f}x{:.0f} units, smaller than 48 dp ({:.0f} units)",
                                         name, r.w, r.h, target));
    };
    auto control_rules = [&](const std::string& name, const CanvasRect& r) {
        target_rule(name, r);
        if (!inside(r, inset_area))
            faults.push_back(fmt::format("{}: at {}, reaches into the insets (the safe area is {})", name, show(r),
                                         show(inset_area)));
    };
    // A control in a column that scrolls to it: its size counts, and the part in view.
    auto scrolled_rules = [&](const std::string& name, const CanvasRect& r, const CanvasRect& seen) {
        // A control scrolled out of view has no visible part and is not judged until it is
        // scrolled to.
        if (seen.w <= 0 || seen.h <= 0) return;
        // The full rectangle is measured, so a button that the column cuts in half is not called
        // too small.
        target_rule(name, r);
        if (!inside(seen, inset_area))
            faults.push_back(fmt::format("{}: shows at {}, inside the insets", name, show(seen)));
    };
    for (const auto& ad : ads) {
        if (ad.kind == AdPiece::Kind::Banner && !inside(ad.rect, inset_area))
            faults.push_back(fmt::format("ad banner: at {}, reaches into the insets", show(ad.rect)));
        if (ad.kind != AdPiece::Kind::Control) continue;
        if (ad.seen)
            scrolled_rules(ad.name, ad.rect, *ad.seen);
        else
            control_rules(ad.name, ad.rect);
    }
    if (!covered) {
        for (const auto& [o, r] : buttons) {
            // A control is on screen, or in a column that scrolls to it.
            if (!in_scroll_view(*o)) {
                if (!inside(r, whole)) faults.push_back(fmt::format("{}: at {}, off the screen", o->path(), show(r)));
                control_rules(o->path(), r);
            } else {
                scrolled_rules(o->path(), r, layout.box(*o)->visible());
            }
        }
        // No two controls overlap (a button inside another is one control; one under a dialog's
        // backdrop is out of reach).
        const engine::DrawOrder order(layout, screen.root);
        // Starting j after i compares each pair once and no button with itself.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const auto& [a, ra] = buttons[i];
                const auto& [b, rb] = buttons[j];
                if (is_ancestor(a, b) || is_ancestor(b, a) || order.shielded(*a) || order.shielded(*b)) continue;
                // Only visible parts are compared, so a button scrolled away under a fixed one is
                // no overlap. More than one unit is asked for both ways, so buttons that merely
                // touch pass.
                const CanvasRect both = layout.box(*a)->visible().intersect(layout.box(*b)->visible());
                if (both.w > 1 && both.h > 1)
                    faults.push_back(fmt::format("{}: overlaps {} at {}", a->path(), b->path(), show(both)));
            }
        // Shown buttons on the screen: wide ones span the margins, and so do rows of them.
        const float lo_margin = safe.x + side_margin, hi_margin = safe.x + safe.w - side_margin;
        // Two buttons share a row if their centres round to the same unit: y 100 with height 80
        // and y 110 with height 60 both give 140.
        std::map<int, std::vector<std::pair<platform::Object*, CanvasRect>>> rows;  // by centre height
        for (const auto& [o, r] : buttons) {
            if (!on_the_screen(*o, layout)) continue;
            // A button wider than half the safe area has to reach both margins by itself; narrower
            // ones are judged together with their row.
            if (r.w > safe.w / 2) {
                if (!near(r.x, lo_margin) || !near(r.x + r.w, hi_margin))
                    faults.push_back(fmt::format("{}: spans {:.0f}..{:.0f}, not the margins {:.0f}..{:.0f}", o->path(),
                                                 r.x, r.x + r.w, lo_margin, hi_margin));
            } else {
                rows[int(std::lround(r.y + r.h / 2))].emplace_back(o, r);
            }
        }
        for (const auto& [y, row] : rows) {
            // A narrow button alone at its height may stand anywhere.
            if (row.size() < 2) continue;
            // Only the outer ends of the row count, from the leftmost edge to the rightmost; the
            // gaps between its buttons are not checked.
            float lo = layout.canvas_width(), hi = 0;
            for (const auto& [o, r] : row) {
                lo = std::min(lo, r.x);
                hi = std::max(hi, r.x + r.w);
            }
            if (!near(lo, lo_margin) || !near(hi, hi_margin))
                faults.push_back(fmt::format("{}: its row spans {:.0f}..{:.0f}, not the margins {:.0f}..{:.0f}",
                                             row.front().first->path(), lo, hi, lo_margin, hi_margin));
        }
        // A column that scrolls shows that it does.
        each(screen.root, [&](platform::Object& view) {
            const engine::ScrollState* st = layout.scroll(view);
            const engine::LayoutBox* b = layout.box(view);
            // Content at most one unit longer than the viewport has nothing to scroll to, so no
            // handle is asked for.
            if (!st || !b || st->content <= st->viewport + 1 || b->visible().empty() || !view.active_in_hierarchy())
                return;
            const bool drawn =
                std::any_of(screen.pictures.begin(), screen.pictures.end(), [&](const hosts::render::DrawnPicture& p) {
                    // The handle is recognised by its picture's name, the view's path with
                    // "#scroll" added, so this has to match the name under which it is drawn.
                    return p.name == view.path() + "#scroll" && !p.rect.empty();
                });
            if (!drawn) faults.push_back(fmt::format("{}: scrolls, and shows no scroll handle", view.path()));
        });
        // A toast and the banner cover no control and no heading of the scene.
        std::vector<std::pair<platform::Object*, CanvasRect>> marks;
        // Collects what must stay uncovered: active buttons and headings, by their visible parts
        // only, so one scrolled out of view cannot be covered.
        each(screen.root, [&](platform::Object& o) {
            if (!o.active_in_hierarchy() || (!o.button() && o.access().role != platform::AccessRole::Heading)) return;
            if (const engine::LayoutBox* b = layout.box(o); b && !b->visible().empty())
                marks.emplace_back(&o, b->visible());
        });
        auto what = [](const platform::Object& o) { return o.button() ? "the button " : "the heading "; };
        each(screen.root, [&](platform::Object& toast) {
            // `keep_clear` is what marks a toast here. The toast itself and whatever is inside it
            // are exempt, so a toast's own button does not count as covered.
            if (!toast.rect().keep_clear || !toast.active_in_hierarchy() || !layout.box(toast)) return;
            const CanvasRect t = layout.box(toast)->rect;
            for (const auto& [o, r] : marks)
                if (o != &toast && !is_ancestor(&toast, o) && t.intersect(r).w > 1 && t.intersect(r).h > 1)
                    faults.push_back(fmt::format("{}: covers {}{}", toast.path(), what(*o), o->path()));
        });
        for (const auto& ad : ads)
            if (ad.kind == AdPiece::Kind::Banner)
                for (const auto& [o, r] : marks)
                    if (ad.rect.intersect(r).w > 1 && ad.rect.intersect(r).h > 1)
                        faults.push_back(fmt::format("the banner covers {}{} at {}", what(*o), o->path(),
                                                     show(ad.rect.intersect(r))));
    }

    const engine::DrawOrder drawn_order(layout, screen.root);
    for (const DrawnText& t : screen.texts) {
        // Every character has a glyph: no empty box (.notdef) is drawn. What the draw shaped says
        // so, glyph by glyph, whatever the pixels look like.
        for (const char32_t c : t.missing)
            faults.push_back(
                fmt::format("{}: \"{}\" draws U+{:04X} as an empty box (.notdef): no font on this "
                            "machine has it",
                            t.name, t.text, std::uint32_t(c)));
        const float size = t.style.size, wanted = t.wanted_size;
        const CanvasRect ink = canvas_of(t.ink), clip = canvas_of(t.clip);
        // A name without a leading slash is no path in the scene. `o` is then null, and the text
        // skips the rules for scene labels further down.
        platform::Object* o =
            t.name.empty() || t.name.front() != '/' ? nullptr : engine::find_by_path(screen.root, t.name);
        // A scrolling column cuts it (also one as tall as the screen, scrolled).
        const bool clipped = !inside(whole, clip) || (o && in_scroll_view(*o) && !inside(ink, clip));
        // These are alternatives: a text that does not fit is not reported a second time for being
        // shrunk.
        if (!t.fits)
            faults.push_back(fmt::format("{}: \"{}\" does not fit its rectangle", t.name, t.text));
        else if (size < wanted - 0.5f)
            faults.push_back(fmt::format("{}: \"{}\" drawn at {:.0f} pixels, smaller than the {:.0f} asked for", t.name,
                                         t.text, size, wanted));
        // Both sides are in pixels: at density 3, a limit of 12 dp would be 36 pixels. This holds
        // apart from the size asked for, so a label that asks for too little is reported too.
        if (size < layout.input().screen.density * readable_dp - 0.5f)
            faults.push_back(fmt::format("{}: \"{}\" drawn at {:.0f} pixels, below the readable {} dp", t.name, t.text,
                                         size, readable_dp));
        if (!clipped && !inside(ink, whole))
            faults.push_back(fmt::format("{}: \"{}\" leaves the screen", t.name, t.text));
        // Scene texts under a covering ad are not held to the insets, and texts of the ad overlay
        // are exempt at any time.
        if (!clipped && !covered && !inside(ink, inset_area) && !is_ad_text(t))
            faults.push_back(fmt::format("{}: \"{}\" at {}, reaches into the insets", t.name, t.text, show(ink)));
        // The rest holds for the scene's labels (the ad overlay lays out its own pieces).
        if (!o || covered) continue;
        // The title rule below takes y + h as the upper edge: with a safe area from 0 to 1920, a
        // box reaching above 1660 counts as being at the top.
        const CanvasRect box = canvas_of(t.box);
        // Titles: large text at the top of the screen is centred on it.
        if (o->label() && o->label()->font_size() >= 60 && box.y + box.h > safe.y + safe.h - 260 &&
            !near(box.x + box.w / 2, safe.x + safe.w / 2))
            faults.push_back(fmt::format("{}: title \"{}\" is centred at {:.0f}, not on the screen", t.name, t.text,
                                         box.x + box.w / 2));
        // Nothing drawn over what the text lies on cuts into it: a decoration beside a title keeps
        // clear of its letters (a toast may lie over a text, a dialog over the page it hides).
        if (!drawn_order.shielded(*o)) {
            // The picture the text lies on: the last one in the list that was drawn before the
            // text and holds all its ink. If none does, every picture is looked at below.
            const hosts::render::DrawnPicture* plate = nullptr;
            for (const auto& p : screen.pictures)
                if (p.order < t.order && inside(ink, p.rect.intersect(p.clip))) plate = &p;
            for (const auto& p : screen.pictures) {
                // The plate hides what was drawn before it, so only later pictures can cut into
                // the text.
                if (plate && p.order <= plate->order) continue;
                // Neither parts drawn under a name with '#', such as a scroll handle, nor the ad
                // overlay's pictures count as decoration.
                if (p.name.find('#') != std::string::npos || p.name.rfind("/Ads/", 0) == 0) continue;
                const platform::Object* q = engine::find_by_path(screen.root, p.name);
                if (!q || q == o || is_ancestor(q, o) || q->rect().keep_clear) continue;
                bool in_toast = false;
                // Climbs from the picture itself upward, so a picture anywhere inside a toast is
                // exempt, not just the toast's own.
                for (const platform::Object* a = q; a; a = a->parent()) in_toast = in_toast || a->rect().keep_clear;
                if (in_toast) continue;
                const CanvasRect seen = p.rect.intersect(p.clip), both = seen.intersect(ink);
                // Only a partial overlap is a cut. A picture that holds all the ink lies behind or
                // over the text as a whole, which is a different matter.
                if (both.w > 1 && both.h > 1 && !inside(ink, seen))
                    faults.push_back(
                        fmt::format("{}: \"{}\" is cut into by {} at {}", t.name, t.text, p.name, show(both)));
            }
        }
        // A text on its own picture (a toast's pill) keeps its ink on it.
        if ((o->image() || o->raw_image()) && !o->button() && !inside(ink, box))
            faults.push_back(fmt::format("{}: \"{}\" reaches past its own picture", t.name, t.text));
        // Starts at the text's own object and stops at the nearest button with a box, so an outer
        // button around that one is not checked.
        for (platform::Object* b = o; b; b = b->parent()) {
            if (!b->button() || !layout.box(*b)) continue;
            const CanvasRect r = layout.box(*b)->rect;
            // With a button from 100 to 400 and a side margin of 20, the ink has to stay within
            // 120..380.
            if (ink.x < r.x + button_margin_x || ink.x + ink.w > r.x + r.w - button_margin_x ||
                ink.y < r.y + button_margin_y || ink.y + ink.h > r.y + r.h - button_margin_y)
                faults.push_back(fmt::format("{}: \"{}\" comes closer than {}x{} units to the edge of {}", t.name,
                                             t.text, button_margin_x, button_margin_y, b->path()));
            break;
        }
        // Laid out again from the text and the style it was drawn with, to get the lines and
        // clusters that the orphan test needs.
        const auto laid = hosts::render::layout_text(fonts, t.text, t.style);
        if (orphaned_last_word(laid, fonts, t.style))
            faults.push_back(fmt::format("{}: \"{}\" leaves one word alone on its last line", t.name, t.text));
    }
    return faults;
}

std::vector<std::string> digit_styles(const std::string& text) {
    std::vector<std::string> styles;
    auto note = [&](const char* style) {
        if (std::find(styles.begin(), styles.end(), style) == styles.end()) styles.emplace_back(style);
    };
    // Compared as code points, since the Arabic digits take two bytes each in UTF-8.
    for (char32_t c : hosts::render::decode_utf8(text)) {
        if (c >= U'0' && c <= U'9') note("western (0-9)");
        if (c >= U'\u0660' && c <= U'\u0669') note("Arabic-Indic (\u0660-\u0669)");
        if (c >= U'\u06F0' && c <= U'\u06F9') note("Eastern Arabic-Indic (\u06F0-\u06F9)");
    }
    return styles;
}

// Expects width * height pixels, row after row. Only the outermost row or column on each side is
// looked at, so a band one pixel wide is enough to be reported.
std::vector<std::string> edge_faults(const std::vector<std::uint32_t>& argb, int width, int height) {
    // Nothing drawn: the renderer's clear colours, or black.
    auto empty = [](std::uint32_t p) {
        const std::uint32_t rgb = p & 0xFFFFFF;
        // An exact match with alpha ignored; if the renderer clears to another colour, it has to
        // be listed here or the bands will go unnoticed.
        return rgb == 0x0B1014 || rgb == 0x10262E || rgb == 0x000000;
    };
    // Walks n pixels from (x0, y0) in steps of (dx, dy). A single drawn pixel ends the walk and
    // clears that edge.
    auto band = [&](int x0, int y0, int dx, int dy, int n) {
        for (int i = 0; i < n; ++i)
            if (!empty(argb[std::size_t(y0 + dy * i) * std::size_t(width) + std::size_t(x0 + dx * i)])) return false;
        return true;
    };
    std::vector<std::string> faults;
    if (band(0, 0, 1, 0, width)) faults.push_back("a band of nothing drawn along the top edge");
    if (band(0, height - 1, 1, 0, width)) faults.push_back("a band of nothing drawn along the bottom edge");
    if (band(0, 0, 0, 1, height)) faults.push_back("a band of nothing drawn along the left edge");
    if (band(width - 1, 0, 0, 1, height)) faults.push_back("a band of nothing drawn along the right edge");
    return faults;
}

}  // namespace look
