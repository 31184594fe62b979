/*
 * Turns a tree of objects into boxes in canvas units, y up, and answers from them what lies under
 * a point, what scrolls and which pixels a box covers. update() derives the scale, canvas and safe
 * area, runs a LayoutPass over the tree, then shifts the objects that must keep clear of controls,
 * with a second pass when one finds no room. Boxes, scroll offsets and measured text heights stay
 * in Layout between updates, while the working maps last for one pass. Scrolling changes only an
 * offset and marks the layout stale, so the boxes follow at the next update().
 */
#include "engine/Layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

using platform::Object;

// Sizes up to 36 scale in full; above that only the first 36 units do, so large titles grow less.
// At a scale of 1.5, 24 becomes 36, but 72 becomes 72 + 0.5 * 36 = 90 and not 108.
float scaled_text_size(float size, float font_scale) {
    constexpr float body = 36;
    return size + (font_scale - 1) * std::min(size, body);
}

// The density at which the shorter side measures exactly a phone's width in dp; using the shorter
// side gives the same answer in both orientations.
float phone_density(int width, int height) {
    return float(std::min(width, height)) / (phone_canvas_width / units_per_dp);
}

// The divisor is the canvas width: the screen's width in dp turned into units, but at least
// phone_canvas_width. A narrower screen therefore shrinks everything instead of getting a narrower
// canvas. The lower bounds on width and density keep the divisions away from zero.
float pixels_per_unit(const ScreenShape& s) {
    const float width = float(std::max(1, s.width));
    return width / std::max(phone_canvas_width, width / std::max(0.1f, s.density) * units_per_dp);
}

ScreenShape screen_of(const Display& d) {
    ScreenShape s;
    // A phone turned on its side keeps a phone's width (411 dp) rather than a column narrower
    // than any phone, whose controls would be smaller than a finger; its screen scrolls.
    const float phone_width = phone_canvas_width / units_per_dp * std::max(0.1f, d.density);
    // The column's width is capped in proportion to the height. On a low, wide display that cap
    // falls below a phone's width, and the phone's width takes over; the display's own width still
    // limits both.
    const float widest = std::max(float(d.height) * widest_screen, phone_width);
    s.width = std::max(1, std::min(d.width, int(std::lround(widest))));
    s.height = std::max(1, d.height);
    // An odd pixel goes to the right: a 500 column on a 1001 display starts at 250. The side
    // insets count only past this strip, so a left inset of 270 leaves 20 in the column.
    s.x = (d.width - s.width) / 2;
    s.y = 0;
    // The insets that reach into the column.
    s.insets = {d.insets.top, d.insets.bottom, std::max(0, d.insets.left - s.x),
                std::max(0, d.insets.right - (d.width - s.x - s.width))};
    s.density = d.density;
    s.font_scale = d.font_scale;
    return s;
}

namespace {

// A stretch of one axis: where it starts and how long it is.
struct Span {
    float lo = 0, size = 0;
};

// Equal anchors mean a fixed size around one point; different ones mean the object spans the room
// between them.
bool stretches(float a0, float a1) { return a0 != a1; }

// The share of the spare room that goes before the contents.
float align_factor(platform::StackAlign a) {
    return a == platform::StackAlign::Start ? 0 : a == platform::StackAlign::Centre ? 0.5f : 1;
}

bool is_stacked(const Object& c) { return c.rect().area == platform::Area::Parent && !c.rect().floating; }

// The shown children that a stack places (the others keep their anchors), in their order.
std::vector<const Object*> stacked(const Object& o) {
    std::vector<const Object*> out;
    for (const auto& c : o.children())
        if (c->active_self() && is_stacked(*c)) out.push_back(c.get());
    // Stable, so children of equal order keep their order in the tree. This decides places only;
    // drawing and hit tests follow children().
    std::stable_sort(out.begin(), out.end(),
                     [](const Object* a, const Object* b) { return a->rect().order < b->rect().order; });
    return out;
}

// The pivot is the part of the size that lies before the anchor point: in a parent from 0 to 1000,
// anchor 0.5, pivot 0.5 and size 200 give a start of 400.
Span fixed_span(Span parent, float anchor, float pivot, float size, float pos) {
    const float at = parent.lo + anchor * parent.size + pos;
    return {at - pivot * size, size};
}

// Margins cut into the stretch and `pos` shifts the result without resizing it. Across a parent of
// 400 with margins 20 and 30, the span starts at 20 and is 350 long; margins larger than the room
// leave a length of 0.
Span stretched_span(Span parent, float a0, float a1, float lo_margin, float hi_margin, float pos) {
    const float lo = parent.lo + a0 * parent.size + lo_margin, hi = parent.lo + a1 * parent.size - hi_margin;
    return {lo + pos, std::max(0.0f, hi - lo)};
}

Span shrink(Span s, float lo, float hi) { return {s.lo + lo, std::max(0.0f, s.size - lo - hi)}; }

}  // namespace

// One layout of a tree: widths first (they never depend on content), then the heights the
// contents need (texts wrap in those widths), then every object's place, then mirroring and what
// scrolling columns cut away.
class LayoutPass {
public:
    LayoutPass(Layout& layout, const TextMeasure& measure) : l_(layout), measure_(measure) {}

    // The order is binding: place_y reads the widths and lines that place_x stores, and finish
    // reads both axes. With heights first, xs_ would yield widths of 0 and labels would get no
    // height.
    void run(const Object& root) {
        const CanvasRect canvas = l_.canvas();
        place_x(root, anchored_x(root, {0, l_.canvas_width_}));
        place_y(root, anchored_y(root, {0, l_.canvas_height_}));
        finish(root, canvas, canvas, l_.input_.rtl, canvas);
    }

    // Filled by place_y while it still reads the old offsets from the layout; update() moves it
    // over afterwards, which also drops views that are no longer shown.
    std::unordered_map<const Object*, ScrollState> scrolls;

private:
    using Line = std::vector<const Object*>;

    // The width a cell takes in a column whose inner width is `inner`: its share, or all of it
    // when what it holds is wider than its share (its longest word, say).
    float cell_width(const Object& k, float inner, float spacing) {
        // Counting one spacing per cell makes the shares fill the line exactly: with inner 1000
        // and spacing 20, a cell of 0.5 is 0.5 * 1020 - 20 = 490, and two of them plus the gap
        // make 1000. If cell_max is 300, ceil(1020 / 320) = 4 cells fit, each 1020 / 4 - 20 = 235
        // wide.
        float share = k.rect().cell * (inner + spacing) - spacing;
        // A cell bounded in width shares a wide column with more of its kind.
        if (const float most = k.rect().cell_max; most > 0 && share > most + 0.5f)
            share = (inner + spacing) / std::ceil((inner + spacing) / (most + spacing)) - spacing;
        // The half unit of slack keeps a rounding difference from throwing a cell onto a line of
        // its own.
        return min_width(k) > share + 0.5f ? inner : share;
    }

    // A column's shown children by the lines they take: one each, or side by side while their
    // cells fit; an overlaying child joins the line before it.
    std::vector<Line> lines_of(const Object& column, float inner) {
        const float spacing = column.rect().stack.spacing;
        std::vector<Line> lines;
        float used = 0;  // of the last line, as a share of the inner width
        for (const Object* k : stacked(column)) {
            // It adds nothing to `used`, so a later cell can still join the line. As the very
            // first child it has no line to join and is treated like the others.
            if (k->rect().overlays && !lines.empty()) {
                lines.back().push_back(k);
                continue;
            }
            // Each cell counts with one spacing, over the inner width plus one spacing, so two
            // cells of 490 with spacing 20 in 1000 add up to 1; the 1.0001 below absorbs float
            // error. A child without a cell counts 0, which starts a new line and keeps the next
            // cell from joining it.
            const float cell = k->rect().cell > 0 ? (cell_width(*k, inner, spacing) + spacing) / (inner + spacing) : 0;
            if (cell > 0 && used > 0 && used + cell <= 1.0001f) {
                lines.back().push_back(k);
                used += cell;
            } else {
                lines.push_back({k});
                used = cell;
            }
        }
        return lines;
    }

    // The narrowest an object can be without cutting a word: its longest word, its fixed-width
    // children, its stack's children side by side.
    float min_width(const Object& o) {
        // Asked for the same child when lines are formed and again when cells are placed, and each
        // answer walks a whole subtree, so it is kept for the pass.
        if (auto it = min_width_.find(&o); it != min_width_.end()) return it->second;
        float w = 0;
        if (const platform::Label* label = o.label(); label && !label->text().empty()) {
            const float s = l_.scale_, size = l_.text_size(label->font_size()) * s;
            const std::string& text = label->text();
            for (std::size_t i = 0; i < text.size();) {
                // The last word has no separator after it and ends at the text's size. Two
                // separators in a row give end == i, and there is nothing to measure.
                const std::size_t end = std::min(text.find_first_of(" \n", i), text.size());
                if (end > i)
                    w = std::max(w, (measure_.text_width(text.substr(i, end - i), size, label->bold()) + 1) / s);
                i = end + 1;
            }
        }
        const auto& st = o.rect().stack;
        float row = 0;
        for (const Object* k : stacked(o)) {
            const auto& t = k->rect();
            const bool stretched = stretches(t.anchor_min.x, t.anchor_max.x);
            // A stretched child gets only its share of the parent, so its need is divided by that
            // share: 200 units between anchors 0 and 0.5 call for a parent of 400.
            const float need =
                stretched ? (min_width(*k) + t.margin.left + t.margin.right) / std::abs(t.anchor_max.x - t.anchor_min.x)
                          : std::max(t.size.x, t.cell > 0 ? min_width(*k) : 0.0f);
            // A row adds its items up, where other objects take the widest. Only a flexible item
            // is asked for its content, since a fixed one keeps its size whatever it holds.
            if (st.axis == platform::StackAxis::Row)
                row += (t.flex > 0 ? std::max(t.size.x, min_width(*k)) : t.size.x) + st.spacing;
            else
                w = std::max(w, need);
        }
        // Every item added a spacing, one more than there are gaps. For an empty row the sum is
        // negative and max discards it.
        if (st.axis == platform::StackAxis::Row) w = std::max(w, row - st.spacing);
        if (st.axis != platform::StackAxis::None) w += st.padding.left + st.padding.right;
        return min_width_[&o] = w;
    }

    Span safe_x() const { return {l_.safe_.x, l_.safe_.w}; }
    Span safe_y() const { return {l_.safe_.y, l_.safe_.h}; }

    Span anchored_x(const Object& o, Span parent) const {
        const auto& t = o.rect();
        if (stretches(t.anchor_min.x, t.anchor_max.x))
            return stretched_span(parent, t.anchor_min.x, t.anchor_max.x, t.margin.left, t.margin.right,
                                  t.local_position.x);
        return fixed_span(parent, t.anchor_min.x, t.pivot.x, t.size.x, t.local_position.x);
    }

    // A fixed height grows to what the object's content needs.
    Span anchored_y(const Object& o, Span parent) {
        const auto& t = o.rect();
        if (stretches(t.anchor_min.y, t.anchor_max.y))
            return stretched_span(parent, t.anchor_min.y, t.anchor_max.y, t.margin.bottom, t.margin.top,
                                  t.local_position.y);
        // A fixed height grows away from the pivot: with pivot.y 1 the top edge stays and the
        // extra goes downwards.
        return fixed_span(parent, t.anchor_min.y, t.pivot.y, std::max(t.size.y, need(o)), t.local_position.y);
    }

    // Where the anchors of a child that the stack does not place refer to.
    Span outside_x(const Object& c, Span inner) const {
        // Applies to floating children too: those whose area is Parent are anchored to the room
        // left inside the stack's padding.
        if (c.rect().area == platform::Area::Safe) return safe_x();
        if (c.rect().area == platform::Area::Screen) return {0, l_.canvas_width_};
        return inner;
    }

    // What of a span the safe area covers, for a stack that keeps its children in it.
    static Span within(Span s, Span safe) {
        // Spans that do not meet give a length of 0, not a negative one.
        const float lo = std::max(s.lo, safe.lo), hi = std::min(s.lo + s.size, safe.lo + safe.size);
        return {lo, std::max(0.0f, hi - lo)};
    }

    void place_x(const Object& o, Span x) {
        xs_[&o] = x;
        const auto& st = o.rect().stack;
        const Span room = st.safe ? within(x, safe_x()) : x;
        Span inner = st.axis == platform::StackAxis::None ? x : shrink(room, st.padding.left, st.padding.right);
        if (st.axis == platform::StackAxis::Row) {
            const auto items = stacked(o);
            // The count is raised to 1 before the subtraction because it is unsigned: an empty row
            // would otherwise wrap round to a huge number of gaps.
            float fixed = st.spacing * float(std::max<std::size_t>(items.size(), 1) - 1), flex = 0;
            for (const Object* k : items) {
                fixed += k->rect().size.x;
                flex += k->rect().flex;
            }
            // Three items of 100 with spacing 20 in 600 leave 600 - 340 = 260. With flex 1, 0, 1
            // they become 230, 100 and 230; without flex the 260 goes around them by the
            // alignment. When it is negative, nothing shrinks and the row runs past its end.
            const float extra = inner.size - fixed;
            float at = inner.lo + (flex > 0 || extra <= 0 ? 0 : extra * align_factor(st.align));
            for (const Object* k : items) {
                const float w = k->rect().size.x + (flex > 0 && extra > 0 ? extra * k->rect().flex / flex : 0);
                // local_position moves this item alone; `at` advances without it, so its
                // neighbours stay put.
                place_x(*k, {at + k->rect().local_position.x, w});
                at += w + st.spacing;
            }
        } else if (st.axis == platform::StackAxis::Column) {
            // Kept for content() and place_y, which must stack exactly the lines whose widths are
            // set here.
            lines_[&o] = lines_of(o, inner.size);
            // place_x recurses inside this loop and adds entries to lines_. That is sound because
            // an unordered_map keeps references to its elements valid when it rehashes; a
            // container that moves its elements would break the loop.
            for (const auto& line : lines_[&o]) {
                float at = inner.lo;
                for (const Object* k : line) {
                    if (k->rect().cell <= 0) {
                        place_x(*k, anchored_x(*k, inner));
                        continue;
                    }
                    const float w = cell_width(*k, inner.size, st.spacing);
                    place_x(*k, {at + k->rect().local_position.x, std::max(0.0f, w)});
                    at += w + st.spacing;
                }
            }
        }
        // Picks up what the stack left out. Without an axis nothing was placed above, so every
        // shown child goes by its anchors.
        for (const auto& c : o.children()) {
            if (!c->active_self()) continue;
            if (!is_stacked(*c) || st.axis == platform::StackAxis::None)
                place_x(*c, anchored_x(*c, outside_x(*c, inner)));
        }
    }

    // Height of a label's text at the object's width, with a pixel to spare so that the drawn
    // box, rounded to pixels, still holds it.
    float label_height(const Object& o) {
        const platform::Label* label = o.label();
        if (!label || label->text().empty()) return 0;
        const float s = l_.scale_;
        // Rounded down to whole pixels, the unit the text is measured in, so wrapping never counts
        // on a fraction of a pixel that the box lacks.
        const float width = std::floor(xs_[&o].size * s);
        if (width <= 0) return 0;
        const float size = l_.text_size(label->font_size()) * s;
        // Everything the measured height depends on goes into the key. The size is kept in
        // sixteenths of a pixel, so 24.01 and 24 both give 384 and share one entry.
        const std::string key =
            fmt::format("{}\x1f{}\x1f{}\x1f{}", label->text(), std::lround(size * 16), label->bold(), width);
        auto it = l_.measured_.find(key);
        if (it == l_.measured_.end()) {
            const std::size_t bytes = key.size() + 64;  // the key and its node
            // The cache outlives the pass, so its bytes are bounded. It is emptied whole when the
            // next entry would not fit; the emplace below sets `it` again, so the iterator from
            // before the clear is not used.
            if (l_.measured_bytes_ + bytes > Layout::measured_budget) {
                l_.measured_.clear();
                l_.measured_bytes_ = 0;
            }
            l_.measured_bytes_ += bytes;
            it = l_.measured_.emplace(key, measure_.text_height(label->text(), size, label->bold(), width)).first;
        }
        return (std::ceil(it->second) + 1) / s;
    }

    // What a stretched child needs of its parent's height, or a row's item of the row's.
    float span_need(const Object& k) {
        const auto& t = k.rect();
        if (!stretches(t.anchor_min.y, t.anchor_max.y)) return std::max(t.size.y, need(k));
        // The reverse of stretched_span: a need of 100 with margins of 10 and 10 between anchors 0
        // and 0.5 asks for a parent of 120 / 0.5 = 240.
        return (need(k) + t.margin.top + t.margin.bottom) / std::abs(t.anchor_max.y - t.anchor_min.y);
    }

    // The height an item takes in a column; one that stretches in height takes its margins too.
    float column_need(const Object& k) {
        // Unlike span_need, it does not divide by the anchors: in a column the item gets the
        // line's whole height, and place_y takes only the margins off.
        const auto& t = k.rect();
        return stretches(t.anchor_min.y, t.anchor_max.y) ? need(k) + t.margin.top + t.margin.bottom
                                                         : std::max(t.size.y, need(k));
    }
    float line_need(const std::vector<const Object*>& line) {
        float h = 0;
        for (const Object* k : line) h = std::max(h, column_need(*k));
        return h;
    }

    // The height the content of `o` needs at its width. A scrolling column takes whatever height
    // it is given: what does not fit scrolls.
    float need(const Object& o) {
        // Parents ask for the same child from several places, and each answer descends the
        // subtree, so it is worked out once per pass. Valid only after place_x has set the widths.
        if (auto it = need_.find(&o); it != need_.end()) return it->second;
        const float h = content(o);
        return need_[&o] = o.rect().stack.scroll ? 0 : h;
    }

    float content(const Object& o) {
        const auto& st = o.rect().stack;
        const auto items = stacked(o);
        float h = 0;
        if (st.axis == platform::StackAxis::Column) {
            const auto& lines = lines_[&o];
            h = st.padding.top + st.padding.bottom + st.spacing * float(std::max<std::size_t>(lines.size(), 1) - 1);
            for (const auto& line : lines) h += line_need(line);
            // A column's own label (a toast's text on its pill) sits inside its padding.
            h = std::max(h, label_height(o) + st.padding.top + st.padding.bottom);
        } else if (st.axis == platform::StackAxis::Row) {
            for (const Object* k : items) h = std::max(h, span_need(*k));
            h += st.padding.top + st.padding.bottom;
        } else {
            h = label_height(o);
            // Only stretched children push an object without a stack to grow. A fixed one hangs
            // from its anchor and may reach outside.
            for (const Object* k : items)
                if (stretches(k->rect().anchor_min.y, k->rect().anchor_max.y)) h = std::max(h, span_need(*k));
        }
        // Aspect is width over height and sets a least height: 320 wide at 1.6 is at least 200
        // high, and more if the content needs it.
        if (o.rect().aspect > 0) h = std::max(h, xs_[&o].size / o.rect().aspect);
        return h;
    }

    Span outside_y(const Object& c, Span inner) const {
        if (c.rect().area == platform::Area::Safe) return safe_y();
        if (c.rect().area == platform::Area::Screen) return {0, l_.canvas_height_};
        return inner;
    }

    void place_y(const Object& o, Span y) {
        ys_[&o] = y;
        const auto& st = o.rect().stack;
        const Span room = st.safe ? within(y, safe_y()) : y;
        // The bottom padding comes first because a span starts at its low end and y points up.
        Span inner = st.axis == platform::StackAxis::None ? y : shrink(room, st.padding.bottom, st.padding.top);
        if (st.axis == platform::StackAxis::Column) {
            const auto& lines = lines_[&o];
            std::vector<float> heights;
            float total = st.spacing * float(std::max<std::size_t>(lines.size(), 1) - 1), flex = 0;
            for (const auto& line : lines) {
                heights.push_back(line_need(line));
                total += heights.back();
                // Only a line with a single child can flex; cells side by side keep the height
                // they need.
                if (line.size() == 1) flex += line.front()->rect().flex;
            }
            const float extra = inner.size - total;
            // Lines are laid from the top down, so this is the upper edge of the next line and
            // falls as they are placed.
            float top = inner.lo + inner.size;
            if (st.scroll) {
                ScrollState s{total + st.padding.top + st.padding.bottom, room.size, 0};
                if (auto old = l_.scrolls_.find(&o); old != l_.scrolls_.end()) s.offset = old->second.offset;
                // The content may have shrunk or the viewport grown since the offset was set: with
                // content 900 and viewport 600, an old offset of 400 becomes 300.
                s.offset = std::clamp(s.offset, 0.0f, std::max(0.0f, s.content - s.viewport));
                top += s.offset;
                // What floats on the column scrolls with it.
                inner.lo += s.offset;
                scrolls[&o] = s;
            }
            // Flexible lines absorb the spare height themselves, so alignment matters only without
            // them.
            if (extra > 0 && flex <= 0) top -= extra * align_factor(st.align);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const float share = lines[i].size() == 1 ? lines[i].front()->rect().flex : 0;
                const float h = heights[i] + (extra > 0 && flex > 0 ? extra * share / flex : 0);
                // Each child of a line gets the line's full height, even one with a smaller fixed
                // height; only a stretched child has its margins taken off.
                for (const Object* k : lines[i]) {
                    const auto& t = k->rect();
                    const bool inset = stretches(t.anchor_min.y, t.anchor_max.y);
                    const float lo = inset ? t.margin.bottom : 0, hi = inset ? t.margin.top : 0;
                    place_y(*k, {top - h + lo + t.local_position.y, std::max(0.0f, h - lo - hi)});
                }
                top -= h + st.spacing;
            }
        }
        for (const auto& c : o.children()) {
            if (!c->active_self()) continue;
            if (!is_stacked(*c) || st.axis == platform::StackAxis::None)
                place_y(*c, anchored_y(*c, outside_y(*c, inner)));
            else if (st.axis == platform::StackAxis::Row)
                place_y(*c, anchored_y(*c, inner));
        }
    }

    void finish(const Object& o, const CanvasRect& parent_drawn, const CanvasRect& parent_ltr, bool parent_rtl,
                const CanvasRect& clip) {
        // Both boxes go down the tree: the left-to-right one gives a child's distance from its
        // parent's edge, the drawn one says where the parent ended up.
        const CanvasRect ltr{xs_[&o].lo, ys_[&o].lo, xs_[&o].size, ys_[&o].size};
        // Handed on to the children, so Mirror::None switches mirroring off for the whole subtree.
        const bool rtl = parent_rtl && o.rect().mirror != platform::Mirror::None;
        CanvasRect drawn = ltr;
        // Mirrored inside its parent; an object in the safe area, inside the safe area (whose
        // insets need not be alike on both sides); one on the screen, inside the screen. Those two
        // are not cut by what scrolls around them.
        const platform::Area area = o.rect().area;
        const CanvasRect canvas = l_.canvas();
        const CanvasRect& within = area == platform::Area::Safe     ? l_.safe_
                                   : area == platform::Area::Screen ? canvas
                                                                    : parent_drawn;
        const CanvasRect& within_ltr = area == platform::Area::Parent ? parent_ltr : within;
        // With a parent drawn from 0 to 400, a child at 20 and 100 wide goes to 400 - 20 - 100 =
        // 280.
        if (rtl) drawn = mirrored(ltr, within, within_ltr);
        const CanvasRect own_clip = area == platform::Area::Parent ? clip : canvas;
        l_.boxes_[&o] = LayoutBox{drawn, own_clip, rtl, rtl && o.rect().mirror == platform::Mirror::Flip};
        const auto& st = o.rect().stack;
        // A scrolling view cuts its children to its own box, while the view itself is cut only by
        // what surrounds it. Nested views narrow the clip step by step.
        CanvasRect inside = st.scroll ? own_clip.intersect(drawn) : own_clip;
        if (st.scroll && st.safe) inside = inside.intersect(l_.safe_);
        for (const auto& c : o.children())
            if (c->active_self()) finish(*c, drawn, ltr, rtl, inside);
    }

    Layout& l_;
    const TextMeasure& measure_;
    std::unordered_map<const Object*, Span> xs_, ys_;
    std::unordered_map<const Object*, float> need_, min_width_;
    std::unordered_map<const Object*, std::vector<Line>> lines_;
};

void Layout::update(const Object& root, std::uint64_t scene, std::uint64_t generation, const LayoutInput& input,
                    const TextMeasure& measure) {
    // The tree is not compared, only its address and the two counters, so a change inside it must
    // come with a new generation to be laid out. `measure` is not compared either.
    if (valid_ && &root == root_ && scene == scene_ && generation == generation_ && input == input_) return;
    // Offsets are keyed by object address. Another scene may have different objects at the same
    // addresses, which would inherit positions that are not theirs.
    if (&root != root_ || scene != scene_) scrolls_.clear();
    root_ = &root;
    scene_ = scene;
    generation_ = generation;
    input_ = input;
    const ScreenShape& s = input.screen;
    const float width = float(std::max(1, s.width));
    scale_ = pixels_per_unit(s);
    canvas_width_ = width / scale_;
    canvas_height_ = canvas_width_ * float(std::max(1, s.height)) / width;
    // The canvas has y up, so the bottom inset becomes the rectangle's y. It divides by scale_ and
    // uses the canvas size, which must therefore be set first.
    auto area = [&](const Insets& in) {
        const float left = float(in.left) / scale_, right = float(in.right) / scale_;
        const float top = float(in.top) / scale_, bottom = float(in.bottom) / scale_;
        return CanvasRect{left, bottom, std::max(0.0f, canvas_width_ - left - right),
                          std::max(0.0f, canvas_height_ - top - bottom)};
    };
    const Insets& in = s.insets;
    const Insets& r = input.reserved;
    inset_area_ = area(in);
    safe_ = area({in.top + r.top, in.bottom + r.bottom, in.left + r.left, in.right + r.right});
    // A column in the middle of a screen wider than a phone's widest.
    const float column = dp(widest_column_dp);
    if (safe_.w > column) {
        const float middle = canvas_width_ / 2;
        // Centred on the canvas, then pushed into the safe area: on a canvas of 1000 with a column
        // of 400 and a safe area from 350 to 1000, 300 becomes 350. The bounds cannot cross, since
        // the safe area is wider than the column here.
        const float lo = std::clamp(middle - column / 2, safe_.x, safe_.x + safe_.w - column);
        safe_.x = lo;
        safe_.w = column;
    }
    auto lay_out = [&] {
        boxes_.clear();
        LayoutPass pass(*this, measure);
        pass.run(root);
        scrolls_ = std::move(pass.scrolls);
    };
    lay_out();
    // What keeps clear and finds no free place (a toast over a screen full of controls) takes a
    // band at the top of the safe area of its own, and the screen is laid out below it.
    std::vector<const Object*> unplaced;
    if (const float band = keep_clear(root, unplaced); band > 0) {
        const float top = safe_.y + safe_.h;
        // The old top is saved first because the band lies above the reduced safe area. The new
        // pass discards all earlier shifts, so the unplaced objects are moved into the band and
        // keep_clear runs again for the rest. Its result is ignored, so there is no third pass.
        safe_.h = std::max(0.0f, safe_.h - band);
        lay_out();
        for (const Object* o : unplaced) move_subtree(*o, top - keep_clear_gap - box(*o)->rect.h - box(*o)->rect.y);
        std::vector<const Object*> none;
        keep_clear(root, none);
    }
    valid_ = true;
}

namespace {
// Parents come before their children, and a hidden object takes its whole subtree out.
void shown_objects(const Object& o, std::vector<const Object*>& out) {
    if (!o.active_self()) return;
    out.push_back(&o);
    for (const auto& c : o.children()) shown_objects(*c, out);
}
// An object counts as below itself, which lets keep_clear skip the object and all it contains in
// one test.
bool is_below(const Object& o, const Object& ancestor) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}
}  // namespace

void Layout::move_subtree(const Object& o, float dy) {
    if (dy == 0) return;
    std::vector<const Object*> below;
    shown_objects(o, below);
    // Only the rectangles move; each box keeps the clip from the pass.
    for (const Object* m : below)
        if (auto mb = boxes_.find(m); mb != boxes_.end()) mb->second.rect.y += dy;
}

// Returns the height of the band needed by the objects it could not place, or 0 when each has a
// place.
float Layout::keep_clear(const Object& root, std::vector<const Object*>& unplaced) {
    std::vector<const Object*> shown;
    shown_objects(root, shown);
    const float gap = keep_clear_gap;
    float band = 0;
    for (const Object* o : shown) {
        if (!o->rect().keep_clear) continue;
        auto it = boxes_.find(o);
        if (it == boxes_.end()) continue;
        const CanvasRect r = it->second.rect;
        std::vector<CanvasRect> blocked;
        for (const Object* b : shown) {
            // Buttons and headings are what must not be covered. Only those that share some width
            // with the object matter, because it moves up and down, never sideways.
            if (is_below(*b, *o) || (!b->button() && b->access().role != platform::AccessRole::Heading)) continue;
            if (const LayoutBox* bb = box(*b);
                bb && !bb->visible().empty() && bb->visible().x < r.x + r.w && r.x < bb->visible().x + bb->visible().w)
                blocked.push_back(bb->visible());
        }
        auto clear_at = [&](float y) {
            const CanvasRect at{r.x, y, r.w, r.h};
            // Half a unit of slack lets an object flush with the safe area's edge pass despite
            // rounding.
            if (y < safe_.y - 0.5f || y + r.h > safe_.y + safe_.h + 0.5f) return false;
            return std::none_of(blocked.begin(), blocked.end(), [&](const CanvasRect& b) { return at.overlaps(b); });
        };
        // Where it may go: where it is, or just below or above something in the way.
        std::vector<float> places{r.y};
        for (const CanvasRect& b : blocked) {
            places.push_back(b.y - gap - r.h);
            places.push_back(b.y + b.h + gap);
        }
        // The shortest move wins, and the lower place on a tie. An object 50 high at y 100, with a
        // button from 80 to 160 and a gap of 10, may go to 20 or 170; 170 is nearer, at 70 against
        // 80.
        std::optional<float> best;
        for (float y : places)
            if (clear_at(y) && (!best || std::abs(y - r.y) < std::abs(*best - r.y) ||
                                (std::abs(y - r.y) == std::abs(*best - r.y) && y < *best)))
                best = y;
        if (!best) {
            unplaced.push_back(o);
            band = std::max(band, r.h + 2 * gap);
            continue;
        }
        // Applied at once, so objects handled later in this loop see the new boxes.
        move_subtree(*o, *best - r.y);
    }
    return band;
}

// Null for an object that was hidden or not in the tree at the last pass. The pointer is good only
// until the next pass, which clears the boxes.
const LayoutBox* Layout::box(const Object& o) const {
    auto it = boxes_.find(&o);
    return it == boxes_.end() ? nullptr : &it->second;
}

const ScrollState* Layout::scroll(const Object& view) const {
    auto it = scrolls_.find(&view);
    return it == scrolls_.end() ? nullptr : &it->second;
}

// A positive dy goes towards the end of the content. Returns false when the view does not scroll
// or is already at that limit, and then the layout stays valid.
bool Layout::scroll_by(const Object& view, float dy) {
    auto it = scrolls_.find(&view);
    if (it == scrolls_.end()) return false;
    ScrollState& s = it->second;
    const float offset = std::clamp(s.offset + dy, 0.0f, std::max(0.0f, s.content - s.viewport));
    if (offset == s.offset) return false;
    s.offset = offset;
    valid_ = false;
    return true;
}

void Layout::scroll_into_view(const Object& o) {
    const LayoutBox* b = box(o);
    if (!b) return;
    for (const Object* a = o.parent(); a; a = a->parent()) {
        const LayoutBox* view = box(*a);
        if (!view || !scroll(*a)) continue;
        const CanvasRect shown = a->rect().stack.safe ? view->rect.intersect(safe_) : view->rect;
        const float top = b->rect.y + b->rect.h, bottom = b->rect.y;
        const float view_top = shown.y + shown.h, view_bottom = shown.y;
        // Too high: scrolls back until the tops meet. Too low: scrolls on just far enough, but
        // never so far that the top leaves the view. In a view from 100 to 600, an object from 20
        // to 120 needs 80; one from -100 to 580 moves only 20, so its beginning shows.
        if (top > view_top)
            scroll_by(*a, view_top - top);
        else if (bottom < view_bottom)
            scroll_by(*a, std::min(view_bottom - bottom, view_top - top));
    }
}

namespace {
template <class Pick>
void topmost(const Layout& layout, Object& o, platform::Vec2 p, Pick pick, Object*& found) {
    if (!o.active_self()) return;
    const LayoutBox* b = layout.box(o);
    if (!b) return;
    const CanvasRect visible = b->visible();
    // The last match of the walk wins, which is a child over its parent and a later sibling over
    // an earlier one. The size check is needed because contains() includes the edges and would
    // accept an empty box. Children are tried even when the parent misses, since they may reach
    // outside it.
    if (pick(o) && visible.contains(p) && visible.w > 0 && visible.h > 0) found = &o;
    for (auto& c : o.children()) topmost(layout, *c, p, pick, found);
}

}  // namespace

bool draws(const Object& o) {
    return o.renderer() || o.image() || o.raw_image() || (o.label() && !o.label()->text().empty());
}

Object* Layout::graphic_at(Object& root, platform::Vec2 point) const {
    Object* found = nullptr;
    topmost(*this, root, point, draws, found);
    return found;
}

DrawOrder::DrawOrder(const Layout& layout, const Object& root) { add(layout, root); }

void DrawOrder::add(const Layout& layout, const Object& o) {
    if (!o.active_self()) return;
    const LayoutBox* b = layout.box(o);
    if (!b) return;
    const CanvasRect visible = b->visible();
    if (draws(o) && visible.w > 0 && visible.h > 0) drawn_.push_back(visible);
    for (const auto& c : o.children()) add(layout, *c);
    // Recorded after the children, so `after` is the index of the first graphic drawn on top of
    // the whole subtree. An object at index 3 with drawn children at 4 and 5 gets 6, and its own
    // label does not count as covering it.
    shown_[&o] = {b->rect, drawn_.size()};
}

// Tests only the middle of the object's box against the graphics drawn later; an object that was
// not laid out counts as not shielded.
bool DrawOrder::shielded(const Object& o) const {
    const auto it = shown_.find(&o);
    if (it == shown_.end()) return false;
    const CanvasRect& r = it->second.rect;
    const platform::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
    return std::any_of(drawn_.begin() + std::ptrdiff_t(it->second.after), drawn_.end(),
                       [&](const CanvasRect& d) { return d.contains(middle); });
}

Object* Layout::button_at(Object& root, platform::Vec2 point) const {
    // Starts from the topmost graphic and climbs, so a tap on a button's label finds the button,
    // while a picture drawn over it from another branch blocks it.
    for (Object* o = graphic_at(root, point); o; o = o->parent())
        if (o->button()) return o;
    return nullptr;
}

Object* Layout::drag_target_at(Object& root, platform::Vec2 point) const {
    for (Object* o = graphic_at(root, point); o; o = o->parent())
        if (!o->scripts().empty()) return o;
    return nullptr;
}

const Object* Layout::scroll_view_at(Object& root, platform::Vec2 point) const {
    Object* found = nullptr;
    auto scrolls = [this](const Object& o) {
        const ScrollState* s = scroll(o);
        // A view whose content fits is passed over, so the point goes to a scrolling view around
        // it. Among several that can move, the innermost wins.
        return s && s->content > s->viewport;
    };
    topmost(*this, root, point, scrolls, found);
    return found;
}

PixelRect Layout::to_pixels(const CanvasRect& r) const {
    const float x0 = r.x * scale_, x1 = (r.x + r.w) * scale_;
    const float y0 = (canvas_height_ - r.y - r.h) * scale_, y1 = (canvas_height_ - r.y) * scale_;
    // Edges are rounded, and the size is their difference, so neighbours that share an edge leave
    // no gap: 10.4 to 20.6 becomes 10 to 21, and a box starting at 20.6 also starts at 21.
    const int ix = int(std::lround(x0)), iy = int(std::lround(y0));
    return {ix, iy, int(std::lround(x1)) - ix, int(std::lround(y1)) - iy};
}

PixelRect Layout::to_display(const CanvasRect& r) const {
    PixelRect p = to_pixels(r);
    p.x += input_.screen.x;
    p.y += input_.screen.y;
    return p;
}

CanvasRect Layout::from_display(const PixelRect& p) const {
    const float x = float(p.x - input_.screen.x) / scale_, y = float(p.y - input_.screen.y) / scale_;
    // A rectangle's y is its top edge in pixels but its bottom edge on the canvas, so the height
    // is taken off as well.
    return {x, canvas_height_ - y - float(p.h) / scale_, float(p.w) / scale_, float(p.h) / scale_};
}

// Takes pixels counted from the column's corner; the column's offset on the display is not
// subtracted here, unlike in from_display.
platform::Vec2 Layout::to_canvas(float px, float py) const { return {px / scale_, canvas_height_ - py / scale_}; }

}  // namespace engine
