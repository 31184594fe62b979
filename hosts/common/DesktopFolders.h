#pragma once

// Where a desktop keeps a user's things, by the XDG rules: the home folder, the data folder,
// and the pictures folder named in user-dirs.dirs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hosts::common {

// What the rules read: environment variables and the user database's home folder.
struct DesktopEnvironment {
    std::function<std::optional<std::string>(const char* name)> variable;  // nullopt when unset
    std::optional<std::string> account_home;

    // This process's environment and user.
    static DesktopEnvironment current();
};

// A folder, or why there is none.
struct FolderChoice {
    std::string folder;
    std::string problem;
};

// $HOME when it is absolute, else the user database's home folder.
FolderChoice home_folder(const DesktopEnvironment& env);
// $XDG_DATA_HOME/modshelf ($XDG_DATA_HOME absolute, else ~/.local/share).
FolderChoice data_folder(const DesktopEnvironment& env);
// $XDG_PICTURES_DIR from the environment, else from $XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/Pictures. Relative values are ignored.
FolderChoice pictures_folder(const DesktopEnvironment& env);

// The value of XDG_<NAME>_DIR in the text of a user-dirs.dirs file: the last line of the form
// XDG_<NAME>_DIR="$HOME/path" or XDG_<NAME>_DIR="/path" (a backslash takes the next character as
// it is); lines of any other form are ignored.
std::optional<std::string> user_dir_from(std::string_view file_text, std::string_view name, const std::string& home);

}  // namespace hosts::common
