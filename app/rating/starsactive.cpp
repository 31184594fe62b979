#include "app/rating/starsactive.h"

#include "app/rating/Prompt.h"

namespace app {

void starsactive::rate(int rating) {
    rating::rate({{button11, button22, button33, button44, button55}, close, market}, rating, true);
}

void starsactive::Close11() { rate(1); }
void starsactive::Close22() { rate(2); }
void starsactive::Close33() { rate(3); }
void starsactive::Market11() { rate(4); }
void starsactive::Market22() { rate(5); }

void starsactive::describe(platform::ScriptClass<starsactive>& c) {
    c.field("button1", &starsactive::button1);
    c.field("button2", &starsactive::button2);
    c.field("button3", &starsactive::button3);
    c.field("button4", &starsactive::button4);
    c.field("button5", &starsactive::button5);
    c.field("button11", &starsactive::button11);
    c.field("button22", &starsactive::button22);
    c.field("button33", &starsactive::button33);
    c.field("button44", &starsactive::button44);
    c.field("button55", &starsactive::button55);
    c.field("close", &starsactive::close);
    c.field("market", &starsactive::market);
    c.op("Close11", &starsactive::Close11);
    c.op("Close22", &starsactive::Close22);
    c.op("Close33", &starsactive::Close33);
    c.op("Market11", &starsactive::Market11);
    c.op("Market22", &starsactive::Market22);
}

static const platform::Registration<starsactive> registration("starsactive", [](auto& c) { starsactive::describe(c); });

}  // namespace app
