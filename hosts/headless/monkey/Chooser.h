#pragma once

// The monkey's player: from a seed, the world a session starts in (frame rate, platform,
// language, the ad network's fill, readiness, delays and consent answers, what its user does
// with ads) and then, one step at a time, something a restless player could do with what is on
// screen: tap a button a finger can reach, press the back key, drag what scrolls, touch the screen,
// act on a shown ad or consent form, move the keyboard's focus and use a control with it, change
// the language, turn the phone or resize the window, change the text size, or just wait, shortly
// or long. The ad network's life changes now and then too.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hosts/headless/monkey/Random.h"
#include "hosts/headless/monkey/Run.h"
#include "hosts/headless/monkey/Step.h"

namespace hosts::headless::monkey {

class Chooser {
public:
    // `screenshot_file`: where screenshot steps draw to; "" for none. `every_settle`: a screenshot
    // after every step that settled, rather than now and then.
    Chooser(std::uint64_t seed, std::string screenshot_file, bool every_settle = false);

    // The world before the app's first frame, one setting a step.
    std::vector<Step> setup();
    // The next step, legal in the run's present state.
    Step next(const Run& run);
    // After a step has settled: which screen is in view, and so where the last tap led.
    void note(const Run& run);

private:
    Step press(const Run& run);
    Step drag(const Run& run);
    Step on_ad(const Run& run);
    Step keys();
    Step ad_world();
    // The screen's shape (a phone, a tablet, a window of any size), its insets, or the text size.
    Step screen();
    std::string wait();
    Step with_wait(std::string kind, std::vector<std::string> lines);

    Random random_;
    std::string screenshot_file_;
    bool every_settle_ = false;
    bool settled_ = false;               // the last step settled and no screenshot has been taken since
    std::map<std::string, int> visits_;  // settles on each screen
    // The screen each button was last seen to lead to, by path and by name.
    std::map<std::string, std::string> leads_to_;
    std::string pressed_;  // the button of the last step, if it was a tap
};

}  // namespace hosts::headless::monkey
