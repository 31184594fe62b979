/*
 * Registers the class by name, with no fields or operations.
 */
#include "app/startup/ad.h"

#include "app/platform/Registry.h"

static const platform::Registration<ad> registration("ad", [](auto&) {});
