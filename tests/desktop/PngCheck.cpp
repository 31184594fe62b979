// Checks that screenshots show something: each PNG must be readable, of the expected size and
// not blank (one colour covering nearly everything, or hardly any colours at all).
// usage: modshelf_png_check [--size WxH] [--count N] FILE...

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    int want_w = 0, want_h = 0;
    long want_count = -1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &want_w, &want_h) != 2) {
                std::fprintf(stderr, "--size expects WIDTHxHEIGHT\n");
                return 2;
            }
        } else if (a == "--count" && i + 1 < argc) {
            want_count = std::strtol(argv[++i], nullptr, 10);
        } else {
            files.push_back(a);
        }
    }
    int passed = 0, failed = 0;
    // How many pixels have each 24-bit colour: a flat table, as a map per pixel took seconds a
    // screenshot in the debug and sanitizer builds. Emptied after each file, pixel by pixel.
    std::vector<std::uint32_t> counts(std::size_t(1) << 24);
    if (want_count >= 0 && long(files.size()) != want_count) {
        std::printf("expected %ld screenshots, found %zu\n", want_count, files.size());
        ++failed;
    }
    for (const auto& file : files) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) {
            std::printf("%s: unreadable: %s\n", file.c_str(), IMG_GetError());
            ++failed;
            continue;
        }
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (want_w && (s->w != want_w || s->h != want_h)) {
            std::printf("%s: %dx%d, expected %dx%d\n", file.c_str(), s->w, s->h, want_w, want_h);
            ++failed;
            SDL_FreeSurface(s);
            continue;
        }
        const auto* px = static_cast<const std::uint32_t*>(s->pixels);
        std::size_t colours = 0;
        std::uint32_t top = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                std::uint32_t& n = counts[px[y * (s->pitch / 4) + x] & 0xFFFFFF];
                if (n++ == 0) ++colours;
                top = std::max(top, n);
            }
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) counts[px[y * (s->pitch / 4) + x] & 0xFFFFFF] = 0;
        const double share = double(top) / double(long(s->w) * s->h);
        const bool blank = share > 0.995 || colours < 8;
        std::printf("%s: %s (%zu colours, the commonest covers %.1f%%)\n", file.c_str(), blank ? "BLANK" : "ok",
                    colours, share * 100);
        (blank ? failed : passed)++;
        SDL_FreeSurface(s);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
