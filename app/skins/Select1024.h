#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Each time shown, shows the large picture of the selected mod (`MOD` 1..4) and hides the rest.
class Select1024 : public platform::Script {
public:
    platform::Image* a1024 = nullptr;
    platform::Image* b1024 = nullptr;
    platform::Image* c1024 = nullptr;
    platform::Image* d1024 = nullptr;

    void on_enable() override;
};

}  // namespace app
