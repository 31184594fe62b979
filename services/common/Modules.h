#pragma once

// The app's own modules: shared objects it opens with dlopen the first time it needs them, so a
// process that never needs one never loads it nor the libraries behind it. A build tree has
// them beside the executable; an install has them in LIBDIR/modshelf, found from BINDIR.

#include <string>

namespace services {

// The entry function `entry` of the module file `file` (loaded for the life of the process).
// Throws std::runtime_error giving, for each place looked in, why it could not be had.
void* module_entry(const std::string& file, const char* entry);

}  // namespace services
