#include "tests/look/ShotFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace look {

namespace {

// libpng reports errors by a long jump: no C++ object may live across it, so the file and the
// write struct are plain pointers and the message a fixed buffer.
struct Failure {
    char message[256] = "";
};

void on_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

bool write(const SDL_Surface& surface, std::FILE* file, Failure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Each row against the one above, at a low level: about four times faster than the default
    // (every filter tried on every row, level 6), for files a third larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, png_uint_32(surface.w), png_uint_32(surface.h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // ARGB8888 pixels are 32-bit words: B, G, R, A in memory on little-endian machines.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    const auto* row = static_cast<const png_byte*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y, row += surface.pitch) png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string write_shot(const SDL_Surface& surface, const std::string& path) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) return "cannot write " + path + ": not ARGB8888 pixels";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path + ": " + std::strerror(errno);
    Failure failure;
    const bool written = write(surface, file, failure);
    const bool closed = std::fclose(file) == 0;
    if (!written) return "cannot write " + path + ": " + failure.message;
    if (!closed) return "cannot write " + path + ": " + std::strerror(errno);
    return "";
}

}  // namespace look
