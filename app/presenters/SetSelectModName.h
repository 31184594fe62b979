#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Once, at start, fills the mod list's three name labels with the English names, each only
// while the catalogue's switch for its slot is "1".
class SetSelectModName : public platform::Script {
public:
    platform::Label* Name1 = nullptr;
    platform::Label* Name2 = nullptr;
    platform::Label* Name3 = nullptr;

    void start() override;
};

}  // namespace app
