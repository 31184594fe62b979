#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Holds a description label for the scene; fills nothing.
class SetAbout3 : public platform::Script {
public:
    platform::Label* AboutMode = nullptr;
};

}  // namespace app
