#pragma once

// The app's own modules: shared objects it opens with dlopen the first time it needs them, so a
// process that never needs one never loads it nor the libraries behind it. A build tree has
// them beside the executable; an install has them in lib/modshelf beside bin/ (packaging/).

#include <string>
#include <vector>

namespace platform {

// Where the module file `file` is looked for, in order: beside the executable, then in
// ../lib/modshelf from the executable's folder.
std::vector<std::string> module_paths(const std::string& file);

// The entry function `entry` of the first of `paths` that loads and has it (loaded for the life
// of the process). Throws std::runtime_error giving, for each path, why it could not be had.
void* module_entry(const std::vector<std::string>& paths, const char* entry);

// The entry function `entry` of the module file `file`, looked for in its usual places.
inline void* module_entry(const std::string& file, const char* entry) {
    return module_entry(module_paths(file), entry);
}

}  // namespace platform
