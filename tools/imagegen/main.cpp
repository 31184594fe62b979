// Generates the app's pictures: the six skins into the streaming-assets folder, everything the
// scenes show into the images folder.
//
//   modshelf_imagegen --streaming DIR --images DIR

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/imagegen/Brand.h"
#include "tools/imagegen/Canvas.h"
#include "tools/imagegen/Pictures.h"
#include "tools/imagegen/Skins.h"
#include "tools/imagegen/Ui.h"

namespace {

void save(const imagegen::Canvas& c, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (path.extension() == ".bmp")
        c.save_bmp(path.string());
    else
        c.save_png(path.string());
}

int usage(const char* problem) {
    std::fprintf(stderr, "modshelf_imagegen: %s\nusage: modshelf_imagegen --streaming DIR --images DIR\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path streaming, images;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--streaming" || arg == "--images") && i + 1 < argc)
            (arg == "--streaming" ? streaming : images) = argv[++i];
        else
            return usage(("unexpected argument \"" + arg + "\"; expected --streaming DIR or --images DIR").c_str());
    }
    if (streaming.empty() || images.empty()) return usage("both --streaming DIR and --images DIR are required");

    try {
        for (int k = 1; k <= 6; ++k) {
            const imagegen::Canvas skin = imagegen::make_skin(k);
            save(skin, streaming / ("Skmoderart" + std::to_string(k) + ".png"));
            save(imagegen::make_skin_preview(skin, 640, 640),
                 images / "skins" / ("preview" + std::to_string(k) + ".png"));
        }
        for (int mod = 1; mod <= 3; ++mod)
            for (int which = 0; which < 2; ++which)
                save(imagegen::make_screenshot(mod, which, 960, 540),
                     images / "shots" / ("mod" + std::to_string(mod) + (which == 0 ? "_a.png" : "_b.png")));
        for (int mod = 1; mod <= 4; ++mod)
            save(imagegen::make_large_picture(mod, 1024),
                 images / "large" / ("picture" + std::to_string(mod) + ".png"));
        save(imagegen::make_tall_picture(900, 2700), images / "scroll" / "world.png");
        // The full-screen background at half size, as the splash: a 540x960 window draws it
        // pixel for pixel, and its texture takes a quarter of the memory.
        for (const auto& [name, canvas] : imagegen::make_ui_pieces())
            save(name == "ui/background.png" ? canvas.scaled_down(2) : canvas, images / name);
        const imagegen::Canvas icon = imagegen::make_app_icon();
        save(icon, images / "ui" / "app_icon.png");
        // What the window shows first loads without decoding: the splash at half size (a phone
        // window of 540x960 shows it pixel for pixel) and the window icon at the 64 pixels
        // window systems draw it at.
        save(icon.scaled_down(8), images / "ui" / "window_icon.bmp");
        save(imagegen::make_splash_backdrop().scaled_down(2), images / "ui" / "splash_backdrop.bmp");
        save(imagegen::make_splash_shelf().scaled_down(2), images / "ui" / "splash_shelf.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
