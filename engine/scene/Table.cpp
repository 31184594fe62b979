/*
 * Reads typed fields from one JSON object. A missing key gives nullopt, or the default in
 * colour(), while a bad value is reported through place_ under its field name. Each reader calls
 * has() before it indexes, because a const json must not be indexed by a key it lacks.
 */
#include "engine/scene/Table.h"

#include <fmt/format.h>

namespace engine::scene {

void Table::check_keys(std::initializer_list<const char*> keys) const {
    if (!table_.is_object()) place_.fail(fmt::format("\"{}\" must be an object", name_));
    for (auto it = table_.begin(); it != table_.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) place_.fail(fmt::format("{}: unknown key \"{}\"", name_, it.key()));
    }
}

std::optional<bool> Table::boolean(const char* key) const {
    if (!has(key)) return std::nullopt;
    return place_.boolean(table_[key], field(key));
}

std::optional<float> Table::number(const char* key, double lo, double hi) const {
    if (!has(key)) return std::nullopt;
    return place_.number(table_[key], field(key), lo, hi);
}

std::optional<platform::Margins> Table::margins(const char* key) const {
    if (!has(key)) return std::nullopt;
    return place_.margins(table_[key], field(key));
}

platform::Colour Table::colour() const {
    platform::Colour c;
    if (has("colour")) {
        const auto& v = table_["colour"];
        // A value that is not a string becomes nullopt as well, so both mistakes share one
        // message.
        auto parsed = v.is_string() ? platform::Colour::parse_html(v.get<std::string>()) : std::nullopt;
        if (!parsed) place_.fail(fmt::format("{} must be \"#RRGGBB\", got {}", field("colour"), excerpt(v)));
        c = *parsed;
    }
    // Alpha goes in last, because the assignment from "colour" replaces the whole colour, c.a
    // included.
    if (auto alpha = number("alpha", 0, 1)) c.a = *alpha;
    return c;
}

}  // namespace engine::scene
