#pragma once

// The checker's screenshots as PNG files, written for speed over size: a third of the check's
// time went into compressing them as tightly as SDL_image does.

#include <SDL.h>

#include <string>

namespace look {

// Writes an ARGB8888 surface to `path`; returns "" or what went wrong.
std::string write_shot(const SDL_Surface& surface, const std::string& path);

}  // namespace look
