#pragma once

// Reads a whole location into memory: an absolute path, a file:// URL or an http(s):// URL.
// Runs on any thread; blocks until done. `stop` is polled during the transfer: when it
// returns true the transfer is cut short and the result says so. Local locations must be
// regular files (a FIFO, a device or a folder is refused without being waited on); every
// location is held to the limits (FetchLimits.h). Never throws.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Bytes.h"
#include "services/files/FetchLimits.h"

namespace services::files {

class HttpModule;

struct FetchResult {
    bool network_error = false;
    bool http_error = false;
    std::string error;
    platform::Bytes bytes;
};

struct FetchSettings {
    FetchLimits limits = FetchLimits::defaults();
    HttpModule* http = nullptr;  // the process's own (HttpModule::shared) when null
};

FetchResult fetch(const std::string& location, const std::function<bool()>& stop, const FetchSettings& settings = {});

// The local path a file:// URL names ("file:///a%20b" -> "/a b"); throws std::invalid_argument
// with a clear text for a remote host, a relative path or a bad escape.
std::string file_url_path(const std::string& url);

}  // namespace services::files
