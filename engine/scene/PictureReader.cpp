/*
 * Adds the picture components of a node and checks that the files they name exist. Both readers
 * get their file through read_picture(), which returns an empty name for an absent key. For
 * "image" the order counts: the sprite is set first because slicing and covering are checked
 * against it, and the slice comes before "cover" because the two exclude each other.
 */
#include "engine/scene/PictureReader.h"

#include <fmt/format.h>

#include <string>

#include "engine/scene/Table.h"

namespace engine::scene {

using nlohmann::json;

namespace {

// The file `key` names, "" when it names none; it must be in the image folders.
std::string read_picture(const Table& t, const char* key, const SceneLibrary& library) {
    if (!t.has(key)) return {};
    if (!t[key].is_string()) t.place().fail(fmt::format("{} must be a file name", t.field(key)));
    std::string name = t[key].get<std::string>();
    // The form of the name is checked before the library is asked, so a name such as "../a.png"
    // never reaches the lookup.
    if (auto why = bad_file_name(name); !why.empty())
        t.place().fail(fmt::format("{} must name an image in the image folders, got {}", t.field(key), why));
    if (library.find_image(name).empty())
        t.place().fail(fmt::format("{}: no image \"{}\" in the image folders", t.field(key), name));
    return name;
}

// "slice": [left, top, right, bottom] in source pixels; it needs a sprite, and opposite
// borders must leave the sprite's middle at least one pixel.
platform::Slice read_slice(const json& v, const platform::Image& image, const Place& place,
                           const SceneLibrary& library) {
    const char* shape = "image.slice must be [left, top, right, bottom], four whole numbers of pixels from 0 up";
    if (!v.is_array() || v.size() != 4) place.fail(fmt::format("{}, got {}", shape, excerpt(v)));
    int b[4];
    for (int i = 0; i < 4; ++i) {
        // The upper bound, 1048576, keeps the cast to int exact and the sum of two borders, at
        // most 2097152, within an int.
        if (!v[i].is_number_integer() || v[i].get<long long>() < 0 || v[i].get<long long>() > 1 << 20)
            place.fail(fmt::format("{}, got {}", shape, excerpt(v)));
        b[i] = int(v[i].get<long long>());
    }
    // Reads the sprite from the component, so set_sprite() must have run before this.
    if (image.sprite().empty()) place.fail("image.slice needs an image.sprite to cut");
    const platform::Slice s{b[0], b[1], b[2], b[3]};
    // When the library gives no size, the borders are taken without this check.
    if (auto size = library.image_size(image.sprite())) {
        // In a sprite 32 pixels wide, borders of 16 and 16 add up to 32 and are refused, while 15
        // and 16 leave one pixel and pass.
        if (s.left + s.right >= size->first || s.top + s.bottom >= size->second)
            place.fail(fmt::format("image.slice {} leaves no middle in \"{}\" ({}x{} pixels)", excerpt(v),
                                   image.sprite(), size->first, size->second));
    }
    return s;
}

}  // namespace

void read_image(const json& desc, const Place& place, platform::Object& o, const SceneLibrary& library) {
    const Table t(desc, place, "image");
    t.check_keys({"sprite", "colour", "alpha", "fill", "fill_horizontal", "slice", "cover"});
    auto& image = o.add_image();
    image.set_sprite(read_picture(t, "sprite", library));
    // Set whether or not a colour key is given, unlike a label's colour.
    image.set_colour(t.colour());
    if (auto fill = t.number("fill", 0, 1)) image.set_fill_amount(*fill);
    if (auto horizontal = t.boolean("fill_horizontal")) image.set_fill_horizontal(*horizontal);
    if (t.has("slice")) image.set_slice(read_slice(t["slice"], image, place, library));
    if (auto cover = t.boolean("cover")) {
        if (image.sprite().empty()) place.fail("image.cover needs an image.sprite to draw");
        // Relies on the slice having been read above.
        if (!image.slice().empty()) place.fail("image.cover and image.slice cannot go together");
        image.set_cover(*cover);
    }
}

void read_raw_image(const json& desc, const Place& place, platform::Object& o, const SceneLibrary& library) {
    const Table t(desc, place, "raw_image");
    t.check_keys({"texture", "colour", "alpha"});
    auto& raw = o.add_raw_image();
    raw.set_texture(read_picture(t, "texture", library));
    raw.set_colour(t.colour());
}

}  // namespace engine::scene
