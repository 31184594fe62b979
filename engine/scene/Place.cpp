/*
 * Checks single JSON values and converts them to the types that fields take. Each reader tests the
 * JSON type before it calls get(), so bad data ends in fail() with the file, object and field
 * rather than in an exception of the JSON library. Ranges are tested on the wide type before
 * narrowing to float or int.
 */
#include "engine/scene/Place.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/SceneLoader.h"

namespace engine::scene {

using nlohmann::json;

namespace {

// texts() names the first of these that is missing. Its count of 5 and the messages repeat this
// list, so a change here has to be made there too.
const char* const languages[] = {"en", "ru", "es", "pt", "ar"};

// The number of characters (code points) of UTF-8 text.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: "ñ" has two bytes and
    // counts once.
    for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::optional<int> int_of(const json& v) {
    // Unsigned values go first, because is_number_integer() is true for them as well and reading
    // 18446744073709551615 as a signed 64-bit number would give -1.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max())) return int(u);
        return std::nullopt;
    }
    // Also turns away 3.0, which JSON holds as a floating-point number.
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return int(i);
}

void Place::fail(const std::string& what) const {
    // The path is worked out only now, when the error is thrown.
    throw SceneError(fmt::format("{}: {}: {}", source_, object_ ? object_->path() : std::string("(root)"), what));
}

bool Place::boolean(const json& v, std::string_view field) const {
    if (!v.is_boolean()) fail(fmt::format("{} must be true or false, got {}", field, excerpt(v)));
    return v.get<bool>();
}

float Place::number(const json& v, std::string_view field, double lo, double hi) const {
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
        fail(fmt::format("{} must be a number from {} to {}, got {}", field, lo, hi, excerpt(v)));
    return v.get<float>();
}

int Place::whole(const json& v, std::string_view field, int lo, int hi) const {
    const auto n = int_of(v);
    if (!n || *n < lo || *n > hi)
        fail(fmt::format("{} must be a whole number from {} to {}, got {}", field, lo, hi, excerpt(v)));
    return *n;
}

platform::Vec2 Place::vec2(const json& v, std::string_view field) const {
    auto fits = [](const json& n) { return n.is_number() && std::abs(n.get<double>()) <= scene_limits::coordinate; };
    // The size is tested before the elements, since indexing a const array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !fits(v[0]) || !fits(v[1]))
        fail(fmt::format("{} must be [x, y], numbers from {} to {}, got {}", field, -scene_limits::coordinate,
                         scene_limits::coordinate, excerpt(v)));
    return {v[0].get<float>(), v[1].get<float>()};
}

platform::Margins Place::margins(const json& v, std::string_view field) const {
    if (!v.is_array() || v.size() != 4)
        fail(fmt::format("{} must be [left, top, right, bottom], got {}", field, excerpt(v)));
    float m[4];
    // An element that fails is reported under the name of the whole field, with its own value.
    for (int i = 0; i < 4; ++i) m[i] = number(v[i], field, 0, scene_limits::coordinate);
    return {m[0], m[1], m[2], m[3]};
}

std::map<std::string, std::string> Place::texts(const json& v, std::string_view field, bool names) const {
    if (!v.is_object()) fail(fmt::format("{} must be a table of the five languages", field));
    std::map<std::string, std::string> texts;
    for (const char* lang : languages) {
        if (!v.contains(lang) || !v[lang].is_string() || (names && v[lang].get_ref<const std::string&>().empty()))
            fail(fmt::format("{} has no \"{}\" text (needs en, ru, es, pt, ar)", field, lang));
        texts[lang] = text(v[lang].get<std::string>(), fmt::format("{}.{}", field, lang));
    }
    // All five are known to be present here, so any other size means extra keys.
    if (v.size() != 5) fail(fmt::format("{} has keys other than en, ru, es, pt, ar", field));
    return texts;
}

std::string Place::language(const json& v, std::string_view field) const {
    for (const char* lang : languages)
        if (v.is_string() && v.get_ref<const std::string&>() == lang) return lang;
    // Reached by values that are no string as well; fail() does not return, so no return is needed
    // after it.
    fail(fmt::format("{} must be en, ru, es, pt or ar, got {}", field, excerpt(v)));
}

const std::string& Place::text(const std::string& text, std::string_view field) const {
    if (characters(text) > scene_limits::label_characters)
        fail(fmt::format("{} has {} characters; a label may have at most {}", field, characters(text),
                         scene_limits::label_characters));
    // Returns the argument itself. A caller that passes a temporary must use or copy the result
    // within the same expression, as texts() does.
    return text;
}

}  // namespace engine::scene
