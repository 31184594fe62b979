#pragma once

// Replaces a file's whole content so that a crash, a full disk or a failed write never leaves a
// truncated file: the bytes go to a temporary file in the same folder, which is flushed to disk
// and renamed over the target, and the folder is flushed so that the rename holds too.
//
// Temporary files are named ".modshelf-HASH-PID-RANDOM.tmp": HASH stands for the target's name,
// so the name stays short (any name the file system accepts can be written) and a later write of
// the same target can find the temporaries that a killed process left behind and remove them.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace services::files {

// Writes `bytes` to `path`, replacing any file there. Returns 0, or the errno of the step that
// failed; on failure the target is as it was and no temporary file is left.
int replace_file(const std::string& path, std::span<const std::uint8_t> bytes);

// The name of a temporary file for target file name `name`, written by process `pid`.
std::string temporary_name(const std::string& name, pid_t pid, std::uint32_t random);

}  // namespace services::files
