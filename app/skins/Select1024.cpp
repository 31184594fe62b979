/*
 * Swaps pictures on enable, driven by the class-wide SelectMod::MOD.
 */
#include "app/skins/Select1024.h"

#include "app/catalog/SelectMod.h"

namespace app {

void Select1024::on_enable() {
    platform::Image* const pictures[] = {a1024, b1024, c1024, d1024};
    // All four pointers must be set, since each is dereferenced here.
    for (platform::Image* p : pictures) p->object().set_active(false);
    const int mod = SelectMod::MOD;
    // MOD 3 shows `pictures[2]`, c1024; a value outside 1 to 4 leaves all hidden.
    if (mod >= 1 && mod <= 4) pictures[mod - 1]->object().set_active(true);
}

static const platform::Registration<Select1024> registration("Select1024", [](auto& c) {
    c.field("a1024", &Select1024::a1024);
    c.field("b1024", &Select1024::b1024);
    c.field("c1024", &Select1024::c1024);
    c.field("d1024", &Select1024::d1024);
});

}  // namespace app
