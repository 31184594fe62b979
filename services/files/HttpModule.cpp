/*
 * Forwards HTTP fetches to an entry point looked up once in a loadable module; a failed lookup is
 * remembered and reported as a network error.
 */
#include "services/files/HttpModule.h"

#include <stdexcept>

#include "platform/Modules.h"

namespace services::files {

HttpModule::HttpModule(std::string path)
    : candidates_(path.empty() ? platform::module_paths(http_module_file) : std::vector<std::string>{std::move(path)}) {
}

HttpModule& HttpModule::shared() {
    static HttpModule module;
    return module;
}

void HttpModule::load() {
    // Caught here so that call_once counts the attempt as done; an exception leaving load() would
    // make the next fetch try again.
    try {
        entry_ = reinterpret_cast<HttpFetchEntry>(platform::module_entry(candidates_, http_fetch_entry_name));
    } catch (const std::runtime_error& e) {
        error_ = std::string("the HTTP client module cannot be loaded: ") + e.what();
    }
}

void HttpModule::fetch(const std::string& url, const FetchLimits& limits, const std::function<bool()>& stop,
                       BodySink& body, HttpOutcome& outcome) {
    // Concurrent first callers wait here until load() returns, so entry_ and error_ need no lock
    // below.
    std::call_once(once_, [this] { load(); });
    if (!entry_) {
        outcome.network_error = true;
        outcome.error = "Cannot download \"" + url + "\": " + error_;
        return;
    }
    entry_(url, limits, stop, body, outcome);
}

}  // namespace services::files
