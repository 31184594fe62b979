#pragma once

// What the fuzzers share: a private folder for the files an input becomes, and a copy of the
// shipped scenes whose images exist as tiny PNG files, so that scene data fails on what the
// input changed and not on pictures this build does not draw.

#include <string>

namespace fuzz {

// A new folder of this process (in /dev/shm when there is one, for speed); removed at exit.
const std::string& work_dir();

// work_dir()/scenes (the shipped scene files) and work_dir()/images (a PNG header for each image
// name the shipped scenes mention), made on the first call.
const std::string& shipped_scenes();
const std::string& shipped_images();

void write_file(const std::string& path, const std::string& bytes);

}  // namespace fuzz
