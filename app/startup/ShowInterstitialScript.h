#pragma once

#include "platform/Object.h"
#include "platform/Script.h"

namespace app {

// Holds five objects of its scene; no code reads them.
class ShowInterstitialScript : public platform::Script {
private:
    friend struct ShowInterstitialScriptFields;
    platform::Object* InitText = nullptr;
    platform::Object* LoadButton = nullptr;
    platform::Object* LoadText = nullptr;
    platform::Object* ShowButton = nullptr;
    platform::Object* ShowText = nullptr;
};

}  // namespace app
