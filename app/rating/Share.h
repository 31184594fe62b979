#pragma once

#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// The share button: opens the platform's share sheet with the app's store link as plain text;
// when the platform cannot, the player is told.
class Share : public platform::Script {
public:
    void OnShareClicked();

private:
    void share();
};

}  // namespace app
