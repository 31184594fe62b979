#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Each time shown, sets the label to the selected mod's English name.
class SetSplashName : public platform::Script {
public:
    platform::Label* Name = nullptr;

    void on_enable() override;
};

}  // namespace app
