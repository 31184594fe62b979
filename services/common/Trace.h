#pragma once

// The trace: every effect of the app on the world, one line each, in order ("log: …",
// "ads: …", "write: {persistent}/NAME BYTES", …). Hosts subscribe (the headless host prints it
// with --trace and matches `expect trace` against it). Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

class Trace {
public:
    static Trace& instance();

    void line(std::string text);
    // "{persistent}/NAME" style text for a path under a known folder; the path as is otherwise.
    std::string path(const std::string& path) const;
    void set_alias(std::string folder, std::string alias);

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void subscribe(std::function<void(const std::string&)> sink) { sinks_.push_back(std::move(sink)); }

private:
    std::vector<std::string> lines_;
    std::vector<std::function<void(const std::string&)>> sinks_;
    std::vector<std::pair<std::string, std::string>> aliases_;
};

}  // namespace services
