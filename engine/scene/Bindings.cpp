/*
 * Attaches scripts to objects and connects buttons to script operations, from data gathered while
 * the tree is being made. add_scripts() and add_button() just queue descriptions, because a path
 * in them may lead to an object that does not exist yet. attach() must therefore run once the tree
 * is complete; it handles the queued scripts first and the buttons second. Class, field and
 * operation names are looked up in the script registry, and a mismatch is reported through
 * Place::fail(), which the code relies on not to return.
 */
#include "engine/scene/Bindings.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/ObjectPath.h"
#include "engine/scene/Table.h"
#include "platform/Script.h"

namespace engine::scene {

using nlohmann::json;

namespace {

// Covers the kinds that hold a single object. List kinds are left out, so the required-reference
// check in attach_script() lets an empty list pass.
bool is_reference(platform::FieldKind k) {
    using K = platform::FieldKind;
    return k == K::Object || k == K::Image || k == K::RawImage || k == K::Label || k == K::Button || k == K::Renderer;
}

}  // namespace

void Bindings::add_scripts(platform::Object& o, const json& scripts, const Place& place) {
    if (!scripts.is_array()) place.fail("\"scripts\" must be an array");
    for (const auto& s : scripts) scripts_.push_back({&o, s, place.source()});
}

void Bindings::add_button(platform::Object& o, const json& button, const Place& place) {
    // The button itself is made at once, so it is already there when attach() sets script fields
    // that may refer to it; only its bindings wait.
    o.add_button();
    buttons_.push_back({&o, button, place.source()});
}

void Bindings::attach(platform::Object& root) {
    // resolve() dereferences root_, so this must come before either loop.
    root_ = &root;
    for (auto& p : scripts_) attach_script(p);
    // Buttons come after the scripts because bind_button() demands that the target already holds
    // an instance of the script it calls.
    for (auto& p : buttons_) bind_button(p);
}

platform::Object* Bindings::resolve(const std::string& path) const { return find_by_path(*root_, path); }

std::string Bindings::scene_list() const {
    // The last valid index is one below the count: three scenes read as "0 to 2".
    return fmt::format("but index.json lists only scenes 0 to {}", library_.count() - 1);
}

platform::Object* Bindings::resolve_ref(const json& v, const Place& place, const std::string& field) const {
    // Null is a legal way to leave a reference empty. Whether the field may stay empty is decided
    // later, at the end of attach_script().
    if (v.is_null()) return nullptr;
    if (!v.is_string()) place.fail(fmt::format("{}: expected an object path, got {}", field, excerpt(v)));
    platform::Object* o = resolve(v.get<std::string>());
    if (!o) place.fail(fmt::format("{}: no object at path {}", field, v.get<std::string>()));
    return o;
}

// Checks a JSON value against the field's kind and gives it the type that kind is passed on in.
// Nothing is written to the script here; attach_script() hands the result to the field's set(),
// which can still refuse it.
platform::FieldValue Bindings::convert(const json& v, const platform::FieldInfo& f, const Place& place,
                                       const std::string& field) const {
    using K = platform::FieldKind;
    switch (f.kind) {
        case K::Int: {
            const auto i = int_of(v);
            if (!i)
                place.fail(fmt::format("{}: expected an integer from {} to {}, got {}", field,
                                       std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), excerpt(v)));
            return std::int64_t(*i);
        }
        case K::Float:
            // The value travels as a double, so anything beyond the float range is refused here:
            // 1e39 fails, as the largest float is about 3.4e38.
            if (!v.is_number() || std::abs(v.get<double>()) > std::numeric_limits<float>::max())
                place.fail(fmt::format("{}: expected a number, got {}", field, excerpt(v)));
            return v.get<double>();
        case K::Bool:
            if (!v.is_boolean()) place.fail(fmt::format("{}: expected true or false, got {}", field, excerpt(v)));
            return v.get<bool>();
        case K::String:
            if (!v.is_string()) place.fail(fmt::format("{}: expected a string, got {}", field, excerpt(v)));
            return v.get<std::string>();
        case K::ObjectList:
        case K::ImageList:
        case K::LabelList: {
            if (!v.is_array()) place.fail(fmt::format("{}: expected a list of object paths", field));
            std::vector<platform::Object*> list;
            // Each entry gets its own position in the error text, such as "Menu.items[2]". A null
            // entry becomes a null pointer in the list.
            for (std::size_t i = 0; i < v.size(); ++i)
                list.push_back(resolve_ref(v[i], place, fmt::format("{}[{}]", field, i)));
            return list;
        }
        case K::Opaque:
            // There is no break after this call: were fail() to return, control would run on into
            // the default case and treat the value as a path.
            place.fail(fmt::format("{}: this field is set by code, not by scene data", field));
        default:
            // The remaining kinds take one object path. Only the object's existence is checked
            // here, not whether it has the component the field wants.
            return resolve_ref(v, place, field);
    }
}

void Bindings::attach_script(const Pending& p) const {
    const Place place = p.place();
    if (!p.desc.is_object() || !p.desc.contains("class") || !p.desc["class"].is_string())
        place.fail("a script entry needs \"class\"");
    const std::string cls = p.desc["class"].get<std::string>();
    const auto* info = platform::ScriptRegistry::instance().find(cls);
    if (!info) place.fail(fmt::format("unknown script {}", cls));
    if (!info->create) place.fail(fmt::format("{} cannot be placed on an object", cls));
    for (auto it = p.desc.begin(); it != p.desc.end(); ++it)
        if (it.key() != "class" && it.key() != "fields")
            place.fail(fmt::format("{}: unknown key \"{}\"", cls, it.key()));
    // The class declares which scenes it loads, so an index that is too short for it is caught
    // while the scene is built rather than when the script asks for the scene.
    for (int scene : info->loads_scenes)
        if (scene < 0 || scene >= library_.count())
            place.fail(fmt::format("{} loads scene {}, {}", cls, scene, scene_list()));
    auto script = info->create();
    // Taken before the move, which leaves script empty. The object owns the instance from the next
    // line on, and s stays valid for setting its fields.
    platform::Script* s = script.get();
    p.object->add_script(std::move(script));
    // Missing "fields" count as an empty object, so the check for required references below still
    // runs.
    const json fields = p.desc.value("fields", json::object());
    if (!fields.is_object()) place.fail(fmt::format("{}: \"fields\" must be an object", cls));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string field = cls + "." + it.key();
        const auto* f = info->field(it.key());
        if (!f) place.fail(fmt::format("unknown field {}", field));
        if (f->is_static) place.fail(fmt::format("{} is class-wide and cannot be set per object", field));
        // set() reports a refusal as text, and an empty text means the value was taken.
        const std::string error = f->set(s, convert(it.value(), *f, place, field));
        if (!error.empty()) place.fail(fmt::format("{}: {}", field, error));
    }
    // Runs after the fields are set, and asks the script rather than the JSON, so a reference that
    // was left out and one given as null are both caught.
    for (const auto& f : info->fields)
        if (!f.is_static && !f.optional && is_reference(f.kind) && !f.object(s, 0))
            place.fail(fmt::format("{}.{}: required reference left empty", cls, f.name));
}

// Turns each entry of "on_tap" into a binding on the button, in the order of the list. A binding
// is added only after its target, script, operation and argument have been checked.
void Bindings::bind_button(const Pending& p) const {
    const Place place = p.place();
    const Table t(p.desc, place, "button");
    t.check_keys({"on_tap"});
    const json taps = p.desc.value("on_tap", json::array());
    if (!taps.is_array()) place.fail("button.on_tap must be an array");
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const json& b = taps[i];
        const std::string at = fmt::format("button.on_tap[{}]", i);
        if (!b.is_object() || !b.contains("target") || !b.contains("call") || !b["call"].is_string())
            place.fail(at + ": needs \"target\" and \"call\": \"Script.operation\"");
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                place.fail(fmt::format("{}: unknown key \"{}\"", at, it.key()));
        platform::Binding binding;
        const std::string target = b["target"].is_string() ? b["target"].get<std::string>() : "";
        binding.target = resolve(target);
        if (!binding.target) place.fail(fmt::format("{}: no object at path {}", at, excerpt(b["target"])));
        const std::string call = b["call"].get<std::string>();
        // The first dot divides the call: "Menu.Open" gives script "Menu" and operation "Open",
        // while "A.B.C" gives "A" and "B.C".
        const auto dot = call.find('.');
        if (dot == std::string::npos) place.fail(fmt::format("{}: call must be Script.operation, got {}", at, call));
        binding.script = call.substr(0, dot);
        binding.operation = call.substr(dot + 1);
        const auto* info = platform::ScriptRegistry::instance().find(binding.script);
        if (!info) place.fail(fmt::format("{}: unknown script {}", at, binding.script));
        const auto* op = info->operation(binding.operation);
        if (!op) place.fail(fmt::format("{}: {} has no operation {}", at, binding.script, binding.operation));
        bool has_instance = false;
        // One matching script on the target is enough. The registry entry does the comparing,
        // since the binding so far holds just the script's name.
        for (const auto& s : binding.target->scripts()) has_instance = has_instance || info->is_instance(*s);
        if (!has_instance) place.fail(fmt::format("{}: {} holds no {} script", at, target, binding.script));
        using K = platform::OpArg::Kind;
        // A superfluous argument is an error instead of being ignored, so a wrong idea of what the
        // operation takes comes to light.
        if (op->arg == K::None && b.contains("arg")) place.fail(fmt::format("{}: {} takes no argument", at, call));
        if (op->arg == K::Int) {
            // A missing argument and one that int_of() refuses both end up empty and share one
            // message.
            const auto arg = b.contains("arg") ? int_of(b["arg"]) : std::nullopt;
            if (!arg)
                place.fail(fmt::format("{}: {} takes an integer \"arg\" from {} to {}", at, call,
                                       std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            // With three scenes, 2 is the highest argument accepted and 3 fails. Operations that
            // do not load scenes skip this and may take negative numbers.
            if (op->loads_scene && (*arg < 0 || *arg >= library_.count()))
                place.fail(fmt::format("{}: {} loads scene {}, {}", at, call, *arg, scene_list()));
            binding.arg_kind = platform::Binding::Arg::Int;
            binding.int_arg = *arg;
        }
        if (op->arg == K::Object) {
            // Unlike an object field of a script, this argument cannot be null: it must be a path,
            // and the path must lead to an object.
            if (!b.contains("arg") || !b["arg"].is_string())
                place.fail(fmt::format("{}: {} takes an object path \"arg\"", at, call));
            binding.arg_kind = platform::Binding::Arg::Object;
            binding.object_arg = resolve(b["arg"].get<std::string>());
            if (!binding.object_arg) place.fail(fmt::format("{}: no object at path {}", at, excerpt(b["arg"])));
        }
        p.object->button()->add_binding(std::move(binding));
    }
}

}  // namespace engine::scene
