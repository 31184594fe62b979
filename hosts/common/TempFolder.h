#pragma once

// A folder a host makes for itself in the temporary area, removed when the host ends: by its
// owner on every ordinary exit (whatever the exit code), and when a signal that ends the process
// arrives (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE), before the process ends of that signal.

#include <string>

namespace hosts::common {

class TempFolder {
public:
    // Makes TMPDIR/modshelf-WHAT-XXXXXX; throws UsageError when it cannot.
    explicit TempFolder(const std::string& what);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace hosts::common
