#pragma once

#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// Once, at start, colours the button images, the loading image and the button labels with the
// catalogue's colours.
class SetGameName : public platform::Script {
public:
    platform::Image* Loading = nullptr;
    std::vector<platform::Image*> buttons = std::vector<platform::Image*>(18, nullptr);
    std::vector<platform::Label*> buttonsText = std::vector<platform::Label*>(18, nullptr);

    void start() override;

    // The three groups in order: button images, loading image, button labels. A string that is
    // not "#RRGGBB" leaves only its own group as the scene has it; empty list entries and an
    // unset loading image are skipped.
    void apply_colours(std::string_view button_colour, std::string_view loading_colour, std::string_view title_colour);
};

}  // namespace app
