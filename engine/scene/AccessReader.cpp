/*
 * Turns a node's "access" data into the accessibility settings of its object, in two phases.
 * read() writes plain values straight into the object and queues the names and paths that refer to
 * other objects, together with the source they came from. resolve() goes through those queues once
 * the tree is complete, failing on what it cannot find and storing pointers for the value label
 * and the busy image. The queued object pointers are not owned, so the objects must stay alive and
 * in place between the two phases.
 */
#include "engine/scene/AccessReader.h"

#include "engine/AccessibleNames.h"
#include "engine/ObjectPath.h"
#include "engine/scene/Table.h"

namespace engine::scene {

using nlohmann::json;

void AccessChecks::read(const json& desc, const Place& place, platform::Object& o) {
    const Table t(desc, place, "access");
    t.check_keys({"role", "name", "done", "selected_when", "described_by", "language", "live", "back", "busy",
                  "busy_while", "scroll", "value"});
    // A reference into the object itself: a key that is absent leaves the object's present setting
    // as it was.
    auto& a = o.access();
    if (t.has("role")) a.role = place.choice<platform::AccessRole>(t["role"], "access.role", scene_roles());
    if (t.has("name")) a.names = place.texts(t["name"], "access.name", true);
    if (t.has("done")) a.done = place.texts(t["done"], "access.done", true);
    using L = platform::AccessLive;
    if (auto live = t.choice<L>("live", {{"off", L::Off}, {"polite", L::Polite}, {"assertive", L::Assertive}}))
        a.live = *live;
    if (auto back = t.boolean("back")) a.back = *back;
    if (auto busy = t.boolean("busy")) a.busy = *busy;
    if (t.has("language")) a.language = place.language(t["language"], "access.language");
    if (t.has("selected_when")) {
        if (!t["selected_when"].is_string()) place.fail("access.selected_when must name a child");
        a.selected_when = t["selected_when"].get<std::string>();
        // The name is kept as text in the object as well; this entry serves the existence check in
        // resolve(). The key is a string literal, so its pointer stays valid.
        children_.push_back({&o, "selected_when", a.selected_when, place.source()});
    }
    if (t.has("described_by")) {
        const json& d = t["described_by"];
        // A single name is wrapped so that both forms share the loop below: "Hint" becomes
        // ["Hint"]. Any other value passes through and must prove to be a non-empty array.
        const json list = d.is_string() ? json::array({d}) : d;
        if (!list.is_array() || list.empty())
            place.fail("access.described_by must name a child, or list paths below the object");
        for (const auto& path : list) {
            if (!path.is_string()) place.fail("access.described_by must list paths below the object");
            a.described_by.push_back(path.get<std::string>());
            children_.push_back({&o, "described_by", path.get<std::string>(), place.source()});
        }
    }
    if (t.has("value")) {
        const Table v(t["value"], place, "access.value");
        v.check_keys({"text", "from", "every"});
        if (!v.has("text") || !v.has("from") || !v["from"].is_string())
            place.fail("access.value needs a \"text\" and a label to take it \"from\"");
        a.value.text = place.texts(v["text"], "access.value.text", true);
        // Each language is checked by itself, because one translation may have lost the
        // placeholder while the others kept it: "Score {}" passes, "Score" fails.
        for (const auto& [language, text] : a.value.text)
            if (text.find("{}") == std::string::npos)
                place.fail(fmt::format("access.value.text.{} has no {{}} for the value", language));
        if (auto every = v.number("every", 0)) a.value.every = *every;
        values_.push_back({&o, v["from"].get<std::string>(), place.source()});
    }
    if (t.has("busy_while")) {
        if (!t["busy_while"].is_string()) place.fail("access.busy_while must be an object path");
        busy_.push_back({&o, t["busy_while"].get<std::string>(), place.source()});
    }
    if (t.has("scroll")) {
        const json& sc = t["scroll"];
        // The order matters: each part is known to exist and to have the right type before it is
        // looked into. The size test at the end refuses extra keys.
        if (!sc.is_object() || !sc.contains("track") || !sc["track"].is_string() || !sc.contains("range") ||
            !sc["range"].is_array() || sc["range"].size() != 2 || !sc["range"][0].is_number() ||
            !sc["range"][1].is_number() || sc.size() != 2)
            place.fail("access.scroll must be {\"track\": \"Child\", \"range\": [start, end]}");
        a.scroll = {sc["track"].get<std::string>(), sc["range"][0].get<float>(), sc["range"][1].get<float>()};
        // The ends are compared as floats, so 0.1 and 0.1000000001 count as equal. A range that
        // runs backwards, such as [1, 0], is accepted.
        if (a.scroll.from == a.scroll.to) place.fail("access.scroll.range must not be empty");
    }
}

void AccessChecks::resolve(platform::Object& root) const {
    // These names are searched from the object that gave them, whereas the paths in the two loops
    // below start from the root. The Place is rebuilt from the stored source so that the error
    // still points at the node that holds the data.
    for (const auto& c : children_)
        if (!find_below(*c.object, c.child))
            Place(c.source, c.object).fail(fmt::format("access.{}: no child named \"{}\"", c.key, c.child));
    for (const auto& c : values_) {
        platform::Object* label = find_by_path(root, c.path);
        // Finding the object is not enough: it must carry a label, since the spoken value is taken
        // from one.
        if (!label || !label->label())
            Place(c.source, c.object).fail(fmt::format("access.value.from: no object with a label at {}", c.path));
        c.object->access().value.from = label;
    }
    for (const auto& c : busy_) {
        platform::Object* bar = find_by_path(root, c.path);
        if (!bar || !bar->image())
            Place(c.source, c.object).fail(fmt::format("access.busy_while: no object with an image at {}", c.path));
        c.object->access().busy_while = bar;
    }
}

}  // namespace engine::scene
