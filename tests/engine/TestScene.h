#pragma once

// Scenes written to a temporary folder for one test, and a runtime over them.

#include <map>
#include <memory>
#include <string>

#include "engine/Runtime.h"

namespace engine_test {

class TestScenes {
public:
    // `files`: scene-relative file name -> JSON text; `scenes` is the index, in order.
    TestScenes(std::map<std::string, std::string> files, std::vector<std::string> scenes);
    ~TestScenes();
    const std::string& dir() const { return dir_; }
    engine::SceneLibrary library() const;
    std::unique_ptr<engine::Runtime> runtime() const;

private:
    std::string dir_;
};

// The first bytes of a PNG file: signature and an IHDR chunk saying `w` x `h`.
std::string png_header(unsigned w, unsigned h);

// The trace lines written since the last call.
std::vector<std::string> take_trace();

}  // namespace engine_test
