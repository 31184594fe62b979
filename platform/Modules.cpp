#include "platform/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace platform {

std::vector<std::string> module_paths(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string folder = ec ? "." : exe.parent_path().string();
    return {folder + "/" + file, folder + "/../lib/modshelf/" + file};
}

void* module_entry(const std::vector<std::string>& paths, const char* entry) {
    std::string reasons;
    for (const std::string& path : paths) {
        // Bound at once, so that a missing symbol shows here rather than in the middle of a run.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const char* why = handle ? nullptr : ::dlerror();
        if (handle) {
            if (void* f = ::dlsym(handle, entry)) return f;
            why = ::dlerror();
        }
        reasons += (reasons.empty() ? "" : "; ") + std::string(why ? why : path + ": cannot be loaded");
    }
    throw std::runtime_error(reasons);
}

}  // namespace platform
