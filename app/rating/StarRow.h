#pragma once

#include <array>

#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Script.h"

namespace app {

// The rating prompt's row of five stars, each a button with a lit star over it, and the two
// buttons a rating offers: 1 to 3 offers `close`, 4 or 5 `market`, the other is hidden first.
// Stars (the main scene's prompt) and starsactive (the install screen's) are this one row with
// operation names of their own and two differences of behaviour.
class StarRow : public platform::Script {
public:
    struct Behaviour {
        bool dark_at_start;    // start hides the lit stars and both buttons
        bool turns_off_above;  // a rating also turns off the stars above it
    };

    void start() override;

    // Registers the fields and, as the operations named `rate_ops`, ratings 1 to 5.
    template <class T>
    static void describe(platform::ScriptClass<T>& c, const std::array<const char*, 5>& rate_ops);

protected:
    explicit StarRow(Behaviour behaviour) : behaviour_(behaviour) {}

private:
    void rate(int rating);
    template <int Rating>
    void rate_to() {
        rate(Rating);
    }

    Behaviour behaviour_;
    // The star buttons the user taps; the scene binds them, no code reads them.
    platform::Button* button1 = nullptr;
    platform::Button* button2 = nullptr;
    platform::Button* button3 = nullptr;
    platform::Button* button4 = nullptr;
    platform::Button* button5 = nullptr;
    // The lit stars over them.
    platform::Button* button11 = nullptr;
    platform::Button* button22 = nullptr;
    platform::Button* button33 = nullptr;
    platform::Button* button44 = nullptr;
    platform::Button* button55 = nullptr;
    platform::Button* close = nullptr;
    platform::Button* market = nullptr;
};

template <class T>
void StarRow::describe(platform::ScriptClass<T>& c, const std::array<const char*, 5>& rate_ops) {
    c.field("button1", &StarRow::button1);
    c.field("button2", &StarRow::button2);
    c.field("button3", &StarRow::button3);
    c.field("button4", &StarRow::button4);
    c.field("button5", &StarRow::button5);
    c.field("button11", &StarRow::button11);
    c.field("button22", &StarRow::button22);
    c.field("button33", &StarRow::button33);
    c.field("button44", &StarRow::button44);
    c.field("button55", &StarRow::button55);
    c.field("close", &StarRow::close);
    c.field("market", &StarRow::market);
    c.op(rate_ops[0], &StarRow::rate_to<1>);
    c.op(rate_ops[1], &StarRow::rate_to<2>);
    c.op(rate_ops[2], &StarRow::rate_to<3>);
    c.op(rate_ops[3], &StarRow::rate_to<4>);
    c.op(rate_ops[4], &StarRow::rate_to<5>);
}

}  // namespace app
