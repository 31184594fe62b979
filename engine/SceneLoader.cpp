#include "engine/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/EngineAccess.h"
#include "engine/ObjectPath.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const char* const source_key = "__source";  // the file a node came from; set by the expander only
const std::set<std::string> node_keys = {"name",   "active",   "rect",    "image",    "raw_image",    "label",
                                         "button", "renderer", "scripts", "children", "add_children", "use",
                                         "with",   "mirror",   "stack",   "access"};
const char* const languages[] = {"en", "ru", "es", "pt", "ar"};

// A file name in scene data: relative to its folder, inside it, and printable.
std::string bad_file_name(const std::string& name) {
    if (name.empty()) return "an empty file name";
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7F) return "a file name with a control character";
    if (name[0] == '/') return "an absolute path";
    for (const auto& part : fs::path(name))
        if (part == "..") return "a path that leaves its folder";
    return {};
}

// The deepest nesting of arrays and objects in JSON text, found before parsing so that deep
// input is refused before anything recurses over it.
int nesting_depth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (in_string) {
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                in_string = false;
        } else if (ch == '"') {
            in_string = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

json read_json(const fs::path& path, const std::string& shown_name) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw SceneError(fmt::format("{}: cannot read the file: not a file", shown_name));
    const auto size = fs::file_size(path, ec);
    if (ec) throw SceneError(fmt::format("{}: cannot read the file: {}", shown_name, ec.message()));
    if (size > scene_limits::file_bytes)
        throw SceneError(fmt::format("{}: the file has {} bytes; scene files may have at most {}", shown_name, size,
                                     scene_limits::file_bytes));
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) throw SceneError(fmt::format("{}: cannot read the file", shown_name));
    if (nesting_depth(text) > scene_limits::json_depth)
        throw SceneError(
            fmt::format("{}: not valid JSON: nests deeper than {} levels", shown_name, scene_limits::json_depth));
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw SceneError(fmt::format("{}: not valid JSON: {}", shown_name, e.what()));
    }
}

std::string param_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A value as messages quote it: whole when short, otherwise its start.
std::string excerpt(const json& v) {
    constexpr std::size_t shown = 80;
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= shown) return text;
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "…";
}

class Expander {
public:
    explicit Expander(const std::string& dir) : dir_(dir) {}

    // The node with every "use" replaced by its template, every "add_children" folded into
    // "children", and each object marked with the file it came from.
    json expand(const json& node, const std::string& source, int depth, int template_depth) {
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
                throw SceneError(fmt::format("{}: the scene uses templates more than {} times", source,
                                             scene_limits::template_uses));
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
            out = expand(substitute(root_of(name, template_source), params, template_source), template_source, depth,
                         template_depth + 1);
            json overrides = node;
            overrides.erase("use");
            overrides.erase("with");
            expand_children(overrides, source, depth, template_depth);
            out.merge_patch(overrides);
        } else {
            out = node;
            out[source_key] = source;
            expand_children(out, source, depth, template_depth);
        }
        if (out.contains("add_children")) {
            if (!out.contains("children")) out["children"] = json::array();
            for (auto& c : out["add_children"]) out["children"].push_back(std::move(c));
            out.erase("add_children");
        }
        return out;
    }

private:
    void expand_children(json& node, const std::string& source, int depth, int template_depth) {
        for (const char* key : {"children", "add_children"}) {
            if (!node.contains(key)) continue;
            json& list = node[key];
            if (!list.is_array()) throw SceneError(fmt::format("{}: \"{}\" must be an array", source, key));
            for (auto& c : list) c = expand(c, source, depth + 1, template_depth);
        }
    }

    // Replaces "$p" (whole string) and "${p}" (inside strings) by the use's parameters.
    json substitute(const json& node, const json& params, const std::string& where) {
        if (++values_ > scene_limits::expanded_values)
            throw SceneError(
                fmt::format("{}: the scene expands to more than {} JSON values", where, scene_limits::expanded_values));
        if (node.is_string()) {
            const std::string& s = node.get_ref<const std::string&>();
            if (s.size() > 1 && s[0] == '$' && s[1] != '{') {
                const std::string name = s.substr(1);
                if (!params.contains(name))
                    throw SceneError(fmt::format("{}: uses ${} but no value is given for it", where, name));
                return params[name];
            }
            std::string out;
            for (std::size_t i = 0; i < s.size();) {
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

    const json& root_of(const std::string& name, const std::string& shown_name) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        json file = read_json(fs::path(dir_) / name, shown_name);
        if (!file.is_object() || !file.contains("root"))
            throw SceneError(fmt::format("{}: no \"root\" object", shown_name));
        return cache_.emplace(name, std::move(file["root"])).first->second;
    }

    std::string dir_;
    std::map<std::string, json> cache_;
    int objects_ = 0;
    int uses_ = 0;
    long long values_ = 0;
};

// A JSON integer that fits an int.
std::optional<int> int_of(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max())) return int(u);
        return std::nullopt;
    }
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return int(i);
}

// The number of characters (code points) of UTF-8 text.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
    return n;
}

struct PendingScript {
    platform::Object* object;
    json desc;
    std::string source;
};

struct PendingButton {
    platform::Object* object;
    json desc;
    std::string source;
};

class Builder {
public:
    Builder(const SceneLibrary& lib, std::string file) : lib_(lib), file_(std::move(file)) {}

    std::unique_ptr<platform::Object> build(const json& root) {
        auto object = make(root, nullptr);
        root_ = object.get();
        for (auto& p : scripts_) attach_script(p);
        for (auto& p : buttons_) bind_button(p);
        for (const auto& [o, source] : selected_checks_)
            if (!o->find_child(o->access().selected_when))
                fail(source, o, fmt::format("access.selected_when: no child named \"{}\"", o->access().selected_when));
        return object;
    }

private:
    [[noreturn]] void fail(const std::string& source, const platform::Object* o, const std::string& what) const {
        throw SceneError(fmt::format("{}: {}: {}", source, o ? o->path() : std::string("(root)"), what));
    }

    static std::string where_of(const json& node, const std::string& fallback) {
        const auto it = node.find(source_key);
        return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
    }

    std::unique_ptr<platform::Object> make(const json& node, platform::Object* parent) {
        const std::string source = where_of(node, file_);
        if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty())
            throw SceneError(fmt::format("{}: {}: an object needs a non-empty \"name\"", source,
                                         parent ? parent->path() + "/?" : std::string("(root)")));
        const std::string name = node["name"].get<std::string>();
        if (name.find('/') != std::string::npos)
            throw SceneError(fmt::format("{}: object name \"{}\" may not contain '/'", source, name));
        auto object = std::make_unique<platform::Object>(name);
        platform::Object* o = object.get();
        if (parent) {
            if (parent->find_child(name)) fail(source, parent, fmt::format("two children are named \"{}\"", name));
            o = &parent->add_child(std::move(object));
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!node_keys.count(it.key()) && it.key() != source_key)
                fail(source, o, fmt::format("unknown key \"{}\"", it.key()));
        if (node.contains("active")) {
            if (!node["active"].is_boolean())
                fail(source, o, fmt::format("\"active\" must be true or false, got {}", excerpt(node["active"])));
            EngineAccess::set_active_flag(*o, node["active"].get<bool>());
        }
        if (node.contains("rect")) read_rect(node["rect"], *o, source);
        if (node.contains("stack")) read_stack(node["stack"], *o, source);
        if (node.contains("access")) read_access(node["access"], *o, source);
        // How the object follows a right-to-left layout.
        if (node.contains("mirror"))
            o->rect().mirror = read_choice<platform::Mirror>(node["mirror"], *o, source, "mirror",
                                                             {{"place", platform::Mirror::Place},
                                                              {"flip", platform::Mirror::Flip},
                                                              {"none", platform::Mirror::None}});
        if (node.contains("image")) read_image(node["image"], *o, source);
        if (node.contains("raw_image")) read_raw_image(node["raw_image"], *o, source);
        if (node.contains("label")) read_label(node["label"], *o, source);
        if (node.contains("renderer")) {
            auto& r = o->add_renderer();
            r.set_material_colour(read_colour(node["renderer"], *o, source, "renderer"));
        }
        if (node.contains("button")) {
            o->add_button();
            buttons_.push_back({o, node["button"], source});
        }
        if (node.contains("scripts")) {
            if (!node["scripts"].is_array()) fail(source, o, "\"scripts\" must be an array");
            for (const auto& s : node["scripts"]) scripts_.push_back({o, s, source});
        }
        if (node.contains("children"))
            for (const auto& c : node["children"]) make(c, o);
        return parent ? nullptr : std::move(object);
    }

    platform::Vec2 read_vec2(const json& v, const platform::Object& o, const std::string& source, const char* field) {
        auto fits = [](const json& n) {
            return n.is_number() && std::abs(n.get<double>()) <= scene_limits::coordinate;
        };
        if (!v.is_array() || v.size() != 2 || !fits(v[0]) || !fits(v[1]))
            fail(source, &o,
                 fmt::format("rect.{} must be [x, y], numbers from -{} to {}, got {}", field, scene_limits::coordinate,
                             scene_limits::coordinate, excerpt(v)));
        return {v[0].get<float>(), v[1].get<float>()};
    }

    // A number from `lo` to the coordinate limit.
    float read_number(const json& v, const platform::Object& o, const std::string& source, const std::string& field,
                      double lo = -scene_limits::coordinate) const {
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > scene_limits::coordinate)
            fail(source, &o,
                 fmt::format("{} must be a number from {} to {}, got {}", field, lo, scene_limits::coordinate,
                             excerpt(v)));
        return v.get<float>();
    }

    // [left, top, right, bottom], numbers from 0 up.
    platform::Margins read_margins(const json& v, const platform::Object& o, const std::string& source,
                                   const std::string& field) const {
        if (!v.is_array() || v.size() != 4)
            fail(source, &o, fmt::format("{} must be [left, top, right, bottom], got {}", field, excerpt(v)));
        float m[4];
        for (int i = 0; i < 4; ++i) m[i] = read_number(v[i], o, source, field, 0);
        return {m[0], m[1], m[2], m[3]};
    }

    void read_rect(const json& r, platform::Object& o, const std::string& source) {
        if (!r.is_object()) fail(source, &o, "\"rect\" must be an object");
        auto& rect = o.rect();
        if (r.contains("anchor") && (r.contains("anchor_min") || r.contains("anchor_max")))
            fail(source, &o, "rect: \"anchor\" sets both anchors; give it or anchor_min and anchor_max, not both");
        for (auto it = r.begin(); it != r.end(); ++it) {
            const std::string& k = it.key();
            if (k == "anchor")
                rect.anchor_min = rect.anchor_max = read_vec2(*it, o, source, "anchor");
            else if (k == "anchor_min")
                rect.anchor_min = read_vec2(*it, o, source, "anchor_min");
            else if (k == "anchor_max")
                rect.anchor_max = read_vec2(*it, o, source, "anchor_max");
            else if (k == "pivot")
                rect.pivot = read_vec2(*it, o, source, "pivot");
            else if (k == "size")
                rect.size = read_vec2(*it, o, source, "size");
            else if (k == "pos") {
                auto p = read_vec2(*it, o, source, "pos");
                rect.local_position = {p.x, p.y, 0};
            } else if (k == "margin")
                rect.margin = read_margins(*it, o, source, "rect.margin");
            else if (k == "flex")
                rect.flex = read_number(*it, o, source, "rect.flex", 0);
            else if (k == "area")
                rect.area = read_choice<platform::Area>(*it, o, source, "rect.area",
                                                        {{"parent", platform::Area::Parent},
                                                         {"safe", platform::Area::Safe},
                                                         {"screen", platform::Area::Screen}});
            else if (k == "cell")
                rect.cell = read_number(*it, o, source, "rect.cell", 0);
            else if (k == "cell_max")
                rect.cell_max = read_number(*it, o, source, "rect.cell_max", 0);
            else if (k == "aspect")
                rect.aspect = read_number(*it, o, source, "rect.aspect", 0);
            else if (k == "order") {
                const auto n = int_of(*it);
                if (!n || std::abs(*n) > 1000)
                    fail(source, &o,
                         fmt::format("rect.order must be a whole number from -1000 to 1000, got {}", excerpt(*it)));
                rect.order = *n;
            } else if (k == "overlays") {
                if (!it->is_boolean()) fail(source, &o, "rect.overlays must be true or false");
                rect.overlays = it->get<bool>();
            } else if (k == "float") {
                if (!it->is_boolean()) fail(source, &o, "rect.float must be true or false");
                rect.floating = it->get<bool>();
            } else if (k == "keep_clear") {
                if (!it->is_boolean()) fail(source, &o, "rect.keep_clear must be true or false");
                rect.keep_clear = it->get<bool>();
            } else
                fail(source, &o, fmt::format("rect: unknown key \"{}\"", k));
        }
        // A margin where the anchors meet would do nothing: most likely a missing anchor.
        if ((rect.margin.left != 0 || rect.margin.right != 0) && rect.anchor_min.x == rect.anchor_max.x)
            fail(source, &o, "rect.margin: left and right margins need anchor_min and anchor_max that differ in x");
        if ((rect.margin.top != 0 || rect.margin.bottom != 0) && rect.anchor_min.y == rect.anchor_max.y)
            fail(source, &o, "rect.margin: top and bottom margins need anchor_min and anchor_max that differ in y");
        const platform::StackAxis parent_axis = o.parent() ? o.parent()->rect().stack.axis : platform::StackAxis::None;
        if (rect.flex > 0 && parent_axis == platform::StackAxis::None)
            fail(source, &o, "rect.flex shares a stack's room: the parent has no \"stack\"");
        if (rect.floating && parent_axis == platform::StackAxis::None)
            fail(source, &o, "rect.float takes an object out of a stack: the parent has no \"stack\"");
        if (rect.cell > 1)
            fail(source, &o, fmt::format("rect.cell is a share of a line, from 0 to 1, got {}", rect.cell));
        if (rect.overlays && parent_axis != platform::StackAxis::Column)
            fail(source, &o, "rect.overlays shares a column's line: the parent's stack is no column");
        if (rect.cell_max > 0 && rect.cell <= 0) fail(source, &o, "rect.cell_max bounds a cell: give rect.cell too");
        if (rect.cell > 0 && parent_axis != platform::StackAxis::Column)
            fail(source, &o, "rect.cell shares a column's line: the parent's stack is no column");
    }

    void read_access(const json& desc, platform::Object& o, const std::string& source) {
        check_keys(desc, {"role", "name", "selected_when", "announce"}, o, source, "access");
        auto& a = o.access();
        if (desc.contains("role")) {
            using R = platform::AccessRole;
            a.role = read_choice<R>(desc["role"], o, source, "access.role",
                                    {{"none", R::None},
                                     {"button", R::Button},
                                     {"heading", R::Heading},
                                     {"text", R::Text},
                                     {"image", R::Image},
                                     {"progress", R::ProgressBar},
                                     {"list", R::List},
                                     {"dialog", R::Dialog}});
        }
        if (desc.contains("name")) a.names = read_texts(desc["name"], o, source, "access.name");
        if (desc.contains("announce")) {
            if (!desc["announce"].is_boolean()) fail(source, &o, "access.announce must be true or false");
            a.announce = desc["announce"].get<bool>();
        }
        if (desc.contains("selected_when")) {
            if (!desc["selected_when"].is_string()) fail(source, &o, "access.selected_when must name a child");
            a.selected_when = desc["selected_when"].get<std::string>();
            selected_checks_.push_back({&o, source});
        }
    }

    // A text for each of the five languages; names may not be empty.
    std::map<std::string, std::string> read_texts(const json& t, const platform::Object& o, const std::string& source,
                                                  const std::string& field, bool names = true) {
        if (!t.is_object()) fail(source, &o, fmt::format("{} must be a table of the five languages", field));
        std::map<std::string, std::string> texts;
        for (const char* lang : languages) {
            if (!t.contains(lang) || !t[lang].is_string() || (names && t[lang].get_ref<const std::string&>().empty()))
                fail(source, &o, fmt::format("{} has no \"{}\" text (needs en, ru, es, pt, ar)", field, lang));
            texts[lang] = checked_text(t[lang].get<std::string>(), o, source, fmt::format("{}.{}", field, lang));
        }
        if (t.size() != 5) fail(source, &o, fmt::format("{} has keys other than en, ru, es, pt, ar", field));
        return texts;
    }

    void read_stack(const json& desc, platform::Object& o, const std::string& source) {
        check_keys(desc, {"axis", "spacing", "padding", "align", "scroll", "safe"}, o, source, "stack");
        auto& st = o.rect().stack;
        if (!desc.contains("axis")) fail(source, &o, "stack needs an \"axis\": column or row");
        st.axis = read_choice<platform::StackAxis>(
            desc["axis"], o, source, "stack.axis",
            {{"column", platform::StackAxis::Column}, {"row", platform::StackAxis::Row}});
        if (desc.contains("spacing")) st.spacing = read_number(desc["spacing"], o, source, "stack.spacing", 0);
        if (desc.contains("padding")) st.padding = read_margins(desc["padding"], o, source, "stack.padding");
        if (desc.contains("align"))
            st.align = read_choice<platform::StackAlign>(desc["align"], o, source, "stack.align",
                                                         {{"start", platform::StackAlign::Start},
                                                          {"centre", platform::StackAlign::Centre},
                                                          {"end", platform::StackAlign::End}});
        if (desc.contains("scroll")) {
            if (!desc["scroll"].is_boolean()) fail(source, &o, "stack.scroll must be true or false");
            st.scroll = desc["scroll"].get<bool>();
            if (st.scroll && st.axis != platform::StackAxis::Column)
                fail(source, &o, "stack.scroll: only a column scrolls");
        }
        if (desc.contains("safe")) {
            if (!desc["safe"].is_boolean()) fail(source, &o, "stack.safe must be true or false");
            st.safe = desc["safe"].get<bool>();
        }
    }

    // One of a fixed set of names; anything else is an error that lists them.
    template <class E>
    E read_choice(const json& v, const platform::Object& o, const std::string& source, const char* what,
                  std::initializer_list<std::pair<std::string_view, E>> choices) const {
        if (v.is_string())
            for (const auto& [name, value] : choices)
                if (v.get_ref<const std::string&>() == name) return value;
        std::string names;
        std::size_t i = 0;
        for (const auto& choice : choices)
            names += fmt::format("{}{}", i++ == 0 ? "" : i == choices.size() ? " or " : ", ", choice.first);
        fail(source, &o, fmt::format("{} must be {}, got {}", what, names, excerpt(v)));
    }

    platform::Colour read_colour(const json& desc, const platform::Object& o, const std::string& source,
                                 const char* component) {
        platform::Colour c;
        if (desc.contains("colour")) {
            const auto& v = desc["colour"];
            auto parsed = v.is_string() ? platform::Colour::parse_html(v.get<std::string>()) : std::nullopt;
            if (!parsed) fail(source, &o, fmt::format("{}.colour must be \"#RRGGBB\", got {}", component, excerpt(v)));
            c = *parsed;
        }
        if (desc.contains("alpha")) {
            const auto& a = desc["alpha"];
            if (!a.is_number() || a.get<double>() < 0 || a.get<double>() > 1)
                fail(source, &o, fmt::format("{}.alpha must be a number from 0 to 1", component));
            c.a = a.get<float>();
        }
        return c;
    }

    void check_keys(const json& desc, std::initializer_list<const char*> keys, const platform::Object& o,
                    const std::string& source, const char* component) {
        if (!desc.is_object()) fail(source, &o, fmt::format("\"{}\" must be an object", component));
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(source, &o, fmt::format("{}: unknown key \"{}\"", component, it.key()));
        }
    }

    std::string read_picture(const json& desc, const char* key, const platform::Object& o, const std::string& source,
                             const char* component) {
        if (!desc.contains(key)) return {};
        if (!desc[key].is_string()) fail(source, &o, fmt::format("{}.{} must be a file name", component, key));
        std::string name = desc[key].get<std::string>();
        if (auto why = bad_file_name(name); !why.empty())
            fail(source, &o, fmt::format("{}.{} must name an image in the image folders, got {}", component, key, why));
        if (lib_.find_image(name).empty())
            fail(source, &o, fmt::format("{}.{}: no image \"{}\" in the image folders", component, key, name));
        return name;
    }

    void read_image(const json& desc, platform::Object& o, const std::string& source) {
        check_keys(desc, {"sprite", "colour", "alpha", "fill", "fill_horizontal", "slice", "cover"}, o, source,
                   "image");
        auto& image = o.add_image();
        image.set_sprite(read_picture(desc, "sprite", o, source, "image"));
        image.set_colour(read_colour(desc, o, source, "image"));
        if (desc.contains("fill")) {
            const auto& f = desc["fill"];
            if (!f.is_number() || f.get<double>() < 0 || f.get<double>() > 1)
                fail(source, &o, fmt::format("image.fill must be a number from 0 to 1, got {}", excerpt(f)));
            image.set_fill_amount(desc["fill"].get<float>());
        }
        if (desc.contains("fill_horizontal")) {
            if (!desc["fill_horizontal"].is_boolean()) fail(source, &o, "image.fill_horizontal must be true or false");
            image.set_fill_horizontal(desc["fill_horizontal"].get<bool>());
        }
        if (desc.contains("slice")) image.set_slice(read_slice(desc["slice"], image, o, source));
        if (desc.contains("cover")) {
            if (!desc["cover"].is_boolean()) fail(source, &o, "image.cover must be true or false");
            if (image.sprite().empty()) fail(source, &o, "image.cover needs an image.sprite to draw");
            if (!image.slice().empty()) fail(source, &o, "image.cover and image.slice cannot go together");
            image.set_cover(desc["cover"].get<bool>());
        }
    }

    // "slice": [left, top, right, bottom] in source pixels; it needs a sprite, and opposite
    // borders must leave the sprite's middle at least one pixel.
    platform::Slice read_slice(const json& v, const platform::Image& image, const platform::Object& o,
                               const std::string& source) {
        const char* shape = "image.slice must be [left, top, right, bottom], four whole numbers of pixels from 0 up";
        if (!v.is_array() || v.size() != 4) fail(source, &o, fmt::format("{}, got {}", shape, excerpt(v)));
        int b[4];
        for (int i = 0; i < 4; ++i) {
            if (!v[i].is_number_integer() || v[i].get<long long>() < 0 || v[i].get<long long>() > 1 << 20)
                fail(source, &o, fmt::format("{}, got {}", shape, excerpt(v)));
            b[i] = int(v[i].get<long long>());
        }
        if (image.sprite().empty()) fail(source, &o, "image.slice needs an image.sprite to cut");
        const platform::Slice s{b[0], b[1], b[2], b[3]};
        if (auto size = lib_.image_size(image.sprite())) {
            if (s.left + s.right >= size->first || s.top + s.bottom >= size->second)
                fail(source, &o,
                     fmt::format("image.slice {} leaves no middle in \"{}\" ({}x{} pixels)", excerpt(v), image.sprite(),
                                 size->first, size->second));
        }
        return s;
    }

    void read_raw_image(const json& desc, platform::Object& o, const std::string& source) {
        check_keys(desc, {"texture", "colour", "alpha"}, o, source, "raw_image");
        auto& raw = o.add_raw_image();
        raw.set_texture(read_picture(desc, "texture", o, source, "raw_image"));
        raw.set_colour(read_colour(desc, o, source, "raw_image"));
    }

    void read_label(const json& desc, platform::Object& o, const std::string& source) {
        check_keys(desc, {"text", "size", "colour", "alpha", "align", "valign", "bold"}, o, source, "label");
        auto& label = o.add_label();
        if (desc.contains("text")) {
            const auto& t = desc["text"];
            if (t.is_string()) {
                label.set_text(checked_text(t.get<std::string>(), o, source, "label.text"));
            } else if (t.is_object()) {
                std::map<std::string, std::string> texts = read_texts(t, o, source, "label.text", false);
                label.set_text(texts["en"]);
                label.set_localized(std::move(texts));
            } else {
                fail(source, &o, "label.text must be a string or a table of the five languages");
            }
        }
        if (desc.contains("size")) {
            const auto& z = desc["size"];
            if (!z.is_number() || z.get<double>() <= 0 || z.get<double>() > scene_limits::label_size)
                fail(source, &o,
                     fmt::format("label.size must be a number above 0 and at most {}, got {}", scene_limits::label_size,
                                 excerpt(z)));
            label.set_font_size(desc["size"].get<float>());
        }
        if (desc.contains("colour") || desc.contains("alpha")) label.set_colour(read_colour(desc, o, source, "label"));
        if (desc.contains("align")) {
            using A = platform::TextAlign;
            label.set_align(read_choice<A>(desc["align"], o, source, "label.align",
                                           {{"left", A::Left},
                                            {"centre", A::Centre},
                                            {"right", A::Right},
                                            {"natural", A::Natural},
                                            {"start", A::Start},
                                            {"end", A::End}}));
        }
        if (desc.contains("valign")) {
            using V = platform::TextVAlign;
            label.set_valign(read_choice<V>(desc["valign"], o, source, "label.valign",
                                            {{"top", V::Top}, {"centre", V::Centre}, {"bottom", V::Bottom}}));
        }
        if (desc.contains("bold")) {
            if (!desc["bold"].is_boolean()) fail(source, &o, "label.bold must be true or false");
            label.set_bold(desc["bold"].get<bool>());
        }
    }

    const std::string& checked_text(const std::string& text, const platform::Object& o, const std::string& source,
                                    const std::string& field) const {
        if (characters(text) > scene_limits::label_characters)
            fail(source, &o,
                 fmt::format("{} has {} characters; a label may have at most {}", field, characters(text),
                             scene_limits::label_characters));
        return text;
    }

    platform::Object* resolve(const std::string& path) const { return find_by_path(*root_, path); }

    std::string scene_list() const { return fmt::format("but index.json lists only scenes 0 to {}", lib_.count() - 1); }

    platform::Object* resolve_ref(const json& v, const PendingScript& p, const std::string& field) const {
        if (v.is_null()) return nullptr;
        if (!v.is_string())
            fail(p.source, p.object, fmt::format("{}: expected an object path, got {}", field, excerpt(v)));
        platform::Object* o = resolve(v.get<std::string>());
        if (!o) fail(p.source, p.object, fmt::format("{}: no object at path {}", field, v.get<std::string>()));
        return o;
    }

    platform::FieldValue convert(const json& v, const platform::FieldInfo& f, const PendingScript& p,
                                 const std::string& field) const {
        using K = platform::FieldKind;
        switch (f.kind) {
            case K::Int: {
                const auto i = int_of(v);
                if (!i)
                    fail(p.source, p.object,
                         fmt::format("{}: expected an integer from {} to {}, got {}", field,
                                     std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), excerpt(v)));
                return std::int64_t(*i);
            }
            case K::Float:
                if (!v.is_number() || std::abs(v.get<double>()) > std::numeric_limits<float>::max())
                    fail(p.source, p.object, fmt::format("{}: expected a number, got {}", field, excerpt(v)));
                return v.get<double>();
            case K::Bool:
                if (!v.is_boolean())
                    fail(p.source, p.object, fmt::format("{}: expected true or false, got {}", field, excerpt(v)));
                return v.get<bool>();
            case K::String:
                if (!v.is_string())
                    fail(p.source, p.object, fmt::format("{}: expected a string, got {}", field, excerpt(v)));
                return v.get<std::string>();
            case K::ObjectList:
            case K::ImageList:
            case K::LabelList: {
                if (!v.is_array()) fail(p.source, p.object, fmt::format("{}: expected a list of object paths", field));
                std::vector<platform::Object*> list;
                for (std::size_t i = 0; i < v.size(); ++i)
                    list.push_back(resolve_ref(v[i], p, fmt::format("{}[{}]", field, i)));
                return list;
            }
            case K::Opaque:
                fail(p.source, p.object, fmt::format("{}: this field is set by code, not by scene data", field));
            default:
                return resolve_ref(v, p, field);
        }
    }

    static bool is_reference(platform::FieldKind k) {
        using K = platform::FieldKind;
        return k == K::Object || k == K::Image || k == K::RawImage || k == K::Label || k == K::Button ||
               k == K::Renderer;
    }

    void attach_script(const PendingScript& p) {
        if (!p.desc.is_object() || !p.desc.contains("class") || !p.desc["class"].is_string())
            fail(p.source, p.object, "a script entry needs \"class\"");
        const std::string cls = p.desc["class"].get<std::string>();
        const auto* info = platform::ScriptRegistry::instance().find(cls);
        if (!info) fail(p.source, p.object, fmt::format("unknown script {}", cls));
        if (!info->create) fail(p.source, p.object, fmt::format("{} cannot be placed on an object", cls));
        for (auto it = p.desc.begin(); it != p.desc.end(); ++it)
            if (it.key() != "class" && it.key() != "fields")
                fail(p.source, p.object, fmt::format("{}: unknown key \"{}\"", cls, it.key()));
        for (int scene : info->loads_scenes)
            if (scene < 0 || scene >= lib_.count())
                fail(p.source, p.object, fmt::format("{} loads scene {}, {}", cls, scene, scene_list()));
        auto script = info->create();
        platform::Script* s = script.get();
        p.object->add_script(std::move(script));
        const json fields = p.desc.value("fields", json::object());
        if (!fields.is_object()) fail(p.source, p.object, fmt::format("{}: \"fields\" must be an object", cls));
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string field = cls + "." + it.key();
            const auto* f = info->field(it.key());
            if (!f) fail(p.source, p.object, fmt::format("unknown field {}", field));
            if (f->is_static)
                fail(p.source, p.object, fmt::format("{} is class-wide and cannot be set per object", field));
            const std::string error = f->set(s, convert(it.value(), *f, p, field));
            if (!error.empty()) fail(p.source, p.object, fmt::format("{}: {}", field, error));
        }
        for (const auto& f : info->fields)
            if (!f.is_static && !f.optional && is_reference(f.kind) && !f.object(s, 0))
                fail(p.source, p.object, fmt::format("{}.{}: required reference left empty", cls, f.name));
    }

    void bind_button(const PendingButton& p) {
        check_keys(p.desc, {"on_tap"}, *p.object, p.source, "button");
        const json taps = p.desc.value("on_tap", json::array());
        if (!taps.is_array()) fail(p.source, p.object, "button.on_tap must be an array");
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const json& b = taps[i];
            const std::string at = fmt::format("button.on_tap[{}]", i);
            if (!b.is_object() || !b.contains("target") || !b.contains("call") || !b["call"].is_string())
                fail(p.source, p.object, at + ": needs \"target\" and \"call\": \"Script.operation\"");
            for (auto it = b.begin(); it != b.end(); ++it)
                if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                    fail(p.source, p.object, fmt::format("{}: unknown key \"{}\"", at, it.key()));
            platform::Binding binding;
            const std::string target = b["target"].is_string() ? b["target"].get<std::string>() : "";
            binding.target = resolve(target);
            if (!binding.target)
                fail(p.source, p.object, fmt::format("{}: no object at path {}", at, excerpt(b["target"])));
            const std::string call = b["call"].get<std::string>();
            const auto dot = call.find('.');
            if (dot == std::string::npos)
                fail(p.source, p.object, fmt::format("{}: call must be Script.operation, got {}", at, call));
            binding.script = call.substr(0, dot);
            binding.operation = call.substr(dot + 1);
            const auto* info = platform::ScriptRegistry::instance().find(binding.script);
            if (!info) fail(p.source, p.object, fmt::format("{}: unknown script {}", at, binding.script));
            const auto* op = info->operation(binding.operation);
            if (!op)
                fail(p.source, p.object,
                     fmt::format("{}: {} has no operation {}", at, binding.script, binding.operation));
            bool has_instance = false;
            for (const auto& s : binding.target->scripts()) has_instance = has_instance || info->is_instance(*s);
            if (!has_instance)
                fail(p.source, p.object, fmt::format("{}: {} holds no {} script", at, target, binding.script));
            using K = platform::OpArg::Kind;
            if (op->arg == K::None && b.contains("arg"))
                fail(p.source, p.object, fmt::format("{}: {} takes no argument", at, call));
            if (op->arg == K::Int) {
                const auto arg = b.contains("arg") ? int_of(b["arg"]) : std::nullopt;
                if (!arg)
                    fail(p.source, p.object,
                         fmt::format("{}: {} takes an integer \"arg\" from {} to {}", at, call,
                                     std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
                if (op->loads_scene && (*arg < 0 || *arg >= lib_.count()))
                    fail(p.source, p.object, fmt::format("{}: {} loads scene {}, {}", at, call, *arg, scene_list()));
                binding.arg_kind = platform::Binding::Arg::Int;
                binding.int_arg = *arg;
            }
            if (op->arg == K::Object) {
                if (!b.contains("arg") || !b["arg"].is_string())
                    fail(p.source, p.object, fmt::format("{}: {} takes an object path \"arg\"", at, call));
                binding.arg_kind = platform::Binding::Arg::Object;
                binding.object_arg = resolve(b["arg"].get<std::string>());
                if (!binding.object_arg)
                    fail(p.source, p.object, fmt::format("{}: no object at path {}", at, excerpt(b["arg"])));
            }
            p.object->button()->add_binding(std::move(binding));
        }
    }

    const SceneLibrary& lib_;
    std::string file_;
    platform::Object* root_ = nullptr;
    std::vector<PendingScript> scripts_;
    std::vector<PendingButton> buttons_;
    std::vector<std::pair<platform::Object*, std::string>> selected_checks_;
};

}  // namespace

SceneLibrary::SceneLibrary(std::string scenes_dir, std::vector<std::string> image_dirs)
    : scenes_dir_(std::move(scenes_dir)), image_dirs_(std::move(image_dirs)) {
    const json index = read_json(fs::path(scenes_dir_) / "index.json", "index.json");
    if (!index.contains("scenes") || !index["scenes"].is_array())
        throw SceneError("index.json: needs \"scenes\": [file, ...]");
    for (const auto& f : index["scenes"]) {
        if (!f.is_string()) throw SceneError(fmt::format("index.json: scene entry {} is not a file name", excerpt(f)));
        const std::string name = f.get<std::string>();
        if (auto why = bad_file_name(name); !why.empty())
            throw SceneError(
                fmt::format("index.json: scene {} must name a file in the scene folder, got {}", files_.size(), why));
        files_.push_back(name);
    }
    if (files_.empty()) throw SceneError("index.json: lists no scene");
    if (index.contains("overlays")) {
        if (!index["overlays"].is_object()) throw SceneError("index.json: \"overlays\" must be {\"name\": file, ...}");
        for (const auto& [name, f] : index["overlays"].items()) {
            const std::string file = f.is_string() ? f.get<std::string>() : std::string();
            if (auto why = f.is_string() ? bad_file_name(file) : "not a file name"; !why.empty())
                throw SceneError(
                    fmt::format("index.json: overlay \"{}\" must name a file in the scene folder, got {}", name, why));
            overlays_[name] = file;
        }
    }
}

std::string SceneLibrary::find_image(const std::string& name) const {
    if (auto it = found_images_.find(name); it != found_images_.end()) return it->second;
    std::string found;
    if (bad_file_name(name).empty())
        for (const auto& dir : image_dirs_) {
            fs::path p = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) {
                found = p.string();
                break;
            }
        }
    return found_images_[name] = found;
}

std::optional<std::pair<int, int>> SceneLibrary::image_size(const std::string& name) const {
    const std::string path = find_image(name);
    if (path.empty()) return std::nullopt;
    // Signature (8 bytes), IHDR length and type (8), then width and height, big-endian.
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = std::equal(std::begin(signature), std::end(signature), head) &&
                     std::string_view(reinterpret_cast<const char*>(head + 12), 4) == "IHDR";
    if (!png) return std::nullopt;
    auto be32 = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | head[at + i];
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return std::nullopt;
    return std::pair<int, int>(int(w), int(h));
}

std::unique_ptr<platform::Object> SceneLibrary::build(int index) const {
    if (index < 0 || index >= count())
        throw SceneError(fmt::format("index.json: there is no scene {} (scenes 0 to {})", index, count() - 1));
    return build_file(files_[index]);
}

std::unique_ptr<platform::Object> SceneLibrary::build_overlay(const std::string& overlay) const {
    auto it = overlays_.find(overlay);
    if (it == overlays_.end()) throw SceneError(fmt::format("index.json: lists no overlay \"{}\"", overlay));
    return build_file(it->second);
}

std::unique_ptr<platform::Object> SceneLibrary::build_file(const std::string& name) const {
    const json file = read_json(fs::path(scenes_dir_) / name, name);
    if (!file.is_object() || !file.contains("root")) throw SceneError(fmt::format("{}: no \"root\" object", name));
    Expander expander(scenes_dir_);
    const json root = expander.expand(file["root"], name, 0, 0);
    return Builder(*this, name).build(root);
}

void SceneLibrary::validate_all() const {
    for (int i = 0; i < count(); ++i) build(i);
    for (const auto& [name, file] : overlays_) build_file(file);
}

}  // namespace engine
