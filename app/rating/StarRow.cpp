/*
 * Lights the stars up to the tapped rating and swaps the two follow-up buttons; the Behaviour
 * given at construction decides the starting state and whether a lower rating darkens stars.
 */
#include "app/rating/StarRow.h"

namespace app {

void StarRow::start() {
    if (!behaviour_.dark_at_start) return;
    for (platform::Button* b : {close, market, button11, button22, button33, button44, button55})
        b->object().set_active(false);
}

void StarRow::rate(int rating) {
    const std::array<platform::Button*, 5> lit = {button11, button22, button33, button44, button55};
    for (int star = 1; star <= rating; ++star) lit[star - 1]->object().set_active(true);
    // After a 5, a rating of 2 turns off lit[2] to lit[4] here; without the flag those three stay
    // lit.
    if (behaviour_.turns_off_above)
        for (int star = rating + 1; star <= 5; ++star) lit[star - 1]->object().set_active(false);
    platform::Button* offered = rating <= 3 ? close : market;
    platform::Button* withdrawn = rating <= 3 ? market : close;
    withdrawn->object().set_active(false);
    offered->object().set_active(true);
}

}  // namespace app
