// Checks the app's content as the build made it; run by the build, so a mistake stops it.
//
//   modshelf_contentcheck --streaming DIR --packs DIR [--scenes DIR --images DIR] [--sources DIR]
//
// With --scenes (index.json's folder, its pictures in --images) and --sources (the app's scripts)
// it also checks that every text they hold has a glyph for each character in this machine's fonts.
// Exit 0 when all is well; 1 with one line a problem; 2 for a bad command line.

#include <cstdio>
#include <string>

#include "tools/contentcheck/ContentCheck.h"

int main(int argc, char** argv) {
    contentcheck::Folders folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* target = arg == "--streaming" ? &folders.streaming
                              : arg == "--packs"   ? &folders.packs
                              : arg == "--scenes"  ? &folders.scenes
                              : arg == "--images"  ? &folders.images
                              : arg == "--sources" ? &folders.sources
                                                   : nullptr;
        if (!target || i + 1 >= argc) {
            std::fprintf(stderr,
                         "modshelf_contentcheck: unexpected \"%s\"; expected --streaming DIR --packs DIR "
                         "[--scenes DIR --images DIR] [--sources DIR]\n",
                         arg.c_str());
            return 2;
        }
        *target = argv[++i];
    }
    if (folders.streaming.empty() || folders.packs.empty()) {
        std::fprintf(stderr, "modshelf_contentcheck: --streaming DIR and --packs DIR are both required\n");
        return 2;
    }
    if (folders.scenes.empty() != folders.images.empty()) {
        std::fprintf(stderr, "modshelf_contentcheck: --scenes DIR and --images DIR go together\n");
        return 2;
    }
    const auto problems = contentcheck::check_all(folders);
    for (const auto& p : problems) std::fprintf(stderr, "content check: %s\n", p.c_str());
    if (!problems.empty())
        std::fprintf(stderr, "content check: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}
