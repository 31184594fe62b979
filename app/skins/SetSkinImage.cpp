/*
 * Swaps pictures on enable, driven by the class-wide SelectMod::skinDown.
 */
#include "app/skins/SetSkinImage.h"

#include "app/catalog/SelectMod.h"

namespace app {

void SetSkinImage::on_enable() {
    // The order ties page to picture, and the field names lag by one: page 1 is `one`, page 2 is
    // `one1`, page 6 is `one5`.
    platform::Image* const pictures[] = {one, one1, one2, one3, one4, one5};
    for (platform::Image* p : pictures) p->object().set_active(false);
    const int skin = SelectMod::skinDown;
    if (skin >= 1 && skin <= 6) pictures[skin - 1]->object().set_active(true);
}

static const platform::Registration<SetSkinImage> registration("SetSkinImage", [](auto& c) {
    c.field("one", &SetSkinImage::one);
    c.field("one1", &SetSkinImage::one1);
    c.field("one2", &SetSkinImage::one2);
    c.field("one3", &SetSkinImage::one3);
    c.field("one4", &SetSkinImage::one4);
    c.field("one5", &SetSkinImage::one5);
});

}  // namespace app
