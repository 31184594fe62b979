#pragma once

// The phone's back key on the main scene: on Android (and in the Windows editor) it hides this
// script's own eighteen slots and shows NumberScene. No interstitial, no controller flag.

#include "platform/Object.h"
#include "platform/Script.h"

namespace app {

class backAndroid1 : public platform::Script {
public:
    void update() override;
    void NotAd(platform::Object* scene);

    platform::Object* NumberScene = nullptr;
    platform::Object* s1 = nullptr;
    platform::Object* s2 = nullptr;
    platform::Object* s3 = nullptr;
    platform::Object* s4 = nullptr;
    platform::Object* s5 = nullptr;
    platform::Object* s6 = nullptr;
    platform::Object* s7 = nullptr;
    platform::Object* s8 = nullptr;
    platform::Object* s9 = nullptr;
    platform::Object* s10 = nullptr;
    platform::Object* s11 = nullptr;
    platform::Object* s12 = nullptr;
    platform::Object* s13 = nullptr;
    platform::Object* s14 = nullptr;
    platform::Object* s15 = nullptr;
    platform::Object* s16 = nullptr;
    platform::Object* s17 = nullptr;
    platform::Object* s18 = nullptr;
};

}  // namespace app
