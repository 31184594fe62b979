#pragma once

#include "app/platform/Routine.h"
#include "app/platform/Script.h"

// Second splash: hands over to scene 2 after five seconds, once per process.
class Splash1 : public platform::Script {
public:
    inline static int SceneNumber1 = 1;  // once-only guard of the second handover

    void start() override;

private:
    platform::Routine Splash2();
};
