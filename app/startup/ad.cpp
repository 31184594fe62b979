/*
 * Registers the class ad by name, with no fields or operations.
 */
#include "app/startup/ad.h"

#include "platform/Registry.h"

namespace app {

static const platform::Registration<ad> registration("ad", [](auto&) {});

}  // namespace app
