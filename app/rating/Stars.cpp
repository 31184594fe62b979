/*
 * Registers Stars by name and hands StarRow its five names.
 */
#include "app/rating/Stars.h"

namespace app {

static const platform::Registration<Stars> registration("Stars", [](auto& c) {
    StarRow::describe(c, {"Close1", "Close2", "Close3", "Market1", "Market2"});
});

}  // namespace app
