#pragma once

#include "app/platform/Object.h"
#include "app/platform/Registry.h"
#include "app/platform/Script.h"

// Shows the rating prompt and its backdrop when its object starts.
class Rat : public platform::Script {
public:
    platform::Image* rat = nullptr;
    platform::Image* grey = nullptr;

    void start() override;
};
