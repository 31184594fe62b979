#pragma once

#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// The share button: opens the platform's share sheet with the app's store link as plain text.
class Share : public platform::Script {
public:
    void OnShareClicked();
};

}  // namespace app
