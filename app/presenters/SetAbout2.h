#pragma once

#include "app/platform/Object.h"
#include "app/platform/Registry.h"
#include "app/platform/Script.h"

// Holds a description label for the scene; fills nothing.
class SetAbout2 : public platform::Script {
public:
    platform::Label* AboutMode = nullptr;
};
