// The app icon at the sizes an icon theme holds: each output pixel is the area-weighted mean of
// the source pixels it covers (in premultiplied alpha, so transparent edges keep their colour).
//
//   modshelf_iconsizes SOURCE.png OUT_DIR NAME SIZE...   writes OUT_DIR/SIZExSIZE/NAME.png

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<double, 4>;  // premultiplied r, g, b and alpha, 0..1

// Source pixel spans and the weight of each, for one output pixel of `out` along `in` pixels.
struct Span {
    int first;
    std::vector<double> weights;
};

// Lays `out` equal steps along the `in` pixels. A source pixel cut by the border between two steps
// goes to both, each by the share it covers, so the weights of one output pixel add up to 1. From
// 512 to 48 a step is 10.667 pixels: the first span holds ten weights of 0.09375 and an eleventh
// of 0.0625.
std::vector<Span> spans(int in, int out) {
    std::vector<Span> result(out);
    const double step = double(in) / out;
    for (int o = 0; o < out; ++o) {
        const double begin = o * step, end = (o + 1) * step;
        Span& s = result[o];
        s.first = int(begin);
        // The test against `in` keeps a last `end` that rounding has pushed past the edge from
        // adding a pixel beyond the source.
        for (int i = s.first; i < in && i < end; ++i)
            s.weights.push_back((std::min(end, i + 1.0) - std::max(begin, double(i))) / step);
    }
    return result;
}

// Expects `src` in RGBA32, four bytes a pixel, and a size of at least 1; main sees to both before
// the call.
bool write_size(SDL_Surface* src, int size, const std::filesystem::path& file) {
    const auto xs = spans(src->w, size), ys = spans(src->h, size);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return false;
    const auto* in = static_cast<const Uint8*>(src->pixels);
    auto* px = static_cast<Uint8*>(out->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Pixel sum{};
            for (std::size_t j = 0; j < ys[y].weights.size(); ++j)
                for (std::size_t i = 0; i < xs[x].weights.size(); ++i) {
                    // Rows are stepped by the pitch, in bytes, because a surface may pad them.
                    const Uint8* p = in + (ys[y].first + int(j)) * src->pitch + (xs[x].first + int(i)) * 4;
                    const double w = ys[y].weights[j] * xs[x].weights[i], a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += w * a * p[c] / 255.0;
                    sum[3] += w * a;
                }
            Uint8* o = px + y * out->pitch + x * 4;
            // Dividing by the summed alpha gives back the straight colour that a PNG stores; a
            // fully clear pixel has nothing to divide by and becomes 0.
            for (int c = 0; c < 3; ++c) o[c] = Uint8(sum[3] > 0 ? std::min(255.0, sum[c] / sum[3] * 255.0 + 0.5) : 0);
            o[3] = Uint8(std::min(255.0, sum[3] * 255.0 + 0.5));
        }
    // IMG_SavePNG makes no folders, so the folder of this size has to exist first.
    std::filesystem::create_directories(file.parent_path());
    const bool ok = IMG_SavePNG(out, file.string().c_str()) == 0;
    SDL_FreeSurface(out);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: modshelf_iconsizes SOURCE.png OUT_DIR NAME SIZE...\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    SDL_Surface* src = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!src) {
        std::fprintf(stderr, "modshelf_iconsizes: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int status = 0;
    for (int k = 4; k < argc; ++k) {
        // Text that is not a number gives 0, which the range test below turns away.
        const int size = std::atoi(argv[k]);
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const auto file = std::filesystem::path(argv[2]) / dim / (std::string(argv[3]) + ".png");
        // The range test runs first, so write_size is never asked to enlarge or to divide by a
        // size of 0.
        if (size < 1 || size > src->w || size > src->h || !write_size(src, size, file)) {
            std::fprintf(stderr, "modshelf_iconsizes: cannot make %s (size %s of a %dx%d icon): %s\n",
                         file.string().c_str(), argv[k], src->w, src->h, SDL_GetError());
            // A failed size sets the exit code, and the loop goes on with the sizes after it.
            status = 1;
        }
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(loaded);
    return status;
}
