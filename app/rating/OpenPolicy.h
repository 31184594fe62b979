#pragma once

#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// The privacy-policy button: opens the catalogue's policy link as it is.
class OpenPolicy : public platform::Script {
public:
    void Click();
};

}  // namespace app
