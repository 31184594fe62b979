/*
 * Decodes the file with SDL_image, then discards the pixels, keeping only the error text.
 */
#include "hosts/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

namespace hosts::render {

std::string image_problem(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return IMG_GetError();
    SDL_FreeSurface(surface);
    return "";
}

}  // namespace hosts::render
