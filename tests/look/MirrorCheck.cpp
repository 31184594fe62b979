#include "tests/look/MirrorCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace look {

using nlohmann::json;

namespace {

constexpr float width = 1080;

bool near(float a, float b) { return std::abs(a - b) <= 1; }

std::map<std::string, std::vector<json>> by_name(const json& list) {
    std::map<std::string, std::vector<json>> out;
    for (const auto& e : list) out[e["name"].get<std::string>()].push_back(e);
    return out;
}

// Where a left-to-right rectangle goes in the right-to-left layout.
std::vector<float> mirrored(const json& rect, bool kept) {
    std::vector<float> r = rect.get<std::vector<float>>();
    if (!kept) r[0] = width - r[0] - r[2];
    return r;
}

bool same(const std::vector<float>& a, const json& b) {
    const auto v = b.get<std::vector<float>>();
    for (int i = 0; i < 4; ++i)
        if (!near(a[std::size_t(i)], v[std::size_t(i)])) return false;
    return true;
}

std::string show(const std::vector<float>& r) { return fmt::format("[{:.0f}, {:.0f}, {:.0f}, {:.0f}]", r[0], r[1], r[2], r[3]); }

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return Surface(argb, SDL_FreeSurface);
}

std::uint32_t pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

bool bright(std::uint32_t p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200; }

// A rectangle of canvas units (y up) in the pixels of a screenshot (y down), of a screen drawn
// `scale` pixels to the unit on a canvas `canvas_height` tall.
std::vector<int> pixels_of(const std::vector<float>& r, float scale, float canvas_height) {
    return {int(std::lround(r[0] * scale)), int(std::lround((canvas_height - r[1] - r[3]) * scale)),
            int(std::lround(r[2] * scale)), int(std::lround(r[3] * scale))};
}

// The white ink of a picture in one screenshot (region `a`), looked for in region `b` of another
// of the same size, read mirrored when `flip`: the share of it found there, or -1 when the first
// has too little white ink to tell (the picture is covered).
double found_share(const SDL_Surface* sa, const std::vector<int>& a, const SDL_Surface* sb, const std::vector<int>& b,
                   bool flip) {
    const int w = a[2], h = a[3];
    long ink = 0, found = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ay = a[1] + y, by = b[1] + y;
            const int ax = a[0] + x, bx = b[0] + (flip ? w - 1 - x : x);
            if (ax < 0 || ay < 0 || bx < 0 || by < 0 || ax >= sa->w || bx >= sb->w || ay >= sa->h || by >= sb->h) continue;
            if (!bright(pixel(sa, ax, ay))) continue;
            ++ink;
            if (bright(pixel(sb, bx, by))) ++found;
        }
    return ink < 200 ? -1 : double(found) / double(ink);
}

}  // namespace

std::vector<std::string> mirror_faults(const json& ltr, const json& rtl) {
    std::vector<std::string> faults;
    const std::string ltr_shots = ltr.value("shots", ""), rtl_shots = rtl.value("shots", "");
    for (const auto& [screen, left] : ltr["screens"].items()) {
        if (!rtl["screens"].contains(screen)) {
            faults.push_back(screen + ": not in the right-to-left walk");
            continue;
        }
        const json& right = rtl["screens"][screen];
        for (const char* kind : {"pictures", "texts"}) {
            auto l = by_name(left[kind]), r = by_name(right[kind]);
            for (const auto& [name, drawn] : l) {
                const auto& other = r[name];
                if (other.size() != drawn.size()) {
                    faults.push_back(fmt::format("{}: {} drawn {} times left to right, {} times right to left", screen, name,
                                                 drawn.size(), other.size()));
                    continue;
                }
                for (std::size_t i = 0; i < drawn.size(); ++i) {
                    const std::string mode = drawn[i].value("mode", "place");
                    const auto want = mirrored(drawn[i]["rect"], mode == "none");
                    if (!same(want, other[i]["rect"]))
                        faults.push_back(fmt::format("{}: {} at {} right to left, the mirror image puts it at {}", screen,
                                                     name, show(other[i]["rect"].get<std::vector<float>>()), show(want)));
                    if (std::string(kind) == "pictures" && other[i]["flipped"].get<bool>() != (mode == "flip"))
                        faults.push_back(fmt::format("{}: {} is {}drawn flipped right to left", screen, name,
                                                     mode == "flip" ? "not " : ""));
                }
            }
            for (const auto& [name, drawn] : r)
                if (!l.count(name) && !drawn.empty())
                    faults.push_back(fmt::format("{}: {} drawn only right to left", screen, name));
        }
        // The back arrow in the pixels: at the right, the mirror image of the left-to-right one.
        if (ltr_shots.empty() || rtl_shots.empty()) continue;
        for (const auto& p : right["pictures"]) {
            const std::string name = p["name"].get<std::string>();
            if (name.size() < 5 || name.compare(name.size() - 5, 5, "/Back") != 0) continue;
            const Surface a = load((std::filesystem::path(ltr_shots) / screen).string());
            const Surface b = load((std::filesystem::path(rtl_shots) / screen).string());
            if (!a || !b) {
                faults.push_back(screen + ": the screenshots cannot be read");
                continue;
            }
            const auto at = p["rect"].get<std::vector<float>>();
            const auto was = mirrored(p["rect"], false);  // the left-to-right place
            if (at[0] + at[2] / 2 < width / 2) faults.push_back(fmt::format("{}: the back arrow is not at the right", screen));
            const float scale = right.value("scale", 1.0f), canvas_height = right.value("canvas_height", 1920.0f);
            const auto at_px = pixels_of(at, scale, canvas_height), was_px = pixels_of(was, scale, canvas_height);
            const double mirrored_share = found_share(a.get(), was_px, b.get(), at_px, true);
            if (mirrored_share < 0) continue;  // under a dialog
            if (mirrored_share < 0.9)
                faults.push_back(fmt::format("{}: the back arrow is not the mirror image of the left-to-right one", screen));
            if (found_share(a.get(), was_px, b.get(), at_px, false) > 0.8)
                faults.push_back(fmt::format("{}: the back arrow points as it does left to right", screen));
        }
    }
    return faults;
}

}  // namespace look
