#include "app/startup/MyAppStart.h"

#include "platform/Registry.h"

static const platform::Registration<MyAppStart> registration("MyAppStart", [](auto&) {});
