#include "engine/scene/AccessReader.h"

#include "engine/scene/Table.h"

namespace engine::scene {

namespace {

platform::AccessRole read_role(const nlohmann::json& role, const Place& place) {
    using R = platform::AccessRole;
    return place.choice<R>(role, "access.role",
                           {{"none", R::None},
                            {"button", R::Button},
                            {"heading", R::Heading},
                            {"text", R::Text},
                            {"image", R::Image},
                            {"progress", R::ProgressBar},
                            {"list", R::List},
                            {"dialog", R::Dialog}});
}

}  // namespace

bool read_access(const nlohmann::json& desc, const Place& place, platform::Object& o) {
    const Table t(desc, place, "access");
    t.check_keys({"role", "name", "selected_when", "announce"});
    auto& a = o.access();
    if (t.has("role")) a.role = read_role(t["role"], place);
    if (t.has("name")) a.names = place.texts(t["name"], "access.name", true);
    if (auto announce = t.boolean("announce")) a.announce = *announce;
    if (!t.has("selected_when")) return false;
    if (!t["selected_when"].is_string()) place.fail("access.selected_when must name a child");
    a.selected_when = t["selected_when"].get<std::string>();
    return true;
}

}  // namespace engine::scene
