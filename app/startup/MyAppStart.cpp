/*
 * Registers the class by name, with no fields or operations.
 */
#include "app/startup/MyAppStart.h"

#include "app/platform/Registry.h"

static const platform::Registration<MyAppStart> registration("MyAppStart", [](auto&) {});
