// Routines: waits in game time, condition waits, ownership and failures.

#include <gtest/gtest.h>

#include <stdexcept>

#include "TestScene.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Routine.h"

using engine_test::take_trace;

namespace {

// Follows coroutines from start to their end, whether they finish, throw or are cut off with their
// owner. A counting guard held inside a routine rises when its body begins and falls when its
// locals are destroyed, so a zero count shows that nothing is still held. The probe script
// collects the steps reached, and the fixture advances game time in frames of 1/60 s. Tests read
// both after starting routines and running frames, hiding objects or changing scene.
struct Guard {
    int* live;
    explicit Guard(int* l) : live(l) { ++*live; }
    ~Guard() { --*live; }
};

struct Probe : platform::Script {
    std::vector<std::string> steps;
    bool flag = false;
    int live_guards = 0;

    platform::Routine sleeper(double seconds) {
        Guard g(&live_guards);
        steps.push_back("begin");
        co_await platform::wait_seconds{seconds};
        steps.push_back("woke at " + std::to_string(platform::time::now()));
    }
    platform::Routine waiter() {
        Guard g(&live_guards);
        // The lambda reads the flag through this at each test, so a change made after the wait
        // began is noticed.
        co_await platform::wait_until{[this] { return flag; }};
        steps.push_back("flag seen");
    }
    platform::Routine thrower() {
        // Waiting first makes the exception arise while a frame runs and not inside the call that
        // starts the routine.
        co_await platform::wait_seconds{0.1};
        throw std::runtime_error("broken step");
    }
};

// The scene only needs the class name, so no fields or operations are registered.
const platform::Registration<Probe> probe_registration("Probe", [](auto&) {});

struct RoutineTest : ::testing::Test {
    engine_test::TestScenes scenes{{{"a.json", R"({"root": {"name": "A", "children": [
        {"name": "Holder", "scripts": [{"class": "Probe"}]}, {"name": "Other", "scripts": [{"class": "Probe"}]}]}})"}},
                                   {"a.json"}};
    std::unique_ptr<engine::Runtime> rt = scenes.runtime();
    platform::Object* holder = nullptr;
    Probe* probe = nullptr;

    void SetUp() override {
        rt->launch();
        // These pointers refer to objects of the loaded scene, so they must not be used once a
        // test has replaced it.
        holder = rt->scene_root()->find_child("Holder");
        probe = holder->script<Probe>();
        // Drops messages from launch so that tests compare only their own.
        take_trace();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->run_frame(1.0 / 60);
    }
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndResumesWhenTheDeadlineIsReached) {
    platform::start_routine(*holder, probe->sleeper(0.05));
    EXPECT_EQ(probe->steps, std::vector<std::string>{"begin"});
    // Two frames make about 0.033 s, still short of the 0.05 s deadline.
    frames(2);
    EXPECT_EQ(probe->steps.size(), 1u);
    frames(1);  // 3/60 s = 0.05 s
    ASSERT_EQ(probe->steps.size(), 2u);
    EXPECT_EQ(probe->steps[1], "woke at " + std::to_string(3.0 / 60));
    EXPECT_EQ(probe->live_guards, 0);
}

TEST_F(RoutineTest, AnOperationThatReturnsARoutineDoesNotStartIt) {
    {
        platform::Routine r = probe->sleeper(1);
        // Calling the coroutine only creates it; even the guard on its first line has not been
        // built, so dropping it unstarted leaves the count at 0.
        EXPECT_TRUE(probe->steps.empty());
    }
    EXPECT_EQ(probe->live_guards, 0);
}

TEST_F(RoutineTest, ConditionIsTestedFromTheFrameAfterTheWaitBegan) {
    // Set before the start, so only the rule about the first test can hold the routine back.
    probe->flag = true;
    platform::start_routine(*holder, probe->waiter());
    EXPECT_TRUE(probe->steps.empty()) << "a condition wait never passes at once";
    frames(1);
    EXPECT_EQ(probe->steps, std::vector<std::string>{"flag seen"});
}

TEST_F(RoutineTest, HidingTheOwnerEndsItsRoutinesAndReleasesWhatTheyHold) {
    platform::start_routine(*holder, probe->sleeper(1));
    platform::start_routine(*holder, probe->waiter());
    EXPECT_EQ(probe->live_guards, 2);
    holder->set_active(false);
    EXPECT_EQ(probe->live_guards, 0);
    probe->flag = true;
    holder->set_active(true);
    // 120 frames make 2 s, past the 1 s wait, and the flag is true as well. Either routine would
    // have added a step had it survived the hiding.
    frames(120);
    EXPECT_EQ(probe->steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, HidingAParentEndsTheRoutinesOfObjectsBelowIt) {
    platform::start_routine(*holder, probe->sleeper(1));
    rt->scene_root()->set_active(false);
    EXPECT_EQ(probe->live_guards, 0);
}

TEST_F(RoutineTest, LoadingAnotherSceneEndsTheRoutinesOfTheOldOne) {
    // Kept in the test and not in the probe, because the probe goes away with its scene and the
    // count is read afterwards.
    int live = 0;
    {
        struct Local {
            static platform::Routine hold(int* l) {
                Guard g(l);
                co_await platform::wait_seconds{100};
            }
        };
        platform::start_routine(*holder, Local::hold(&live));
    }
    EXPECT_EQ(live, 1);
    rt->request_scene(0);
    frames(1);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutineAndIsLoggedAsAnError) {
    auto* other = rt->scene_root()->find_child("Other")->script<Probe>();
    platform::start_routine(*holder, probe->thrower());
    platform::start_routine(*holder, probe->sleeper(0.5));
    platform::start_routine(*other->object(), other->sleeper(0.5));
    // 60 frames make 1 s, enough for the throw at 0.1 s and both wakes at 0.5 s. One sleeper
    // shares the thrower's owner and the other does not, and each must reach its second step.
    frames(60);
    const auto trace = take_trace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "error: broken step"), trace.end());
    EXPECT_EQ(probe->steps.size(), 2u);
    EXPECT_EQ(other->steps.size(), 2u);
}

TEST_F(RoutineTest, AnInactiveOwnerCannotStartRoutines) {
    holder->set_active(false);
    // The routine object is created for the call, but its body never begins, so no guard is
    // counted.
    platform::start_routine(*holder, probe->sleeper(0.1));
    EXPECT_EQ(probe->live_guards, 0);
    EXPECT_EQ(take_trace(), std::vector<std::string>{"error: Routine cannot be started: /A/Holder is not active"});
}

TEST_F(RoutineTest, SleepersAreNotTestedEveryFrame) {
    platform::start_routine(*holder, probe->sleeper(10));
    EXPECT_FALSE(rt->has_condition_waits());
    ASSERT_TRUE(rt->next_deadline());
    // No frame has run yet, so game time is 0 and the deadline is 0 + 10 s.
    EXPECT_DOUBLE_EQ(*rt->next_deadline(), 10.0);
}

}  // namespace
