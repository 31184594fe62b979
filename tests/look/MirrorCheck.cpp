#include "tests/look/MirrorCheck.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "engine/ObjectPath.h"

namespace look {

using engine::CanvasRect;

namespace {

// Within a unit, or the pixel either edge may round to on a coarse screen.
bool same(const CanvasRect& a, const CanvasRect& b, const engine::Layout& layout) {
    const float tolerance = std::max(1.0f, 1.01f / layout.scale());
    auto near = [&](float p, float q) { return std::abs(p - q) <= tolerance; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h);
}
std::string show(const CanvasRect& r) { return fmt::format("[{:.0f}, {:.0f}, {:.0f}, {:.0f}]", r.x, r.y, r.w, r.h); }

// How a drawn object follows the right-to-left layout.
enum class Mode { Place, Flip, None };
// A name that is no absolute path, or that finds no object, counts as Place: mirrored, not
// flipped.
Mode mode_of(platform::Object& root, const std::string& path) {
    platform::Object* o = path.empty() || path[0] != '/' ? nullptr : engine::find_by_path(root, path);
    if (!o) return Mode::Place;
    // The walk starts at the object itself, so a None on it or on any ancestor wins over its own
    // Flip.
    for (const platform::Object* a = o; a; a = a->parent())
        if (a->rect().mirror == platform::Mirror::None) return Mode::None;
    return o->rect().mirror == platform::Mirror::Flip ? Mode::Flip : Mode::Place;
}

// Where a left-to-right rectangle goes in the right-to-left layout.
CanvasRect placed(const CanvasRect& r, Mode mode, const engine::Layout& layout) {
    return mode == Mode::None ? r : engine::mirrored(r, layout.canvas());
}

struct Drawn {
    CanvasRect rect;
    bool flipped = false;
};

std::map<std::string, std::vector<Drawn>> drawn_of(const DrawnRecord& d) {
    std::map<std::string, std::vector<Drawn>> out;
    for (const auto& p : d.pictures) out[p.name].push_back({p.rect, p.flipped});
    for (const auto& t : d.texts) out["text " + t.name].push_back({d.layout->from_display(t.box)});
    return out;
}

// Each colour channel must exceed 200, so exactly 200 is not bright; the alpha byte is ignored.
bool bright(std::uint32_t p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200; }

// The bright ink of region `a` of one draw, looked for in region `b` of another, read mirrored
// when `flip`: the share of it found there, or -1 when there is too little to tell (covered).
double found_share(const DrawnRecord& da, const CanvasRect& a, const DrawnRecord& db, const CanvasRect& b, bool flip) {
    const engine::PixelRect pa = da.layout->to_display(a), pb = db.layout->to_display(b);
    long ink = 0, found = 0;
    for (int y = 0; y < pa.h; ++y)
        for (int x = 0; x < pa.w; ++x) {
            const int ax = pa.x + x, ay = pa.y + y, bx = pb.x + (flip ? pb.w - 1 - x : x), by = pb.y + y;
            if (ax < 0 || ay < 0 || bx < 0 || by < 0 || ax >= da.width || bx >= db.width || ay >= da.height ||
                by >= db.height)
                continue;
            if (!bright(da.pixels[std::size_t(ay) * std::size_t(da.width) + std::size_t(ax)])) continue;
            ++ink;
            if (bright(db.pixels[std::size_t(by) * std::size_t(db.width) + std::size_t(bx)])) ++found;
        }
    return ink < 200 ? -1 : double(found) / double(ink);
}

// Whether a picture drawn before the one at `index` lies under it (other than the scene's own
// background): its pixels then are not its own alone.
bool over_a_picture(const DrawnRecord& d, std::size_t index, const std::string& background) {
    for (std::size_t i = 0; i < index; ++i)
        if (d.pictures[i].name != background &&
            d.pictures[i].rect.intersect(d.pictures[index].clip).overlaps(d.pictures[index].rect))
            return true;
    return false;
}

}  // namespace

std::vector<std::string> mirror_faults(platform::Object& root, const DrawnRecord& ltr, const DrawnRecord& rtl) {
    std::vector<std::string> faults;
    const auto left = drawn_of(ltr), right = drawn_of(rtl);
    for (const auto& [name, drawn] : left) {
        auto it = right.find(name);
        const std::size_t other = it == right.end() ? 0 : it->second.size();
        if (other != drawn.size()) {
            faults.push_back(
                fmt::format("{} drawn {} times left to right, {} times right to left", name, drawn.size(), other));
            continue;
        }
        const Mode mode = mode_of(root, name.rfind("text ", 0) == 0 ? name.substr(5) : name);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const CanvasRect want = placed(drawn[i].rect, mode, *rtl.layout);
            if (!same(want, it->second[i].rect, *rtl.layout))
                faults.push_back(fmt::format("{} at {} right to left, the mirror image puts it at {}", name,
                                             show(it->second[i].rect), show(want)));
            if (name.rfind("text ", 0) != 0 && it->second[i].flipped != (mode == Mode::Flip))
                faults.push_back(
                    fmt::format("{} is {}drawn flipped right to left", name, mode == Mode::Flip ? "not " : ""));
        }
    }
    for (const auto& [name, drawn] : right)
        if (!left.count(name)) faults.push_back(fmt::format("{} drawn only right to left", name));

    // The back arrow in the pixels: at the right, the mirror image of the left-to-right one.
    const std::string background = root.path();
    for (std::size_t i = 0; i < rtl.pictures.size(); ++i) {
        const auto& p = rtl.pictures[i];
        if (p.name.size() < 5 || p.name.compare(p.name.size() - 5, 5, "/Back") != 0) continue;
        if (p.rect.x + p.rect.w / 2 < rtl.layout->canvas_width() / 2)
            faults.push_back("the back arrow is not at the right");
        if (over_a_picture(rtl, i, background)) continue;
        const CanvasRect was = placed(p.rect, Mode::Place, *rtl.layout);  // the left-to-right place
        const double mirrored_share = found_share(ltr, was, rtl, p.rect, true);
        if (mirrored_share < 0) continue;  // under a dialog
        if (mirrored_share < 0.9) faults.push_back("the back arrow is not the mirror image of the left-to-right one");
        if (found_share(ltr, was, rtl, p.rect, false) > 0.8)
            faults.push_back("the back arrow points as it does left to right");
    }
    return faults;
}

}  // namespace look
