#pragma once

#include "platform/Script.h"

// Button-driven scene loader with an Exit button.
class load_notad : public platform::Script {
public:
    void LoadScene(int level);
    void Exit();
};
