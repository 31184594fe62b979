#pragma once

// Where the app's own files are: beside the executable in a build tree (assets/, java/), or
// under the install prefix (bin/modshelf finds share/modshelf/), wherever that prefix is.

#include <string>

namespace hosts::common {

struct AppFiles {
    std::string content;    // scenes/ and images/
    std::string streaming;  // packs and skins
    std::string java_base;  // the folder whose java/ holds the desktop's Java classes
};

// The folder that holds the running executable.
std::string executable_dir();

AppFiles app_files();

}  // namespace hosts::common
