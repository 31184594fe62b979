/*
 * Registers SetAbout3 so that a scene can bind its AboutMode label.
 */
#include "app/presenters/SetAbout3.h"

namespace app {

static const platform::Registration<SetAbout3> registration("SetAbout3", [](auto& c) {
    c.field("AboutMode", &SetAbout3::AboutMode);
});

}  // namespace app
