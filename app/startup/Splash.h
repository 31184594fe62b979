#pragma once

#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

// First splash: hands over to scene 1 after five seconds, once per process.
class Splash : public platform::Script {
public:
    inline static int SceneNumber = 0;  // once-only guard of the first handover

    void start() override;

private:
    platform::Routine Splash1();
};

}  // namespace app
