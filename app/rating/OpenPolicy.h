#pragma once

#include "app/platform/Registry.h"
#include "app/platform/Script.h"

// The privacy-policy button: opens the catalogue's policy link as it is.
class OpenPolicy : public platform::Script {
public:
    void Click();
};
