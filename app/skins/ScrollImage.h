#pragma once

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Scrolls a tall picture while the user drags: 7 units per drag event, with a companion image
// moving 20. The picture stops once it has reached 300 going up or -250 going down; the bound is
// tested before the step, so the picture may pass it by less than one step.
class ScrollImage : public platform::Script {
public:
    platform::RawImage* image = nullptr;
    platform::Image* text = nullptr;

    void on_begin_drag(const platform::PointerEvent&) override {}
    void on_drag(const platform::PointerEvent& event) override;
};

}  // namespace app
