/*
 * Registers starsactive by name and hands StarRow five names of its own.
 */
#include "app/rating/starsactive.h"

namespace app {

static const platform::Registration<starsactive> registration("starsactive", [](auto& c) {
    StarRow::describe(c, {"Close11", "Close22", "Close33", "Market11", "Market22"});
});

}  // namespace app
