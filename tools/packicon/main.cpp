// Draws the pictures of the add-on packs.
//
//   modshelf_packicon icon SHAPE BACKGROUND FOREGROUND SIZE OUT.png
//       SHAPE: pickaxe, ore, portal or chair; BACKGROUND: #RRGGBB or none; FOREGROUND: #RRGGBB
//   modshelf_packicon block SEED BASE SPECK OUT.png       (a 16x16 block texture)
//   modshelf_packicon item NAME OUT.png                   (a 16x16 item texture: hammer, excavator, lumber_axe)

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/packicon/ItemArt.h"
#include "tools/packicon/PackArt.h"

namespace {

const char* usage_text =
    "usage: modshelf_packicon icon SHAPE BACKGROUND FOREGROUND SIZE OUT.png\n"
    "       modshelf_packicon block SEED BASE SPECK OUT.png\n"
    "       modshelf_packicon item NAME OUT.png\n"
    "SHAPE is pickaxe, ore, portal or chair; NAME is hammer, excavator or lumber_axe;\n"
    "colours are #RRGGBB (BACKGROUND may be none)";

// Returns the exit status so that main can report and leave in one statement. Bad arguments and
// failed writes alike end with status 2 and the usage text.
int fail(const std::string& problem) {
    std::fprintf(stderr, "modshelf_packicon: %s\n%s\n", problem.c_str(), usage_text);
    return 2;
}

// Throws rather than returning an empty value, which lets main nest the call inside a painter's
// arguments; `what` names the offending argument in the message.
packart::Rgb colour(const std::string& text, const char* what) {
    auto c = packart::parse_colour(text);
    if (!c) throw std::invalid_argument(std::string(what) + " must be #RRGGBB, got \"" + text + "\"");
    return *c;
}

int number(const std::string& text, const char* what, int low, int high) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The end pointer must reach the terminator, so "12px" is refused. Empty text needs its own
    // test, since there the end pointer already rests on the terminator. Numbers too large for a
    // long come back as its limit and fail the range test, as long as `high` lies below that
    // limit.
    if (text.empty() || *end != '\0' || v < low || v > high)
        throw std::invalid_argument(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", got \"" + text + "\"");
    return int(v);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string kind = argc > 1 ? argv[1] : "";
        packart::Picture picture;
        std::string out;
        // argc also counts the program name and the kind, so 7 means five further arguments.
        if (kind == "icon" && argc == 7) {
            auto shape = packart::parse_shape(argv[2]);
            if (!shape) return fail(std::string("unknown shape \"") + argv[2] + "\"");
            std::string bg = argv[3];
            std::optional<packart::Rgb> background;
            // With "none" the optional stays empty, and icon leaves uncovered pixels transparent.
            if (bg != "none") background = colour(bg, "BACKGROUND");
            picture =
                packart::icon(*shape, background, colour(argv[4], "FOREGROUND"), number(argv[5], "SIZE", 8, 1024));
            out = argv[6];
        } else if (kind == "block" && argc == 6) {
            // The lower bound of 0 keeps the conversion to unsigned from wrapping a negative seed.
            picture = packart::block(unsigned(number(argv[2], "SEED", 0, 1 << 30)), colour(argv[3], "BASE"),
                                     colour(argv[4], "SPECK"));
            out = argv[5];
        } else if (kind == "item" && argc == 4) {
            // The lookup gives null for an unknown name, so it is tested before the art is
            // dereferenced.
            const packart::ItemArt* art = packart::item_art(argv[2]);
            if (!art) return fail(std::string("unknown item \"") + argv[2] + "\"");
            picture = packart::item(*art);
            out = argv[3];
        } else {
            return fail("expected 'icon' with 5 arguments, 'block' with 4 or 'item' with 2");
        }
        // A bare name such as icon.png has an empty parent and needs no folder. Otherwise missing
        // folders are made first, because saving doesn't create them; folders that already exist
        // are no error.
        std::filesystem::path parent = std::filesystem::path(out).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent);
        packart::save_png(picture, out);
        return 0;
    } catch (const std::exception& e) {
        // Failures from parsing, folder creation and saving all arrive here as exceptions.
        return fail(e.what());
    }
}
