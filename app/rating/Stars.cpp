#include "app/rating/Stars.h"

#include "app/rating/Prompt.h"

namespace app {

void Stars::start() {
    for (platform::Button* b : {close, market, button11, button22, button33, button44, button55})
        b->object().set_active(false);
}

void Stars::rate(int rating) {
    rating::rate({{button11, button22, button33, button44, button55}, close, market}, rating, false);
}

void Stars::Close1() { rate(1); }
void Stars::Close2() { rate(2); }
void Stars::Close3() { rate(3); }
void Stars::Market1() { rate(4); }
void Stars::Market2() { rate(5); }

void Stars::describe(platform::ScriptClass<Stars>& c) {
    c.field("button1", &Stars::button1);
    c.field("button2", &Stars::button2);
    c.field("button3", &Stars::button3);
    c.field("button4", &Stars::button4);
    c.field("button5", &Stars::button5);
    c.field("button11", &Stars::button11);
    c.field("button22", &Stars::button22);
    c.field("button33", &Stars::button33);
    c.field("button44", &Stars::button44);
    c.field("button55", &Stars::button55);
    c.field("close", &Stars::close);
    c.field("market", &Stars::market);
    c.op("Close1", &Stars::Close1);
    c.op("Close2", &Stars::Close2);
    c.op("Close3", &Stars::Close3);
    c.op("Market1", &Stars::Market1);
    c.op("Market2", &Stars::Market2);
}

static const platform::Registration<Stars> registration("Stars", [](auto& c) { Stars::describe(c); });

}  // namespace app
