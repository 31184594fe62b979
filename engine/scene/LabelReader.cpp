/*
 * Adds a label to an object and fills it from a JSON table. Keys are checked first, then each one
 * present is validated and applied, so an absent key leaves the label's own default in place.
 */
#include "engine/scene/LabelReader.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "engine/scene/Table.h"

namespace engine::scene {

void read_label(const nlohmann::json& desc, const Place& place, platform::Object& o) {
    const Table t(desc, place, "label");
    t.check_keys({"text", "size", "colour", "alpha", "align", "valign", "bold"});
    auto& label = o.add_label();
    if (t.has("text")) {
        const auto& text = t["text"];
        if (text.is_string()) {
            label.set_text(place.text(text.get<std::string>(), "label.text"));
        } else if (text.is_object()) {
            // All five languages must be there, but with `names` false a text may be empty.
            std::map<std::string, std::string> texts = place.texts(text, "label.text", false);
            // The English text doubles as the plain one. It must be taken before the map is moved
            // away on the next line.
            label.set_text(texts["en"]);
            label.set_localized(std::move(texts));
        } else {
            place.fail("label.text must be a string or a table of the five languages");
        }
    }
    if (t.has("size")) {
        const auto& z = t["size"];
        // Checked by hand because Place::number() includes its lower bound, and a size of 0 must
        // be refused.
        if (!z.is_number() || z.get<double>() <= 0 || z.get<double>() > scene_limits::label_size)
            place.fail(fmt::format("label.size must be a number above 0 and at most {}, got {}",
                                   scene_limits::label_size, excerpt(z)));
        label.set_font_size(z.get<float>());
    }
    // Either key alone is enough to set the colour; with neither, the label keeps its own.
    if (t.has("colour") || t.has("alpha")) label.set_colour(t.colour());
    using A = platform::TextAlign;
    if (auto align = t.choice<A>("align", {{"left", A::Left},
                                           {"centre", A::Centre},
                                           {"right", A::Right},
                                           {"natural", A::Natural},
                                           {"start", A::Start},
                                           {"end", A::End}}))
        label.set_align(*align);
    using V = platform::TextVAlign;
    if (auto valign = t.choice<V>("valign", {{"top", V::Top}, {"centre", V::Centre}, {"bottom", V::Bottom}}))
        label.set_valign(*valign);
    // The test is whether the key was given, not its value, so "bold": false is applied too.
    if (auto bold = t.boolean("bold")) label.set_bold(*bold);
}

}  // namespace engine::scene
