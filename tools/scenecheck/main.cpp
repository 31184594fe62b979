// Validates the shipped scenes at build time and records their digest beside them, so the
// app need not build all of them again at every start.
//
//   modshelf_scene_check CONTENT_DIR     (CONTENT_DIR holds scenes/ and images/)

#include <cstdio>
#include <exception>
#include <string>

#include "engine/SceneCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modshelf_scene_check CONTENT_DIR (the folder that holds scenes/ and images/)\n");
        return 2;
    }
    const std::string content = argv[1];
    try {
        engine::validate_and_record(engine::SceneLibrary(content + "/scenes", {content + "/images"}));
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "modshelf_scene_check: broken scene data: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modshelf_scene_check: %s\n", e.what());
        return 1;
    }
    return 0;
}
