#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Each time shown, fills the two description labels with the selected mod's texts in the app
// language. A selection other than the three mods leaves both labels as they are.
class SetAbout1 : public platform::Script {
public:
    platform::Label* AboutMode1 = nullptr;
    platform::Label* AboutMode2 = nullptr;

    void on_enable() override;
};

}  // namespace app
