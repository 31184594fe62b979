/*
 * Writes a test's files into a fresh temporary folder and opens the engine's scene library or
 * runtime on it. The constructor fills the folder and the destructor deletes it, so keep the
 * TestScenes object while scenes are still being read. Reading the trace also empties it.
 */
#include "TestScene.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Trace.h"

namespace engine_test {

namespace fs = std::filesystem;

TestScenes::TestScenes(std::map<std::string, std::string> files, std::vector<std::string> scenes) {
    std::string pattern = (fs::temp_directory_path() / "engine-test-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    // Replaces an index.json the caller may have passed.
    files["index.json"] = nlohmann::json{{"scenes", scenes}}.dump();
    for (const auto& [name, text] : files) {
        fs::create_directories((fs::path(dir_) / name).parent_path());
        std::ofstream(fs::path(dir_) / name) << text;
    }
    fs::create_directories(fs::path(dir_) / "images");
    std::ofstream(fs::path(dir_) / "images" / "dot.png") << "png";
}

TestScenes::~TestScenes() { fs::remove_all(dir_); }

engine::SceneLibrary TestScenes::library() const { return engine::SceneLibrary(dir_, {dir_ + "/images"}); }

std::unique_ptr<engine::Runtime> TestScenes::runtime() const {
    return std::make_unique<engine::Runtime>(engine::AppInfo{}, library());
}

std::string png_header(unsigned w, unsigned h) {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    // The explicit length keeps the NUL bytes, at which a plain literal would end.
    bytes += std::string("\0\0\0\x0D", 4) + "IHDR";
    // Most significant byte first: 40 gives 0, 0, 0, 40.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((v >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

std::vector<std::string> take_trace() {
    auto& trace = engine::Trace::instance();
    auto lines = trace.lines();
    trace.clear();
    return lines;
}

}  // namespace engine_test
