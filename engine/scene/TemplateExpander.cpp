/*
 * Turns a scene node that may refer to template files into a plain tree of nodes. For a "use",
 * expand() fetches the template's root, fills in the parameters, expands the result and merges the
 * using node's other keys over it; other nodes are copied and their children expanded in place.
 * The counters last as long as the expander, so the limits cover everything it expands, and a
 * broken rule ends the work with a SceneError.
 */
#include "engine/scene/TemplateExpander.h"

#include <fmt/format.h>

#include "engine/SceneLoader.h"
#include "engine/scene/SceneFile.h"

namespace engine::scene {

using nlohmann::json;

namespace {

// A string goes in without quotes, other values as compact JSON: [1, 2] becomes [1,2]. Bytes that
// are not UTF-8 are replaced, where dump() would otherwise throw.
std::string param_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// `template_depth` counts uses inside uses. It stops a template whose root uses itself: `depth`
// stays the same there, but each round adds 1 to `template_depth` until the limit is reached.
json TemplateExpander::expand(const json& node, const std::string& source, int depth, int template_depth) {
    if (!node.is_object()) throw SceneError(fmt::format("{}: an object node must be a JSON object", source));
    if (node.contains(source_key)) throw SceneError(fmt::format("{}: unknown key \"{}\"", source, source_key));
    if (depth >= scene_limits::object_depth)
        throw SceneError(fmt::format("{}: objects nest deeper than {} levels", source, scene_limits::object_depth));
    if (++objects_ > scene_limits::objects)
        throw SceneError(fmt::format("{}: the scene has more than {} objects", source, scene_limits::objects));
    json out;
    if (node.contains("use")) {
        if (template_depth >= scene_limits::template_depth)
            throw SceneError(
                fmt::format("{}: templates nest deeper than {} levels", source, scene_limits::template_depth));
        if (++uses_ > scene_limits::template_uses)
            throw SceneError(
                fmt::format("{}: the scene uses templates more than {} times", source, scene_limits::template_uses));
        const json& use = node["use"];
        if (!use.is_string()) throw SceneError(fmt::format("{}: \"use\" must name a template file", source));
        const std::string name = use.get<std::string>();
        if (auto why = bad_file_name(name); !why.empty())
            throw SceneError(
                fmt::format("{}: \"use\" must name a template file in the scene folder, got {}", source, why));
        const json params = node.contains("with") ? node["with"] : json::object();
        if (!params.is_object()) throw SceneError(fmt::format("{}: \"with\" must be an object", source));
        const std::string template_source = name + " (used by " + source + ")";
        // The template is counted as this node, not twice.
        --objects_;
        // substitute() builds a new value, so the cached root stays as read for the next use. It
        // runs before the expansion, so a parameter can also supply a nested "use" or its "with".
        out = expand(substitute(root_of(name, template_source), params, template_source), template_source, depth,
                     template_depth + 1);
        // The keys beside "use" belong to the using file, so their children are expanded under its
        // name and its template depth.
        json overrides = node;
        overrides.erase("use");
        overrides.erase("with");
        expand_children(overrides, source, depth, template_depth);
        // A merge patch joins objects key by key, replaces arrays whole and removes keys whose
        // value is null. So "children" here replaces the template's list, while "add_children" is
        // still there to be appended below.
        out.merge_patch(overrides);
    } else {
        out = node;
        out[source_key] = source;
        expand_children(out, source, depth, template_depth);
    }
    // expand_children() has already expanded both lists and checked that they are arrays. A
    // template's own additions were folded in by its own expand() call, so they come before those
    // of the node using it.
    if (out.contains("add_children")) {
        if (!out.contains("children")) out["children"] = json::array();
        for (auto& c : out["add_children"]) out["children"].push_back(std::move(c));
        out.erase("add_children");
    }
    return out;
}

void TemplateExpander::expand_children(json& node, const std::string& source, int depth, int template_depth) {
    for (const char* key : {"children", "add_children"}) {
        if (!node.contains(key)) continue;
        json& list = node[key];
        if (!list.is_array()) throw SceneError(fmt::format("{}: \"{}\" must be an array", source, key));
        for (auto& c : list) c = expand(c, source, depth + 1, template_depth);
    }
}

// Replaces "$p" (whole string) and "${p}" (inside strings) by the use's parameters.
json TemplateExpander::substitute(const json& node, const json& params, const std::string& where) {
    // Containers count too: {"a": [1, 2]} adds 4.
    if (++values_ > scene_limits::expanded_values)
        throw SceneError(
            fmt::format("{}: the scene expands to more than {} JSON values", where, scene_limits::expanded_values));
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        // The value keeps its JSON type: with n = 5, "$n" gives the number 5 but "${n}" the string
        // "5". It is returned unsearched, so a "$" inside it is not replaced again. A lone "$" is
        // plain text.
        if (s.size() > 1 && s[0] == '$' && s[1] != '{') {
            const std::string name = s.substr(1);
            if (!params.contains(name))
                throw SceneError(fmt::format("{}: uses ${} but no value is given for it", where, name));
            return params[name];
        }
        std::string out;
        for (std::size_t i = 0; i < s.size();) {
            // For "a${n}b" with n = 5, i is 1 and end is 4, so the name is the one character at 3;
            // out becomes "a5" and the scan goes on at 5, the "b".
            if (s.compare(i, 2, "${") == 0) {
                const std::size_t end = s.find('}', i);
                if (end == std::string::npos) throw SceneError(fmt::format("{}: unclosed ${{ in \"{}\"", where, s));
                const std::string name = s.substr(i + 2, end - i - 2);
                if (!params.contains(name))
                    throw SceneError(fmt::format("{}: uses ${{{}}} but no value is given for it", where, name));
                out += param_text(params[name]);
                if (out.size() > scene_limits::text_bytes)
                    throw SceneError(fmt::format("{}: a text grows past {} bytes with its parameters", where,
                                                 scene_limits::text_bytes));
                i = end + 1;
            } else {
                out += s[i++];
            }
        }
        return out;
    }
    if (node.is_array()) {
        json out = json::array();
        for (const auto& v : node) out.push_back(substitute(v, params, where));
        return out;
    }
    if (node.is_object()) {
        json out = json::object();
        // A nested use keeps its own "with" for its own template.
        for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = substitute(it.value(), params, where);
        return out;
    }
    return node;
}

// Each file is read once per name, and one that fails throws before it is cached. The reference
// stays valid as the cache grows, because std::map does not move its elements.
const json& TemplateExpander::root_of(const std::string& name, const std::string& shown_name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    json file = read_scene_file(std::filesystem::path(dir_) / name, shown_name);
    if (!file.is_object() || !file.contains("root"))
        throw SceneError(fmt::format("{}: no \"root\" object", shown_name));
    return cache_.emplace(name, std::move(file["root"])).first->second;
}

}  // namespace engine::scene
