#pragma once

// Reads a whole location into memory: an absolute path, a file:// URL or an http(s):// URL.
// Runs on any thread; blocks until done. `stop` is polled during the transfer: when it
// returns true the transfer is cut short and the result says so.

#include <cstdint>
#include <functional>
#include <string>

#include "app/platform/Bytes.h"

namespace services::files {

struct FetchResult {
    bool network_error = false;
    bool http_error = false;
    std::string error;
    platform::Bytes bytes;
};

FetchResult fetch(const std::string& location, const std::function<bool()>& stop);

// The local path a file:// URL names ("file:///a%20b" -> "/a b"); throws std::invalid_argument
// with a clear text for a remote host, a relative path or a bad escape.
std::string file_url_path(const std::string& url);

}  // namespace services::files
