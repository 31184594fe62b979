#pragma once

#include <string>

#include "platform/Script.h"

namespace app {

// Carries two class-wide markers of the main scene; nothing reads them.
class load_scene : public platform::Script {
public:
    inline static std::string INTERSTITIAL_INSTANCE_ID = "0";
    inline static int count = 0;
};

}  // namespace app
