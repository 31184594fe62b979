/*
 * Builds the folder the fuzz targets work in, each part on first use and held in a function-local
 * static. shipped_images() goes through shipped_scenes(), which needs work_dir(), so callers may
 * start with whichever they like. The folder and its contents are removed when the process exits
 * normally.
 */
#include "FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fuzz {

namespace fs = std::filesystem;

namespace {
// A PNG signature and header chunk for a 1024x1024 picture (room for any nine-slice border): all the scene loader reads
// of an image.
std::string png_header() {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    // The length is passed because a string made from the bare literal would end at its first zero
    // byte.
    bytes += std::string("\0\0\0\x0D", 4) + "IHDR";
    bytes += std::string("\0\0\x04\0\0\0\x04\0", 8);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

void make_shipped_copy() {
    const fs::path scenes = fs::path(work_dir()) / "scenes", images = fs::path(work_dir()) / "images";
    fs::copy(MODSHELF_SCENES_SOURCE, scenes, fs::copy_options::recursive);
    fs::create_directories(images);
    // Group 1 is the name without its quotes: "ui/a.png" makes images/ui/a.png. The other
    // extensions get the same PNG bytes.
    const std::regex image_name(R"re("([A-Za-z0-9_/.-]+\.(png|bmp|jpg))")re");
    for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
        if (!entry.is_regular_file()) continue;
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), image_name), end; it != end; ++it) {
            const fs::path file = images / (*it)[1].str();
            fs::create_directories(file.parent_path());
            write_file(file.string(), png_header());
        }
    }
}
}  // namespace

const std::string& work_dir() {
    struct Folder {
        std::string path;
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    // The Folder is constructed directly in the static; a temporary copy would delete the folder
    // in its destructor.
    static const Folder dir = [] {
        const std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/modshelf-fuzz-XXXXXX";
        // mkdtemp writes the final name over the X's, so afterwards pattern is the real path.
        if (!mkdtemp(pattern.data())) std::abort();
        return Folder{pattern};
    }();
    return dir.path;
}

const std::string& shipped_scenes() {
    static const std::string dir = [] {
        make_shipped_copy();
        return work_dir() + "/scenes";
    }();
    return dir;
}

const std::string& shipped_images() {
    shipped_scenes();
    static const std::string dir = work_dir() + "/images";
    return dir;
}

// Truncating keeps the tail of a longer earlier input out of a shorter one.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace fuzz
