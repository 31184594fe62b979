#pragma once

// The script registry: every script class with its fields (instance and class-wide, in
// declaration order) and its bindable operations (no argument, an integer, or an object).
// Scene files set fields through it, buttons call operations through it, sessions read fields
// through it, and it can put every class-wide field back to its process-start value.
//
// A script registers itself in its own .cpp:
//
//   static const platform::Registration<SelectMod> registration("SelectMod", [](auto& c) {
//       c.static_field("MOD", &SelectMod::MOD);
//       c.op("mod1", &SelectMod::mod1);
//   });

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/Object.h"
#include "platform/Script.h"

namespace platform {

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Object,
    Image,
    RawImage,
    Label,
    Button,
    Renderer,
    ObjectList,
    ImageList,
    LabelList,
    Opaque,
};

// A value a scene file gives a field (references already resolved to objects).
using FieldValue = std::variant<std::int64_t, double, bool, std::string, Object*, std::vector<Object*>>;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Opaque;
    bool is_static = false;
    bool read_only = false;
    bool optional = false;  // a reference the scene may leave empty
    // Sets the field of `self` (null for a class-wide field); returns an error text or "".
    std::function<std::string(Script* self, const FieldValue&)> set;
    // The value as text: "true"/"false", an integer, a number, a string; null refs as "null".
    std::function<std::string(const Script* self)> text;
    // The object a reference field points at (list element `index` for lists), or null.
    std::function<Object*(const Script* self, int index)> object;
    std::function<std::any()> snapshot;  // class-wide fields only
    std::function<void(const std::any&)> restore;
};

struct OpArg {
    enum class Kind { None, Int, Object } kind = Kind::None;
    int int_value = 0;
    Object* object_value = nullptr;
};

struct OperationInfo {
    std::string name;
    OpArg::Kind arg = OpArg::Kind::None;
    std::function<void(Script&, const OpArg&)> invoke;
    bool loads_scene = false;  // the integer argument is the index of a scene the operation loads
};

struct ScriptClassInfo {
    std::string name;
    std::function<std::unique_ptr<Script>()> create;  // empty for classes with no instances
    std::function<bool(const Script&)> is_instance;
    std::optional<std::type_index> type;  // the exact class, for classes with instances
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<int> loads_scenes;  // scenes an instance loads by itself (not through an argument)

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

class ScriptRegistry {
public:
    static ScriptRegistry& instance();
    void add(ScriptClassInfo info);
    const ScriptClassInfo* find(std::string_view name) const;
    const ScriptClassInfo* class_of(const Script& s) const;
    const std::vector<ScriptClassInfo>& classes() const { return classes_; }

    // Records the current values of all class-wide fields as their process-start values.
    void snapshot_statics();
    // Puts every class-wide field back to the recorded value.
    void restore_statics() const;

private:
    std::vector<ScriptClassInfo> classes_;
    std::vector<std::pair<const FieldInfo*, std::any>> snapshot_;
};

namespace registry_detail {
template <class F>
struct kind_of {
    static constexpr FieldKind value = FieldKind::Opaque;
};
template <>
struct kind_of<int> {
    static constexpr FieldKind value = FieldKind::Int;
};
template <>
struct kind_of<float> {
    static constexpr FieldKind value = FieldKind::Float;
};
template <>
struct kind_of<bool> {
    static constexpr FieldKind value = FieldKind::Bool;
};
template <>
struct kind_of<std::string> {
    static constexpr FieldKind value = FieldKind::String;
};
template <>
struct kind_of<std::string_view> {
    static constexpr FieldKind value = FieldKind::String;
};
template <>
struct kind_of<Object*> {
    static constexpr FieldKind value = FieldKind::Object;
};
template <>
struct kind_of<Image*> {
    static constexpr FieldKind value = FieldKind::Image;
};
template <>
struct kind_of<RawImage*> {
    static constexpr FieldKind value = FieldKind::RawImage;
};
template <>
struct kind_of<Label*> {
    static constexpr FieldKind value = FieldKind::Label;
};
template <>
struct kind_of<Button*> {
    static constexpr FieldKind value = FieldKind::Button;
};
template <>
struct kind_of<Renderer*> {
    static constexpr FieldKind value = FieldKind::Renderer;
};
template <>
struct kind_of<std::vector<Object*>> {
    static constexpr FieldKind value = FieldKind::ObjectList;
};
template <>
struct kind_of<std::vector<Image*>> {
    static constexpr FieldKind value = FieldKind::ImageList;
};
template <>
struct kind_of<std::vector<Label*>> {
    static constexpr FieldKind value = FieldKind::LabelList;
};

// Conversions between field storage and FieldValue; defined in the engine for each kind.
std::string assign(int& f, const FieldValue& v);
std::string assign(float& f, const FieldValue& v);
std::string assign(bool& f, const FieldValue& v);
std::string assign(std::string& f, const FieldValue& v);
std::string assign(Object*& f, const FieldValue& v);
std::string assign(Image*& f, const FieldValue& v);
std::string assign(RawImage*& f, const FieldValue& v);
std::string assign(Label*& f, const FieldValue& v);
std::string assign(Button*& f, const FieldValue& v);
std::string assign(Renderer*& f, const FieldValue& v);
std::string assign(std::vector<Object*>& f, const FieldValue& v);
std::string assign(std::vector<Image*>& f, const FieldValue& v);
std::string assign(std::vector<Label*>& f, const FieldValue& v);
template <class F>
std::string assign(F&, const FieldValue&) {
    return "this field cannot be set from scene data";
}

std::string to_text(int v);
std::string to_text(float v);
std::string to_text(bool v);
std::string to_text(const std::string& v);
std::string to_text(std::string_view v);
std::string component_text(const Component* c);
std::string object_text(const Object* o);
std::string list_text(std::size_t entries);

template <class T>
constexpr bool is_component_ptr =
    std::is_pointer_v<T>&& std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class F>
constexpr bool is_reference_list = false;
template <class C>
constexpr bool is_reference_list<std::vector<C*>> = is_component_ptr<C*> || std::is_same_v<C, Object>;

template <class F>
std::string to_text(const F& v) {
    if constexpr (is_component_ptr<F>)
        return component_text(v);
    else if constexpr (std::is_same_v<F, Object*>)
        return object_text(v);
    else if constexpr (is_reference_list<F>)
        return list_text(v.size());
    else
        return "<opaque>";
}

template <class F>
Object* object_of(const F& v, int i) {
    if constexpr (is_component_ptr<F>)
        return v ? &v->object() : nullptr;
    else if constexpr (std::is_same_v<F, Object*>)
        return v;
    else if constexpr (is_reference_list<F>) {
        if (i < 0 || i >= int(v.size())) return nullptr;
        return object_of(v[i], 0);
    } else
        return nullptr;
}
}  // namespace registry_detail

template <class T>
class ScriptClass {
public:
    explicit ScriptClass(ScriptClassInfo& info) : info_(info) {}

    // `member` may belong to a base class of T (scripts that share a base keep its fields).
    template <class F, class B>
    ScriptClass& field(std::string name, F B::*member) {
        static_assert(std::is_base_of_v<B, T>, "the field must belong to the script class or a base of it");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = registry_detail::kind_of<std::remove_cv_t<F>>::value;
        f.set = [member](Script* s, const FieldValue& v) {
            return registry_detail::assign(static_cast<T*>(s)->*member, v);
        };
        f.text = [member](const Script* s) { return registry_detail::to_text(static_cast<const T*>(s)->*member); };
        f.object = [member](const Script* s, int i) {
            return registry_detail::object_of(static_cast<const T*>(s)->*member, i);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class F>
    ScriptClass& static_field(std::string name, F* address) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = registry_detail::kind_of<std::remove_cv_t<F>>::value;
        f.is_static = true;
        f.read_only = std::is_const_v<F>;
        if constexpr (!std::is_const_v<F>) {
            f.set = [address](Script*, const FieldValue& v) { return registry_detail::assign(*address, v); };
            f.snapshot = [address]() { return std::any(*address); };
            f.restore = [address](const std::any& a) { *address = std::any_cast<F>(a); };
        }
        f.text = [address](const Script*) { return registry_detail::to_text(*address); };
        f.object = [address](const Script*, int i) { return registry_detail::object_of(*address, i); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    ScriptClass& op(std::string name, void (T::*fn)()) {
        info_.operations.push_back(
            {std::move(name), OpArg::Kind::None, [fn](Script& s, const OpArg&) { (static_cast<T&>(s).*fn)(); }});
        return *this;
    }
    ScriptClass& op(std::string name, void (T::*fn)(int)) {
        info_.operations.push_back({std::move(name), OpArg::Kind::Int,
                                    [fn](Script& s, const OpArg& a) { (static_cast<T&>(s).*fn)(a.int_value); }});
        return *this;
    }
    // A bool operation takes an integer argument: 0 is false, anything else true.
    ScriptClass& op(std::string name, void (T::*fn)(bool)) {
        info_.operations.push_back({std::move(name), OpArg::Kind::Int,
                                    [fn](Script& s, const OpArg& a) { (static_cast<T&>(s).*fn)(a.int_value != 0); }});
        return *this;
    }
    ScriptClass& op(std::string name, void (T::*fn)(Object*)) {
        info_.operations.push_back({std::move(name), OpArg::Kind::Object,
                                    [fn](Script& s, const OpArg& a) { (static_cast<T&>(s).*fn)(a.object_value); }});
        return *this;
    }

    // Marks the operation registered last: its integer argument is the index of a scene it loads.
    ScriptClass& loads_scene_argument() {
        info_.operations.back().loads_scene = true;
        return *this;
    }
    // Scene `index` is loaded by an instance of this class, so the scene list must have it.
    ScriptClass& loads_scene(int index) {
        info_.loads_scenes.push_back(index);
        return *this;
    }

    // Marks the field registered last as a reference the scene may leave empty.
    ScriptClass& optional() {
        info_.fields.back().optional = true;
        return *this;
    }

private:
    ScriptClassInfo& info_;
};

// Registers T under `name`. Classes derived from Script get a factory and can sit on objects;
// others (class-wide state only) are registered for their fields.
template <class T>
struct Registration {
    template <class Describe>
    Registration(std::string name, Describe describe) {
        ScriptClassInfo info;
        info.name = std::move(name);
        if constexpr (std::is_base_of_v<Script, T>) {
            if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_unique<T>(); };
            info.is_instance = [](const Script& s) { return dynamic_cast<const T*>(&s) != nullptr; };
            info.type = std::type_index(typeid(T));
        } else {
            info.is_instance = [](const Script&) { return false; };
        }
        ScriptClass<T> c(info);
        describe(c);
        ScriptRegistry::instance().add(std::move(info));
    }
};

}  // namespace platform
