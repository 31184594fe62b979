#pragma once

// Where a value of scene data sits, and the readers of the types fields take. Every error names
// the file, the object path and the field in one format: "FILE: /OBJECT/PATH: FIELD must be …,
// got VALUE".

#include <fmt/format.h>

#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/SceneFile.h"
#include "platform/Object.h"

namespace engine::scene {

// A JSON integer that fits an int.
std::optional<int> int_of(const nlohmann::json& v);

class Place {
public:
    // `source`: the file the node came from; `object`: null for a node not yet made.
    Place(const std::string& source, const platform::Object* object) : source_(source), object_(object) {}

    const std::string& source() const { return source_; }

    // Throws SceneError "SOURCE: /OBJECT/PATH: WHAT".
    [[noreturn]] void fail(const std::string& what) const;

    // Each reads a value of `field` (named so in messages) or fails.
    bool boolean(const nlohmann::json& v, std::string_view field) const;
    // A number from `lo` to `hi`.
    float number(const nlohmann::json& v, std::string_view field, double lo, double hi) const;
    // A whole number from `lo` to `hi`.
    int whole(const nlohmann::json& v, std::string_view field, int lo, int hi) const;
    // [x, y], each within the coordinate limit.
    platform::Vec2 vec2(const nlohmann::json& v, std::string_view field) const;
    // [left, top, right, bottom], each from 0 to the coordinate limit.
    platform::Margins margins(const nlohmann::json& v, std::string_view field) const;
    // One of a fixed set of names: `choices` lists (name, value) pairs, in braces or in a table
    // kept elsewhere; anything else is an error that lists the names.
    template <class E, class Choices = std::initializer_list<std::pair<std::string_view, E>>>
    E choice(const nlohmann::json& v, std::string_view field, const Choices& choices) const;
    // A text for each of the five languages; with `names`, none may be empty.
    std::map<std::string, std::string> texts(const nlohmann::json& v, std::string_view field, bool names) const;
    // One of the five languages' codes (en, ru, es, pt, ar).
    std::string language(const nlohmann::json& v, std::string_view field) const;
    // `text` itself, when it is within the length of a label text.
    const std::string& text(const std::string& text, std::string_view field) const;

private:
    const std::string& source_;
    const platform::Object* object_;
};

template <class E, class Choices>
E Place::choice(const nlohmann::json& v, std::string_view field, const Choices& choices) const {
    if (v.is_string())
        for (const auto& [name, value] : choices)
            if (v.get_ref<const std::string&>() == name) return value;
    std::string names;
    std::size_t i = 0;
    for (const auto& choice : choices)
        names += fmt::format("{}{}", i++ == 0 ? "" : i == choices.size() ? " or " : ", ", choice.first);
    fail(fmt::format("{} must be {}, got {}", field, names, excerpt(v)));
}

}  // namespace engine::scene
