#include "app/startup/ad.h"

#include "platform/Registry.h"

static const platform::Registration<ad> registration("ad", [](auto&) {});
