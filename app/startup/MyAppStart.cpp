/*
 * Registers MyAppStart by name, with no fields or operations to describe.
 */
#include "app/startup/MyAppStart.h"

#include "platform/Registry.h"

namespace app {

static const platform::Registration<MyAppStart> registration("MyAppStart", [](auto&) {});

}  // namespace app
