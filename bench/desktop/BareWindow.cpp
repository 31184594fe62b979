// The baseline of the desktop start-up benchmark: a bare SDL2 window that draws one label and
// quits after its first frame.
// usage: modshelf_bare_window FONT_FILE [WIDTH HEIGHT]   (default 540 960)

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Sizes are read just when both are given. atoi turns text that is not a number into 0, so the
    // check below rejects it together with negative sizes.
    const int w = argc == 4 ? std::atoi(argv[2]) : 540, h = argc == 4 ? std::atoi(argv[3]) : 960;
    if ((argc != 2 && argc != 4) || w <= 0 || h <= 0) {
        std::fprintf(stderr, "usage: modshelf_bare_window FONT_FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "modshelf_bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Falls back to software drawing when no accelerated renderer can be made. Without a window
    // both attempts are skipped, and the null renderer is caught by the check below.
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
    // Centres the label: one 200 pixels wide in a 540 wide window starts at (540 - 200) / 2 = 170.
    // The surface's size is read here, so it is freed later.
    SDL_Rect dst{(w - text->w) / 2, (h - text->h) / 2, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    // FirstPresent.cpp takes its time when this call returns, so the teardown below stays out of
    // the measurement.
    SDL_RenderPresent(renderer);
    SDL_FreeSurface(text);
    SDL_DestroyTexture(texture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
