/*
 * Parses three colour strings of the catalogue and paints each on its own group of images or
 * labels; start passes them to apply_colours.
 */
#include "app/presenters/SetGameName.h"

#include "app/catalog/nouinkscnkarign.h"
#include "platform/Types.h"

namespace app {

void SetGameName::start() {
    // The order of the arguments matters: all three are taken as string views, so a swapped pair
    // would still compile and colour the wrong group.
    apply_colours(nouinkscnkarign::LoadingBar, nouinkscnkarign::LoadingBack, nouinkscnkarign::ButtonTitleColor);
}

void SetGameName::apply_colours(std::string_view button_colour, std::string_view loading_colour,
                                std::string_view title_colour) {
    using platform::Colour;
    // Parsed once for the whole group; an empty result skips the loop and the later groups still
    // run.
    if (auto colour = Colour::parse_html(button_colour))
        for (platform::Image* image : buttons)
            if (image) image->set_colour(*colour);
    if (Loading)
        if (auto colour = Colour::parse_html(loading_colour)) Loading->set_colour(*colour);
    if (auto colour = Colour::parse_html(title_colour))
        for (platform::Label* label : buttonsText)
            if (label) label->set_colour(*colour);
}

static const platform::Registration<SetGameName> registration("SetGameName", [](auto& c) {
    c.field("Loading", &SetGameName::Loading);
    c.field("buttons", &SetGameName::buttons);
    c.field("buttonsText", &SetGameName::buttonsText);
});

}  // namespace app
