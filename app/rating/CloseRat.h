#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Dismisses the rating prompt or opens the app's store page.
class CloseRat : public platform::Script {
public:
    platform::Image* rat = nullptr;
    platform::Image* grey = nullptr;

    void CloseRate();
    void Open();
};

}  // namespace app
