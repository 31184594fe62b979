#pragma once

#include "platform/Script.h"

namespace app {

// Button-driven scene loader with an Exit button.
class load_notad : public platform::Script {
public:
    void LoadScene(int level);
    void Exit();
};

}  // namespace app
