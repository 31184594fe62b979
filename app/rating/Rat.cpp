/*
 * Switches both prompt images on at start; the scene must have bound them by then.
 */
#include "app/rating/Rat.h"

namespace app {

void Rat::start() {
    rat->object().set_active(true);
    grey->object().set_active(true);
}

static const platform::Registration<Rat> registration("Rat", [](auto& c) {
    c.field("rat", &Rat::rat);
    c.field("grey", &Rat::grey);
});

}  // namespace app
