#pragma once

#include "app/platform/Object.h"
#include "app/platform/Registry.h"
#include "app/platform/Script.h"

// Each time shown, sets the label to the selected mod's English name.
class SetSplashName : public platform::Script {
public:
    platform::Label* Name = nullptr;

    void on_enable() override;
};
