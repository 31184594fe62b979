// Preloaded into a program (LD_PRELOAD) by desktop_bench.sh and window_resize.sh: when the program's first frame
// has been presented, writes the wall time (nanoseconds since the epoch) and the resident
// memory (kB) at that moment to the file $MODSHELF_FIRST_PRESENT, once. The app and the bare
// window are measured the same way, without either knowing. With $MODSHELF_RESIZE_PRESENT set,
// it also writes there, for each time the program resizes its window, the milliseconds from the
// resize to the first frame presented at the new size, and with $MODSHELF_RESIZE_SECOND set, there
// the milliseconds to the second frame at that size, or "none" when the next resize comes first
// (the app's window draws again at once when its first frame at a new size showed texts of the
// old one, scaled). With $MODSHELF_RENDERER set, it writes
// there, at the first frame, the name of the renderer and its output size ("opengl 1440x3200").

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long resident_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

bool reported = false;

// The resize under way: when it was asked for and to what size, in pixels.
struct Resize {
    timespec at{};
    int w = 0, h = 0;
    bool pending = false;
    bool second = false;  // the first frame at the new size is out, the second not yet
} resize;

void note(const char* variable, const char* text) {
    if (const char* path = std::getenv(variable))
        if (std::FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", text);
            std::fclose(f);
        }
}

double ms_since(const timespec& t) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - t.tv_sec) * 1e3 + double(now.tv_nsec - t.tv_nsec) / 1e6;
}

void* real_sdl(const char* name) {
    if (void* f = dlsym(RTLD_NEXT, name)) return f;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return sdl ? dlsym(sdl, name) : nullptr;
}

}  // namespace

// SDL's own functions: next in line, or, when SDL came in with a module loaded on its own
// (RTLD_LOCAL), from the already loaded library itself.
extern "C" void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    using SetSize = void (*)(SDL_Window*, int, int);
    static const auto real = reinterpret_cast<SetSize>(real_sdl("SDL_SetWindowSize"));
    if (resize.second) note("MODSHELF_RESIZE_SECOND", "none");
    clock_gettime(CLOCK_MONOTONIC, &resize.at);
    resize = {resize.at, w, h, true, false};
    real(window, w, h);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(real_sdl("SDL_RenderPresent"));
    real(renderer);
    if (resize.pending || resize.second) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w == resize.w && h == resize.h) {
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.3f", ms_since(resize.at));
            note(resize.pending ? "MODSHELF_RESIZE_PRESENT" : "MODSHELF_RESIZE_SECOND", ms);
            resize.second = resize.pending;
            resize.pending = false;
        }
    }
    if (reported) return;
    reported = true;
    if (const char* path = std::getenv("MODSHELF_RENDERER"))
        if (std::FILE* f = std::fopen(path, "w")) {
            SDL_RendererInfo info{};
            int w = 0, h = 0;
            SDL_GetRendererInfo(renderer, &info);
            SDL_GetRendererOutputSize(renderer, &w, &h);
            std::fprintf(f, "%s %dx%d\n", info.name ? info.name : "?", w, h);
            std::fclose(f);
        }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = std::getenv("MODSHELF_FIRST_PRESENT");
    if (!path) return;
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, resident_kb());
        std::fclose(f);
    }
}
