#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Each time shown, shows the two screenshots of the selected mod and hides the other four.
// `one`/`two` belong to mod 1, `one1`/`two1` to mod 2, `one2`/`two2` to mod 3.
class SetScreen : public platform::Script {
public:
    platform::Image* one = nullptr;
    platform::Image* one1 = nullptr;
    platform::Image* one2 = nullptr;
    platform::Image* two = nullptr;
    platform::Image* two1 = nullptr;
    platform::Image* two2 = nullptr;

    void on_enable() override;
};

}  // namespace app
