#pragma once

// Templates in scene files: a node with "use" is built from that file's root node, its
// "$param" and "${param}" strings replaced by the values "with" gives, and the keys beside
// "use" laid over it; "add_children" appends to the children.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::scene {

// The key under which each expanded node holds the file it came from, for messages; scene data
// may not use it.
inline constexpr const char* source_key = "__source";

class TemplateExpander {
public:
    // Templates are read from `dir`, the scene folder.
    explicit TemplateExpander(const std::string& dir) : dir_(dir) {}

    // The node with every "use" replaced by its template, every "add_children" folded into
    // "children", and each object marked with the file it came from. Counts objects, template
    // uses and values against the scene's limits across calls.
    nlohmann::json expand(const nlohmann::json& node, const std::string& source, int depth, int template_depth);

private:
    void expand_children(nlohmann::json& node, const std::string& source, int depth, int template_depth);
    nlohmann::json substitute(const nlohmann::json& node, const nlohmann::json& params, const std::string& where);
    const nlohmann::json& root_of(const std::string& name, const std::string& shown_name);

    std::string dir_;
    std::map<std::string, nlohmann::json> cache_;
    int objects_ = 0;
    int uses_ = 0;
    long long values_ = 0;
};

}  // namespace engine::scene
