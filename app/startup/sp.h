#pragma once

#include "platform/Script.h"

namespace app {

// Marks that the app has started; nothing reads the markers.
class sp : public platform::Script {
public:
    inline static int SceneNumber = 0;
    inline static bool StartApp = false;

    void start() override { StartApp = true; }
};

}  // namespace app
