#pragma once

#include "app/platform/Object.h"
#include "app/platform/Registry.h"
#include "app/platform/Script.h"

// Each time shown, fills the two description labels with the selected mod's texts in the app
// language. A selection other than the three mods leaves both labels as they are.
class SetAbout1 : public platform::Script {
public:
    platform::Label* AboutMode1 = nullptr;
    platform::Label* AboutMode2 = nullptr;

    void on_enable() override;
};
