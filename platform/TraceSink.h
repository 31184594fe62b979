#pragma once

// Where a service's trace lines go ("write: {persistent}/NAME BYTES", "ads: …", …). The trace is
// the engine's; whoever wires a service hands it one. Main thread only.

#include <string>

namespace platform {

class TraceSink {
public:
    virtual void line(std::string text) = 0;
    // How `path` reads in the trace ("{persistent}/NAME" for a path under a known folder).
    virtual std::string path(const std::string& path) const = 0;

protected:
    ~TraceSink() = default;
};

}  // namespace platform
