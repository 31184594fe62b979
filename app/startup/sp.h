#pragma once

#include "platform/Script.h"

// Marks that the app has started; nothing reads the markers.
class sp : public platform::Script {
public:
    inline static int SceneNumber = 0;
    inline static bool StartApp = false;

    void start() override { StartApp = true; }
};
