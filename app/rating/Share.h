#pragma once

#include "app/platform/Registry.h"
#include "app/platform/Script.h"

// The share button: opens the platform's share sheet with the app's store link as plain text.
class Share : public platform::Script {
public:
    void OnShareClicked();
};
