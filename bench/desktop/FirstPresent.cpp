// Preloaded into a program (LD_PRELOAD) by desktop_bench.sh: when the program's first frame
// has been presented, writes the wall time (nanoseconds since the epoch) and the resident
// memory (kB) at that moment to the file $MODSHELF_FIRST_PRESENT, once. The app and the bare
// window are measured the same way, without either knowing.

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

// SDL's own function: next in line, or, when SDL came in with a module loaded on its own
// (RTLD_LOCAL), from the already loaded library itself.
void* real_present() {
    if (void* f = dlsym(RTLD_NEXT, "SDL_RenderPresent")) return f;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return sdl ? dlsym(sdl, "SDL_RenderPresent") : nullptr;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(real_present());
    real(renderer);
    if (reported) return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = std::getenv("MODSHELF_FIRST_PRESENT");
    if (!path) return;
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, resident_kb());
        std::fclose(f);
    }
}
