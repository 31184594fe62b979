#pragma once

// What the rating prompt's scripts share: lighting a star row, dismissing the prompt and
// opening the app's store page.

#include <array>
#include <string>

#include "platform/Object.h"

namespace app {

namespace rating {

// "market://details?id=" followed by the running app's identifier, as is.
std::string store_link();

// Stars of one row, first to fifth, with the two buttons a rating offers.
struct StarRow {
    std::array<platform::Button*, 5> lit;
    platform::Button* close;
    platform::Button* market;
};

// Lights stars 1..rating; with `turn_off_above` the stars above are turned off. A rating of
// 1 to 3 offers `close`, 4 or 5 offers `market`; the other one is hidden first.
void rate(const StarRow& row, int rating, bool turn_off_above);

// Hides the prompt, then its backdrop.
void close_prompt(platform::Image* rat, platform::Image* grey);

void open_store_page();

}  // namespace rating

}  // namespace app
