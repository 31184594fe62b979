// The baseline of the desktop benchmarks: a bare SDL2 window with the renderer the app gets.
// Without sizes to go to, it draws one label and quits after its first frame (the start-up
// baseline). Given sizes, it then resizes itself to each in turn, a second apart, and at each
// clears and presents once the new size has reached it (the resize baseline): what SDL, the
// driver and the display server cost for a resize when the program itself draws nothing.
// usage: modshelf_bare_window FONT_FILE [WIDTH HEIGHT [WxH...]]   (default 540 960)

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Resizes the window to w x h and waits for the size to reach the renderer, then clears and
// presents; false when it did not come within two seconds.
bool resize_and_present(SDL_Window* window, SDL_Renderer* renderer, int w, int h) {
    SDL_SetWindowSize(window, w, h);
    const Uint32 deadline = SDL_GetTicks() + 2000;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        if (ow == w && oh == h) break;
        if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) return false;
        SDL_WaitEventTimeout(nullptr, 1);
    }
    SDL_SetRenderDrawColor(renderer, 0x0E, 0x2A, 0x33, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int w = argc >= 4 ? std::atoi(argv[2]) : 540, h = argc >= 4 ? std::atoi(argv[3]) : 960;
    std::vector<SDL_Point> sizes;
    for (int i = 4; i < argc; ++i) {
        SDL_Point s{0, 0};
        if (std::sscanf(argv[i], "%dx%d", &s.x, &s.y) != 2 || s.x <= 0 || s.y <= 0) s = {0, 0};
        sizes.push_back(s);
    }
    bool sizes_ok = true;
    for (const SDL_Point& s : sizes) sizes_ok = sizes_ok && s.x > 0;
    if (argc == 3 || argc < 2 || w <= 0 || h <= 0 || !sizes_ok) {
        std::fprintf(stderr, "usage: modshelf_bare_window FONT_FILE [WIDTH HEIGHT [WxH...]]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "modshelf_bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(argv[1], 48);
    if (!renderer || !font) {
        std::fprintf(stderr, "modshelf_bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "ModShelf", SDL_Color{0xFE, 0x9C, 0xFF, 0xFF});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 0x0E, 0x2A, 0x33, 0xFF);
    SDL_RenderClear(renderer);
    SDL_Rect dst{(w - text->w) / 2, (h - text->h) / 2, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
    int code = 0;
    for (const SDL_Point& s : sizes) {
        SDL_Delay(1000);
        if (!resize_and_present(window, renderer, s.x, s.y)) {
            std::fprintf(stderr, "modshelf_bare_window: the window did not reach %dx%d\n", s.x, s.y);
            code = 1;
            break;
        }
    }
    SDL_FreeSurface(text);
    SDL_DestroyTexture(texture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return code;
}
