#pragma once

// One JSON object of scene data ("rect", "image", a node's own keys): its fields read by the
// types they take. Each reader returns nothing when the key is absent, the value when it is what
// the field takes, and fails otherwise, naming the field as "TABLE.KEY".

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/SceneLoader.h"
#include "engine/scene/Place.h"
#include "platform/Object.h"

namespace engine::scene {

class Table {
public:
    Table(const nlohmann::json& table, Place place, std::string name)
        : table_(table), place_(place), name_(std::move(name)) {}

    const Place& place() const { return place_; }
    bool has(const char* key) const { return table_.contains(key); }
    const nlohmann::json& operator[](const char* key) const { return table_[key]; }
    // "TABLE.KEY", as messages name a field.
    std::string field(std::string_view key) const { return name_ + "." + std::string(key); }

    // The table is an object with no keys but these.
    void check_keys(std::initializer_list<const char*> keys) const;

    std::optional<bool> boolean(const char* key) const;
    std::optional<float> number(const char* key, double lo, double hi = scene_limits::coordinate) const;
    std::optional<platform::Margins> margins(const char* key) const;
    template <class E>
    std::optional<E> choice(const char* key, std::initializer_list<std::pair<std::string_view, E>> choices) const {
        if (!has(key)) return std::nullopt;
        return place_.choice<E>(table_[key], field(key), choices);
    }
    // "colour" ("#RRGGBB") and "alpha" (0 to 1), over opaque white.
    platform::Colour colour() const;

private:
    const nlohmann::json& table_;
    Place place_;
    std::string name_;
};

}  // namespace engine::scene
