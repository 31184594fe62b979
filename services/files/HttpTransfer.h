#pragma once

// What passes between file requests and the HTTP client module (http/), which is loaded only when
// the first http(s) request is made: the client pulls in TLS and the rest of a network stack,
// which nothing else needs. Both sides are built together, so C++ types may cross.

#include <cstddef>
#include <functional>
#include <string>

#include "services/files/FetchLimits.h"

namespace services::files {

// Where the module puts a reply's body. Each call returns false when the bytes cannot be held.
class BodySink {
public:
    virtual bool reserve(std::size_t size) = 0;
    virtual bool append(const char* data, std::size_t size) = 0;
    virtual void clear() = 0;

protected:
    ~BodySink() = default;
};

struct HttpOutcome {
    bool network_error = false;
    bool http_error = false;
    std::string error;
};

// The module's one entry point, looked up by this name. Never throws.
using HttpFetchEntry = void (*)(const std::string& url, const FetchLimits& limits, const std::function<bool()>& stop,
                                BodySink& body, HttpOutcome& outcome) noexcept;
inline constexpr const char* http_fetch_entry_name = "modshelf_http_fetch";
inline constexpr const char* http_module_file = "libmodshelf_http.so";

}  // namespace services::files
