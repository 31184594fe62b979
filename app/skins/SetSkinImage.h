#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Each time shown, shows the picture of the open skin page (`skinDown` 1..6) and hides the rest.
class SetSkinImage : public platform::Script {
public:
    platform::Image* one = nullptr;
    platform::Image* one1 = nullptr;
    platform::Image* one2 = nullptr;
    platform::Image* one3 = nullptr;
    platform::Image* one4 = nullptr;
    platform::Image* one5 = nullptr;

    void on_enable() override;
};

}  // namespace app
