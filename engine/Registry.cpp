/*
 * Holds the descriptions of script classes and converts between field values and typed script
 * fields. Lookups go by class name or by a script's dynamic type, then by field or operation name
 * within the class. The assign overloads check which alternative a value holds, write the field
 * and return an empty string, or return the reason for refusing and leave the field as it was.
 * Static fields can be recorded once and put back later, which needs the registered classes to
 * stay unchanged in between.
 */
#include "platform/Registry.h"

#include <fmt/format.h>

#include <cmath>

namespace platform {

// The result points into this class's own list, so it holds only as long as that list is not
// changed or replaced.
const FieldInfo* ScriptClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ScriptClassInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

ScriptRegistry& ScriptRegistry::instance() {
    static ScriptRegistry registry;
    return registry;
}

void ScriptRegistry::add(ScriptClassInfo info) {
    // A name registered again replaces the earlier description in its old place, so a name occurs
    // once and find() has one answer.
    for (auto& c : classes_)
        if (c.name == info.name) {
            c = std::move(info);
            return;
        }
    classes_.push_back(std::move(info));
}

const ScriptClassInfo* ScriptRegistry::find(std::string_view name) const {
    for (const auto& c : classes_)
        if (c.name == name) return &c;
    return nullptr;
}

const ScriptClassInfo* ScriptRegistry::class_of(const Script& s) const {
    // The match is on the exact dynamic type: a script derived from a registered class is not
    // found through its base. Classes registered without a type are passed over.
    for (const auto& c : classes_)
        if (c.type && *c.type == std::type_index(typeid(s))) return &c;
    return nullptr;
}

void ScriptRegistry::snapshot_statics() {
    // A new snapshot replaces the old one instead of adding to it. The entries keep addresses of
    // field descriptions, so all classes must be registered before this call.
    snapshot_.clear();
    for (const auto& c : classes_)
        for (const auto& f : c.fields)
            if (f.is_static && f.snapshot) snapshot_.emplace_back(&f, f.snapshot());
}

void ScriptRegistry::restore_statics() const {
    // The snapshot is kept, so the same values can be restored again and again.
    for (const auto& [f, value] : snapshot_) f->restore(value);
}

namespace registry_detail {

namespace {
// `get` is the Object getter for the wanted component, which lets one body serve images, labels,
// buttons and the rest. A null object clears the field; an object without that component is an
// error.
template <class C>
std::string assign_component(C*& f, const FieldValue& v, C* (Object::*get)() const, const char* what) {
    if (!std::holds_alternative<Object*>(v)) return "expected an object path";
    Object* o = std::get<Object*>(v);
    if (!o) {
        f = nullptr;
        return {};
    }
    C* c = (o->*get)();
    if (!c) return fmt::format("{} has no {}", o->path(), what);
    f = c;
    return {};
}

template <class C>
std::string assign_list(std::vector<C*>& f, const FieldValue& v, C* (Object::*get)() const, const char* what) {
    if (!std::holds_alternative<std::vector<Object*>>(v)) return "expected a list of object paths";
    // Filled aside and moved in at the end, so an error at the third entry does not leave the
    // field with the first two.
    std::vector<C*> out;
    for (Object* o : std::get<std::vector<Object*>>(v)) {
        // Null entries are kept, so the positions in the list still match the data.
        if (!o) {
            out.push_back(nullptr);
            continue;
        }
        C* c = (o->*get)();
        if (!c) return fmt::format("{} has no {}", o->path(), what);
        out.push_back(c);
    }
    f = std::move(out);
    return {};
}
}  // namespace

std::string assign(int& f, const FieldValue& v) {
    if (!std::holds_alternative<std::int64_t>(v)) return "expected an integer";
    f = int(std::get<std::int64_t>(v));
    return {};
}
std::string assign(float& f, const FieldValue& v) {
    // A whole number is accepted here, so 2 in the data becomes 2.0. The reverse does not hold: an
    // int field refuses 2.0.
    if (std::holds_alternative<double>(v))
        f = float(std::get<double>(v));
    else if (std::holds_alternative<std::int64_t>(v))
        f = float(std::get<std::int64_t>(v));
    else
        return "expected a number";
    return {};
}
std::string assign(bool& f, const FieldValue& v) {
    if (!std::holds_alternative<bool>(v)) return "expected true or false";
    f = std::get<bool>(v);
    return {};
}
std::string assign(std::string& f, const FieldValue& v) {
    if (!std::holds_alternative<std::string>(v)) return "expected a string";
    f = std::get<std::string>(v);
    return {};
}
std::string assign(Object*& f, const FieldValue& v) {
    if (!std::holds_alternative<Object*>(v)) return "expected an object path";
    f = std::get<Object*>(v);
    return {};
}
std::string assign(Image*& f, const FieldValue& v) { return assign_component(f, v, &Object::image, "image"); }
std::string assign(RawImage*& f, const FieldValue& v) {
    return assign_component(f, v, &Object::raw_image, "raw image");
}
std::string assign(Label*& f, const FieldValue& v) { return assign_component(f, v, &Object::label, "label"); }
std::string assign(Button*& f, const FieldValue& v) { return assign_component(f, v, &Object::button, "button"); }
std::string assign(Renderer*& f, const FieldValue& v) { return assign_component(f, v, &Object::renderer, "renderer"); }
std::string assign(std::vector<Object*>& f, const FieldValue& v) {
    if (!std::holds_alternative<std::vector<Object*>>(v)) return "expected a list of object paths";
    f = std::get<std::vector<Object*>>(v);
    return {};
}
std::string assign(std::vector<Image*>& f, const FieldValue& v) { return assign_list(f, v, &Object::image, "image"); }
std::string assign(std::vector<Label*>& f, const FieldValue& v) { return assign_list(f, v, &Object::label, "label"); }

std::string to_text(int v) { return std::to_string(v); }
std::string to_text(float v) {
    // 3.0 becomes "3" and 2.5 stays "2.5". The bound keeps the cast within long long; infinity
    // fails it and NaN fails the first comparison, so both go to the formatter.
    if (std::floor(v) == v && std::abs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    return fmt::format("{}", v);
}
std::string to_text(bool v) { return v ? "true" : "false"; }
std::string to_text(const std::string& v) { return v; }
std::string to_text(std::string_view v) { return std::string(v); }
std::string component_text(const Component* c) { return c ? c->object().path() : "null"; }
std::string object_text(const Object* o) { return o ? o->path() : "null"; }
std::string list_text(std::size_t entries) { return fmt::format("[{} entries]", entries); }

}  // namespace registry_detail
}  // namespace platform
