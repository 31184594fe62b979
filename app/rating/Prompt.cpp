#include "app/rating/Prompt.h"

#include "platform/Engine.h"

namespace app {

namespace rating {

std::string store_link() { return "market://details?id=" + platform::application::identifier(); }

void rate(const StarRow& row, int rating, bool turn_off_above) {
    for (int star = 1; star <= rating; ++star) row.lit[star - 1]->object().set_active(true);
    if (turn_off_above)
        for (int star = rating + 1; star <= 5; ++star) row.lit[star - 1]->object().set_active(false);
    platform::Button* offered = rating <= 3 ? row.close : row.market;
    platform::Button* withdrawn = rating <= 3 ? row.market : row.close;
    withdrawn->object().set_active(false);
    offered->object().set_active(true);
}

void close_prompt(platform::Image* rat, platform::Image* grey) {
    rat->object().set_active(false);
    grey->object().set_active(false);
}

void open_store_page() { platform::links::open_url(store_link()); }

}  // namespace rating

}  // namespace app
