/*
 * Registers SetAbout2 so that a scene can bind its AboutMode label.
 */
#include "app/presenters/SetAbout2.h"

namespace app {

static const platform::Registration<SetAbout2> registration("SetAbout2", [](auto& c) {
    c.field("AboutMode", &SetAbout2::AboutMode);
});

}  // namespace app
