#pragma once

#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

// Second splash: hands over to scene 2 after five seconds, once per process.
class Splash1 : public platform::Script {
public:
    inline static int SceneNumber1 = 1;  // once-only guard of the second handover

    void start() override;

private:
    platform::Routine Splash2();
};

}  // namespace app
