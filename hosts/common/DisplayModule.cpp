#include "hosts/common/DisplayModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <fmt/format.h>

#include "hosts/common/AppEnvironment.h"

namespace hosts::display {

namespace {

const Functions& load() {
    const std::string dir = executable_dir();
    std::string tried, why;
    for (const std::string& path : {dir + "/" + module_file, dir + "/../lib/modshelf/" + module_file}) {
        if (!std::filesystem::exists(path)) {
            tried += (tried.empty() ? "" : ", ") + path;
            continue;
        }
        // Bound at once, so a missing symbol shows here rather than in the middle of a run.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw DisplayModuleError(fmt::format("cannot load {}: {}", path, dlerror()));
        auto entry = reinterpret_cast<const Functions* (*)()>(dlsym(handle, entry_name));
        if (!entry) throw DisplayModuleError(fmt::format("{} has no {}: {}", path, entry_name, dlerror()));
        return *entry();
    }
    throw DisplayModuleError(fmt::format("the drawing module is missing (looked for {})", tried));
}

}  // namespace

const Functions& functions() {
    static const Functions& loaded = load();
    return loaded;
}

}  // namespace hosts::display
