#pragma once

// What the four install-progress scripts share: the timed progress run, its percent text and
// the localized install label.

#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace app {

namespace install {

// "{0:0}%" of `percent`: rounded to the nearest whole number, halves away from zero, no
// grouping, then a percent sign.
std::string percent_text(float percent);

// The Install button's caption for the system language: Russian, Spanish, Portuguese and Arabic
// are tested in that order, anything else gives "Install".
std::string install_label();

// One progress run: the value starts at 0.01 and grows by 0.01 in 32-bit arithmetic while it
// stays below 1, which makes exactly 100 steps (the last at 0.9999993). Each step waits 0.05 s,
// then sets the bar's fill and, when there is a percent label, its text. `end` runs right
// after the last step.
platform::Routine progress_run(platform::Image* bar, platform::Label* percent, std::function<void()> end);

}  // namespace install

}  // namespace app
