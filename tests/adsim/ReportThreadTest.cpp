/*
 * Checks a scheduler whose events carry a due time and run on a thread of their own when the test
 * calls run_until. The results are read as soon as run_until returns, so the tests rely on it not
 * returning before the due events have run. Log gathers what ran, in order.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/adsim/ReportThread.h"

namespace {

// The lock covers only add, which runs on the event thread; the test body reads items without it,
// between calls of run_until.
struct Log {
    std::mutex mutex;
    std::vector<std::string> items;
    void add(std::string s) {
        std::lock_guard lock(mutex);
        items.push_back(std::move(s));
    }
};

TEST(ReportThread, RunsWhatIsDueInTimeThenSchedulingOrderAndKeepsTheRest) {
    services::adsim::ReportThread thread;
    Log log;
    thread.schedule(2.0, [&] { log.add("b@2"); });
    thread.schedule(1.0, [&] { log.add("a@1"); });
    // Same time as b@2 but scheduled later, so it must run after it.
    thread.schedule(2.0, [&] { log.add("c@2"); });
    thread.schedule(3.0, [&] { log.add("d@3"); });

    thread.run_until(0.5);
    EXPECT_TRUE(log.items.empty());
    thread.run_until(2.0);
    EXPECT_EQ(log.items, (std::vector<std::string>{"a@1", "b@2", "c@2"}));
    EXPECT_EQ(thread.pending(), 1u);
    thread.run_until(3.0);
    EXPECT_EQ(log.items.back(), "d@3");
    EXPECT_EQ(thread.pending(), 0u);
}

TEST(ReportThread, EventsScheduledByEventsRunInTheSameCallWhenDue) {
    services::adsim::ReportThread thread;
    Log log;
    thread.schedule(1.0, [&] {
        log.add("first");
        thread.schedule(1.5, [&] { log.add("chained, due"); });
        thread.schedule(9.0, [&] { log.add("chained, later"); });
    });
    thread.run_until(2.0);
    EXPECT_EQ(log.items, (std::vector<std::string>{"first", "chained, due"}));
    EXPECT_EQ(thread.pending(), 1u);
}

TEST(ReportThread, EventsRunOnTheThreadOfItsOwn) {
    services::adsim::ReportThread thread;
    std::thread::id ran_on;
    thread.schedule(0.0, [&] { ran_on = std::this_thread::get_id(); });
    thread.run_until(0.0);
    // A default id stands for no thread, so this fails if the event never ran.
    EXPECT_NE(ran_on, std::thread::id());
    EXPECT_NE(ran_on, std::this_thread::get_id());
}

TEST(ReportThread, EventsThatWaitForTheAppArePostponedAndTheOthersKeepTheirTime) {
    services::adsim::ReportThread thread;
    Log log;
    thread.schedule(1.0, [&] { log.add("load@1"); });
    auto close = [&] { log.add("close@2, waits"); };
    thread.schedule(2.0, close, true);
    thread.schedule(3.0, [&] { log.add("load@3"); });
    EXPECT_EQ(thread.next_due(true), 1.0);
    // Moves only the waiting event, from 2.0 to 7.0, so load@3 now overtakes it.
    thread.postpone_waiting(5.0);
    EXPECT_EQ(thread.next_due(), 1.0);
    thread.run_until(6.0);
    EXPECT_EQ(log.items, (std::vector<std::string>{"load@1", "load@3"}));
    EXPECT_EQ(thread.next_due(), 7.0);
    EXPECT_EQ(thread.next_due(true), std::nullopt);
    thread.run_until(7.0);
    EXPECT_EQ(log.items.back(), "close@2, waits");
}

}  // namespace
