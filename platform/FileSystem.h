#pragma once

// The file system as the app uses it. Installed by the host; services/ implement it.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace platform {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Joins with exactly one separator between the parts.
    virtual std::string join(const std::string& a, const std::string& b) const = 0;
    virtual bool exists(const std::string& path) const = 0;
    // Creates or replaces the whole file atomically; throws FileError on failure, leaving any
    // previous file as it was.
    virtual void write_all_bytes(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
};

FileSystem& file_system();
void install_file_system(FileSystem* fs);

}  // namespace platform
