#pragma once

// The trace: every effect of the app on the world, one line each, in order ("log: …",
// "ads: …", "write: {persistent}/NAME BYTES", …). The engine traces what the app does through
// it, and the services what they do through it as their sink. Hosts subscribe (the headless
// host prints it with --trace and matches `expect trace` against it). Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/TraceSink.h"

namespace engine {

class Trace final : public platform::TraceSink {
public:
    static Trace& instance();

    void line(std::string text) override;
    // "{persistent}/NAME" style text for a path under a known folder; the path as is otherwise.
    std::string path(const std::string& path) const override;
    void set_alias(std::string folder, std::string alias);

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void subscribe(std::function<void(const std::string&)> sink) { sinks_.push_back(std::move(sink)); }

private:
    std::vector<std::string> lines_;
    std::vector<std::function<void(const std::string&)>> sinks_;
    std::vector<std::pair<std::string, std::string>> aliases_;
};

}  // namespace engine
