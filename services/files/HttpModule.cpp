#include "services/files/HttpModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace services::files {
namespace {

std::string executable_folder() {
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, std::size_t(n));
    std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

HttpModule::HttpModule(std::string path) {
    if (!path.empty()) {
        candidates_.push_back(std::move(path));
        return;
    }
    std::string folder = executable_folder();
    candidates_.push_back(folder + "/" + http_module_file);
    candidates_.push_back(folder + "/../lib/modshelf/" + http_module_file);
}

HttpModule& HttpModule::shared() {
    static HttpModule module;
    return module;
}

void HttpModule::load() {
    std::string reasons;
    for (const auto& candidate : candidates_) {
        // Never closed: the module stays for the life of the process.
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        const char* why = handle ? nullptr : ::dlerror();
        if (handle) {
            entry_ = reinterpret_cast<HttpFetchEntry>(::dlsym(handle, http_fetch_entry_name));
            if (entry_) return;
            why = ::dlerror();
        }
        reasons += (reasons.empty() ? "" : "; ") + std::string(why ? why : candidate + ": cannot be loaded");
    }
    error_ = "the HTTP client module cannot be loaded: " + reasons;
}

void HttpModule::fetch(const std::string& url, const FetchLimits& limits, const std::function<bool()>& stop,
                       BodySink& body, HttpOutcome& outcome) {
    std::call_once(once_, [this] { load(); });
    if (!entry_) {
        outcome.network_error = true;
        outcome.error = "Cannot download \"" + url + "\": " + error_;
        return;
    }
    entry_(url, limits, stop, body, outcome);
}

}  // namespace services::files
