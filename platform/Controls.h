#pragma once

// Session-script commands that belong to a service ("ads fill 3 off"): a service registers a
// handler for its first word; the headless host hands it the remaining words (quoted strings
// already unquoted). A handler returns "" on success or an error text naming what it expected.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Controls {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;
    static Controls& instance();

    void set(const std::string& word, Handler handler) { handlers_[word] = std::move(handler); }
    void remove(const std::string& word) { handlers_.erase(word); }
    // The handler's answer, or nothing when no service handles `word` in this build.
    std::optional<std::string> handle(const std::string& word, const std::vector<std::string>& args) const {
        auto it = handlers_.find(word);
        if (it == handlers_.end()) return std::nullopt;
        return it->second(args);
    }

private:
    std::map<std::string, Handler> handlers_;
};

inline Controls& Controls::instance() {
    static Controls controls;
    return controls;
}

}  // namespace platform
