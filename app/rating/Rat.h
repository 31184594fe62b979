#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Shows the rating prompt and its backdrop when its object starts.
class Rat : public platform::Script {
public:
    platform::Image* rat = nullptr;
    platform::Image* grey = nullptr;

    void start() override;
};

}  // namespace app
