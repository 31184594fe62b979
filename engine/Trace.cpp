/*
 * Keeps the trace's lines and hands each new one to the sinks in the order they subscribed; folder
 * aliases apply only to text a caller passes through path().
 */
#include "engine/Trace.h"

namespace engine {

Trace& Trace::instance() {
    static Trace trace;
    return trace;
}

void Trace::line(std::string text) {
    lines_.push_back(std::move(text));
    for (auto& sink : sinks_) sink(lines_.back());
}

std::string Trace::path(const std::string& p) const {
    for (const auto& [folder, alias] : aliases_) {
        // The next character must be '/', so with /a/b known, /a/b/c is shortened but /a/bc is
        // not.
        if (!folder.empty() && p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
            p[folder.size()] == '/')
            return alias + p.substr(folder.size());
    }
    return p;
}

void Trace::set_alias(std::string folder, std::string alias) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // A known alias moves to the new folder, so path() stops matching the old one.
    for (auto& entry : aliases_)
        if (entry.second == alias) {
            entry.first = std::move(folder);
            return;
        }
    aliases_.emplace_back(std::move(folder), std::move(alias));
}

}  // namespace engine
