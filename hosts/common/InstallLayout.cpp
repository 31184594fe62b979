/*
 * Locates the app's files relative to the running executable: the assets folder beside it when
 * that holds scenes, else the installed data folder.
 */
#include "hosts/common/InstallLayout.h"

#include <filesystem>

#include "hosts/common/BuildInfo.h"

namespace hosts::common {

namespace fs = std::filesystem;

std::string executable_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the working directory stands in.
    return ec ? fs::current_path().string() : exe.parent_path().string();
}

AppFiles app_files() {
    const fs::path exe = executable_dir();
    if (fs::is_directory(exe / "assets" / "scenes"))
        return {(exe / "assets").string(), (exe / "assets" / "streaming").string(), exe.string()};
    const fs::path data = (exe / build_info::data_from_bin).lexically_normal();
    return {data.string(), (data / "streaming").string(), data.string()};
}

}  // namespace hosts::common
