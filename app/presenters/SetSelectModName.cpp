/*
 * Pairs each name label with its catalogue switch and English name in a local table, then fills
 * the labels in one pass.
 */
#include "app/presenters/SetSelectModName.h"

#include <string>
#include <string_view>

#include "app/catalog/nouinkscnkarign.h"

namespace app {

void SetSelectModName::start() {
    using C = nouinkscnkarign;
    const struct {
        std::string_view slot_switch;
        platform::Label* label;
        std::string_view name;
    } slots[] = {
        {C::ModName1, Name1, C::ModName1EN}, {C::ModName2, Name2, C::ModName2EN}, {C::ModName3, Name3, C::ModName3EN}};
    // A slot whose switch is not exactly "1", or whose label is unbound, keeps the text the scene
    // gave it.
    for (const auto& s : slots)
        if (s.slot_switch == "1" && s.label) s.label->set_text(std::string(s.name));
}

static const platform::Registration<SetSelectModName> registration("SetSelectModName", [](auto& c) {
    c.field("Name1", &SetSelectModName::Name1);
    c.field("Name2", &SetSelectModName::Name2);
    c.field("Name3", &SetSelectModName::Name3);
});

}  // namespace app
