// Scene data as an attacker writes it. The input is a scene file, optionally followed by
// template files, each after a line "#file": they become x1.json, x2.json, … beside the
// shipped scenes and templates, which the scene may use as well. Any outcome but a built scene
// or a SceneError is a finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "engine/SceneLoader.h"

namespace {

std::vector<std::string> split_files(const std::string& input) {
    static const std::string marker = "\n#file\n";
    std::vector<std::string> files;
    std::size_t begin = 0;
    while (true) {
        const std::size_t at = input.find(marker, begin);
        files.push_back(input.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
        if (at == std::string::npos || files.size() == 8) return files;
        begin = at + marker.size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string scenes = [] {
        const std::string dir = fuzz::shipped_scenes();
        fuzz::write_file(dir + "/index.json", R"({"scenes": ["x0.json"]})");
        return dir;
    }();
    const auto files = split_files(std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < files.size(); ++i)
        fuzz::write_file(scenes + "/x" + std::to_string(i) + ".json", files[i]);
    try {
        engine::SceneLibrary library(scenes, {fuzz::shipped_images()});
        library.build(0);
    } catch (const engine::SceneError&) {
    }
    for (std::size_t i = 1; i < files.size(); ++i) std::filesystem::remove(scenes + "/x" + std::to_string(i) + ".json");
    return 0;
}
