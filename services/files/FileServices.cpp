/*
 * Owns one request pool and one local file system in function-local statics and lends platform/
 * plain pointers to them. Teardown therefore clears those pointers first and destroys the objects
 * last.
 */
#include "services/files/FileServices.h"

#include <memory>

#include "platform/Controls.h"
#include "services/files/LocalFileSystem.h"
#include "services/files/RequestPool.h"

namespace services::files {
namespace {
std::unique_ptr<RequestPool>& pool() {
    static std::unique_ptr<RequestPool> p;
    return p;
}
std::unique_ptr<LocalFileSystem>& file_system() {
    static std::unique_ptr<LocalFileSystem> fs;
    return fs;
}
}  // namespace

void install_defaults(platform::TraceSink& trace, platform::Poster post) {
    // The pool and the file system are each made only when absent, so a repeated call installs the
    // same pointers again and its `post` goes unused.
    if (!pool()) {
        pool() = std::make_unique<RequestPool>(trace, std::move(post));
        RequestGate& gate = pool()->gate();
        gate.set_trace(true);
        platform::Controls::instance().set(
            "requests", [&gate](const std::vector<std::string>& args) { return gate.control(args); });
    }
    if (!file_system()) file_system() = std::make_unique<LocalFileSystem>(trace);
    platform::install_file_request_backend(pool().get());
    platform::install_file_system(file_system().get());
}

bool wait_idle(double seconds) { return !pool() || pool()->wait_idle(seconds); }

RequestGate* request_gate() { return pool() ? &pool()->gate() : nullptr; }

void uninstall_defaults() {
    platform::install_file_request_backend(nullptr);
    platform::install_file_system(nullptr);
    // The "requests" control captured a reference to the gate inside the pool, so it has to go
    // before the pool does.
    if (pool()) platform::Controls::instance().remove("requests");
    pool().reset();
    file_system().reset();
}

}  // namespace services::files
