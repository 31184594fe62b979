#pragma once

// The file system on a POSIX host. Writes replace the file atomically (SafeWrite.h), so a crash
// or a full disk never leaves a truncated file and a failed write keeps the old one.

#include "platform/FileSystem.h"
#include "platform/TraceSink.h"

namespace services::files {

class LocalFileSystem : public platform::FileSystem {
public:
    explicit LocalFileSystem(platform::TraceSink& trace) : trace_(trace) {}

    std::string join(const std::string& a, const std::string& b) const override;
    // True for anything at `path` that is not a folder (symbolic links followed).
    bool exists(const std::string& path) const override;
    // On success traces "write: PATH BYTES" (PATH through the trace's folder aliases).
    void write_all_bytes(const std::string& path, std::span<const std::uint8_t> bytes) override;

private:
    platform::TraceSink& trace_;
};

}  // namespace services::files
