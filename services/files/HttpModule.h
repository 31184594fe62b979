#pragma once

// The HTTP client module (http/CurlFetch.cpp), loaded with dlopen on the first http(s) request,
// so that a process that never goes to the network never loads the client and its TLS stack.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "services/files/HttpTransfer.h"

namespace services::files {

class HttpModule {
public:
    // `path` names the module file. Empty: beside the executable (a build tree), then in
    // ../lib/modshelf from the executable's folder (an install tree, as packaging/ lays it out).
    explicit HttpModule(std::string path = {});

    // Loads the module on the first call; when it cannot be loaded, every call fails with the
    // reason.
    void fetch(const std::string& url, const FetchLimits& limits, const std::function<bool()>& stop, BodySink& body,
               HttpOutcome& outcome);

    // The process's own, found from the executable.
    static HttpModule& shared();

private:
    void load();

    std::vector<std::string> candidates_;
    std::once_flag once_;
    HttpFetchEntry entry_ = nullptr;
    std::string error_;
};

}  // namespace services::files
