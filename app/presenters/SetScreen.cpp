/*
 * Switches screenshots on and off by the selected mod, which on_enable reads again at each
 * showing.
 */
#include "app/presenters/SetScreen.h"

#include "app/catalog/SelectMod.h"

namespace app {

namespace {

void set_shown(platform::Image* image, bool shown) {
    if (image) image->object().set_active(shown);
}

}  // namespace

void SetScreen::on_enable() {
    // All six go off before the range check, so a selection outside 1 to 3 shows none of them.
    for (platform::Image* image : {one, two, one1, two1, one2, two2}) set_shown(image, false);
    platform::Image* const pairs[3][2] = {{one, two}, {one1, two1}, {one2, two2}};
    const int mod = SelectMod::MOD;
    if (mod < 1 || mod > 3) return;
    // Mod 2 takes pairs[1], so one1 and two1 come on.
    set_shown(pairs[mod - 1][0], true);
    set_shown(pairs[mod - 1][1], true);
}

static const platform::Registration<SetScreen> registration("SetScreen", [](auto& c) {
    c.field("one", &SetScreen::one);
    c.field("one1", &SetScreen::one1);
    c.field("one2", &SetScreen::one2);
    c.field("two", &SetScreen::two);
    c.field("two1", &SetScreen::two1);
    c.field("two2", &SetScreen::two2);
});

}  // namespace app
