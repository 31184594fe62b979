#pragma once

// File requests as the tests make them: the build's HTTP client module (a test executable does
// not lie beside it) and limits a test can reach in moments.

#include "services/files/Fetch.h"
#include "services/files/HttpModule.h"
#include "services/files/RequestPool.h"

namespace test_support {

inline services::files::HttpModule& http_module() {
    static services::files::HttpModule module(MODSHELF_HTTP_MODULE_FILE);
    return module;
}

// 1 MiB bodies, at least 1 KiB a second over every half second, 2 s in all.
inline services::files::FetchLimits quick_limits() { return {std::uint64_t(1) << 20, 1024, 0.5, 2.0}; }

inline services::files::FetchSettings fetch_settings(
    services::files::FetchLimits limits = services::files::FetchLimits::defaults()) {
    return {limits, &http_module()};
}

inline services::files::RequestPool::Fetcher fetcher(
    services::files::FetchLimits limits = services::files::FetchLimits::defaults()) {
    return [limits](const std::string& location, const std::function<bool()>& stop) {
        return services::files::fetch(location, stop, fetch_settings(limits));
    };
}

}  // namespace test_support
