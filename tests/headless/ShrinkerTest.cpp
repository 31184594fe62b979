/*
 * Runs the Shrinker against a simulated world in place of the app. The Shrinker calls the supplied
 * replay function on candidate lists of steps, and the Replay it returns holds the steps that ran
 * and the violation they led to. The tests check the shortened list, the invariant the failure
 * must match and the limit on replays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/monkey/Random.h"
#include "hosts/headless/monkey/Shrinker.h"

using hosts::headless::monkey::Random;
using hosts::headless::monkey::Replay;
using hosts::headless::monkey::Shrinker;
using hosts::headless::monkey::Step;

namespace {

Step press(const std::string& button) { return Step{"press", {"press " + button, "advance 2"}}; }

// A small world: B is shown only once A was tapped, until X hides it again; tapping C after B
// breaks the "panels" invariant. A tap that cannot be made is left out, as in a replay of the app.
Replay replay(const std::vector<Step>& steps) {
    Replay r;
    bool b_shown = false, b_tapped = false;
    for (const auto& step : steps) {
        const std::string& input = step.lines.front();
        if (input == "press B" && !b_shown) continue;
        r.ran.push_back(step);
        if (input == "press A") b_shown = true;
        // X also forgets the tap on B, so A, B, X, C breaks nothing.
        if (input == "press X") b_shown = b_tapped = false;
        if (input == "press B") b_tapped = true;
        if (input == "press C" && b_tapped) {
            r.violation = hosts::headless::Violation{"panels", "C after B"};
            break;
        }
    }
    return r;
}

}  // namespace

TEST(Shrinker, KeepsOnlyTheStepsTheFailureNeeds) {
    Random random(11);
    std::vector<Step> steps;
    const std::vector<std::string> noise = {"A", "X", "D", "E", "B"};
    for (int i = 0; i < 300; ++i)
        steps.push_back(random.chance(0.3) ? Step{"wait", {"advance 40"}} : press(random.pick(noise)));
    // The noise has no C, so it cannot fail by itself, and it may end with B hidden. This tail of
    // A, B, D, C makes the failure certain whatever the noise did; D is the step in it that is not
    // needed.
    steps.push_back(press("A"));
    steps.push_back(press("B"));
    steps.push_back(press("D"));
    steps.push_back(press("C"));
    ASSERT_TRUE(replay(steps).violation);

    int replays = 0;
    // The callback counts its own calls, so the Shrinker's count can be checked against the
    // replays really made.
    Shrinker shrinker([&](const std::vector<Step>& s) { return ++replays, replay(s); }, "panels", 2000,
                      std::chrono::seconds(60));
    const Replay shortest = shrinker.shrink(steps);
    ASSERT_TRUE(shortest.violation);
    std::vector<std::string> inputs;
    for (const auto& s : shortest.ran) inputs.push_back(s.lines.front());
    EXPECT_EQ(inputs, (std::vector<std::string>{"press A", "press B", "press C"}));
    EXPECT_EQ(shrinker.replays(), replays);
    // What comes out is a list the replay confirms.
    EXPECT_TRUE(replay(shortest.ran).violation);
}

TEST(Shrinker, GivesUpOnAFailureOfAnotherInvariantOrNone) {
    const std::vector<Step> steps = {press("A"), press("B"), press("C")};
    // The replay breaks "panels", but this Shrinker is after "screen", so the failure does not
    // count.
    Shrinker other([](const std::vector<Step>& s) { return replay(s); }, "screen", 100, std::chrono::seconds(60));
    EXPECT_FALSE(other.shrink(steps).violation);
    Shrinker none([](const std::vector<Step>& s) { return replay(s); }, "panels", 100, std::chrono::seconds(60));
    // C comes before any tap on B, and B is left out because no A showed it, so nothing breaks.
    EXPECT_FALSE(none.shrink({press("C"), press("B")}).violation);
}

TEST(Shrinker, StopsAtItsBudget) {
    std::vector<Step> steps;
    for (int i = 0; i < 50; ++i) steps.push_back(press(i % 2 ? "D" : "E"));
    steps.push_back(press("A"));
    steps.push_back(press("B"));
    steps.push_back(press("C"));
    // Of the 53 steps 50 are noise. Five replays need not reach the shortest list; some shortening
    // with the failure kept is enough.
    Shrinker shrinker([](const std::vector<Step>& s) { return replay(s); }, "panels", 5, std::chrono::seconds(60));
    const Replay shortest = shrinker.shrink(steps);
    EXPECT_EQ(shrinker.replays(), 5);
    ASSERT_TRUE(shortest.violation);
    EXPECT_LT(shortest.ran.size(), steps.size());
}
