// What a file request's result waits for before its hand-over: a hold until released, a
// duration on the outside world's clock, and the trace lines of both ends.

#include <gtest/gtest.h>

#include <mutex>

#include "engine/Trace.h"
#include "services/files/RequestPool.h"

using platform::FileRequestState;
using services::files::FetchResult;
using services::files::RequestGate;
using services::files::RequestPool;

namespace {

// Runs the pool with a fake transfer and a queue that stands for the main thread. A result goes
// from the transfer to the gate, from there as a closure into `posted`, and reaches the request's
// state only when drain() runs it, so a test decides when it lands.
class RequestGateTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Trace::instance().clear(); }

    // A request whose transfer has ended: its result now waits in the gate, or in the queue.
    std::shared_ptr<FileRequestState> send(const std::string& location) {
        auto state = std::make_shared<FileRequestState>();
        state->location = location;
        pool.start(state);
        // Waiting for the transfer to end makes requests reach the gate in the order a test sends
        // them, and no test has to sleep.
        EXPECT_TRUE(pool.wait_idle(10.0));
        return state;
    }
    // The main thread's turn: what was handed over lands.
    void drain() {
        std::vector<std::function<void()>> batch;
        {
            // Only the swap is locked. Work run under the lock would deadlock if it posted more;
            // what it posts waits for the next drain.
            std::lock_guard lock(mutex);
            batch.swap(posted);
        }
        for (auto& work : batch) work();
    }
    // Whether `state` is done after a frame at `game_time`.
    bool done_at(const std::shared_ptr<FileRequestState>& state, double game_time) {
        gate.advance_to(game_time);
        drain();
        return state->done;
    }
    const std::vector<std::string>& trace() const { return engine::Trace::instance().lines(); }

    // Declared before `pool`, as `posted` is, so that both outlive it: members are destroyed in
    // reverse order and the pool's callback uses them.
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    RequestPool pool{engine::Trace::instance(),
                     [this](std::function<void()> work) {
                         std::lock_guard lock(mutex);
                         posted.push_back(std::move(work));
                     },
                     2,
                     [](const std::string& location, const std::function<bool()>&) {
                         FetchResult r;
                         if (location == "/missing") {
                             r.network_error = true;
                             r.error = "Cannot read \"/missing\"";
                         } else {
                             // The content is the location itself, so "/a" arrives as 2 bytes;
                             // that is the 2 in lines such as "request done: /a 2".
                             r.bytes.append(location.data(), location.size());
                         }
                         return r;
                     }};
    RequestGate& gate = pool.gate();
};

TEST_F(RequestGateTest, WithNothingSetAResultIsHandedOverWhenItsTransferEnds) {
    auto a = send("/a");
    drain();
    EXPECT_TRUE(a->done);
    EXPECT_EQ(std::string(a->bytes.begin(), a->bytes.end()), "/a");
    EXPECT_TRUE(trace().empty());  // the trace is the hosts' choice
}

// Headless: whatever the speed of the transfers, their results come at the start of the next
// frame, in the order the requests were sent, after what that frame posted before (ad reports).
TEST_F(RequestGateTest, HandedOverAtFramesResultsComeAtTheFrameInTheOrderSent) {
    gate.set_trace(true);
    gate.hand_over_at_frames(true);
    auto b = send("/b");
    auto a = send("/a");
    drain();
    EXPECT_FALSE(a->done);
    EXPECT_FALSE(b->done);
    posted.push_back([] { engine::Trace::instance().line("ads report"); });
    EXPECT_TRUE(done_at(a, 0));
    EXPECT_TRUE(b->done);
    EXPECT_EQ(trace(), (std::vector<std::string>{"request: /b", "request: /a", "ads report", "request done: /b 2",
                                                 "request done: /a 2"}));
}

TEST_F(RequestGateTest, HeldRequestsWaitUntilReleasedOldestFirst) {
    gate.hold(true);
    auto a = send("/a"), b = send("/b"), c = send("/c");
    gate.advance_to(100);
    drain();
    EXPECT_FALSE(a->done || b->done || c->done);
    EXPECT_EQ(gate.held(), 3u);
    EXPECT_FALSE(gate.release(4));  // more than are held: none is released
    EXPECT_EQ(gate.held(), 3u);
    EXPECT_TRUE(gate.release(1));
    drain();
    EXPECT_TRUE(a->done);
    EXPECT_FALSE(b->done || c->done);
    // No longer held from now on; those held stay held.
    gate.hold(false);
    auto d = send("/d");
    drain();
    EXPECT_TRUE(d->done);
    EXPECT_FALSE(b->done || c->done);
    EXPECT_TRUE(gate.release(std::nullopt));
    EXPECT_EQ(gate.held(), 0u);
    drain();
    EXPECT_TRUE(b->done && c->done);
}

TEST_F(RequestGateTest, AResultReleasedAfterItsRequestWasReleasedReachesNobody) {
    gate.set_trace(true);
    gate.hold(true);
    auto a = send("/a");
    // Set while the result waits in the gate. Releasing it then changes neither `done` nor
    // `bytes`, and no "request done" line is written.
    a->abandoned = true;  // its routine ended
    EXPECT_TRUE(gate.release(std::nullopt));
    drain();
    EXPECT_FALSE(a->done);
    EXPECT_TRUE(a->bytes.empty());
    EXPECT_EQ(trace(), std::vector<std::string>{"request: /a"});
}

TEST_F(RequestGateTest, ADurationCountsOnTheOutsideClockTimeInTheBackgroundIncluded) {
    gate.advance_to(10);
    gate.set_latency(2);
    auto a = send("/a");
    EXPECT_FALSE(done_at(a, 10));
    ASSERT_TRUE(gate.next_in_background());
    // The time still to go, not the due time: sent at 10 with a latency of 2, the request is due
    // at 12.
    EXPECT_DOUBLE_EQ(*gate.next_in_background(), 2.0);
    EXPECT_FALSE(done_at(a, 11.9));
    EXPECT_TRUE(done_at(a, 12));
    EXPECT_EQ(gate.next_in_background(), std::nullopt);
    // Sent at 12 of game time, 1.5 s in the background: due at 12.5 of game time.
    auto b = send("/b");
    gate.spend_in_background(1.5);
    drain();
    EXPECT_FALSE(b->done);
    EXPECT_FALSE(done_at(b, 12.4));
    EXPECT_TRUE(done_at(b, 12.5));
    // Due within the time away: handed over meanwhile, in the order of their times.
    gate.set_latency(3);
    // The outside clock stands at 14 here, 12.5 of game time plus 1.5 in the background. A latency
    // applies to requests sent after it is set, so /c is due at 17 and /d, sent later, at 15. Five
    // seconds away reach 19, so both land and /d comes first.
    auto c = send("/c");
    gate.set_latency(1);
    auto d = send("/d");
    gate.set_trace(true);
    gate.spend_in_background(5);
    drain();
    EXPECT_TRUE(c->done && d->done);
    EXPECT_EQ(trace(), (std::vector<std::string>{"request done: /d 2", "request done: /c 2"}));
}

TEST_F(RequestGateTest, HeldAndWithADurationTheLaterOfTheTwoHandsOver) {
    gate.hold(true);
    gate.set_latency(1);
    auto a = send("/a");
    // The release comes at 0 but the latency runs until 1, so the result still waits.
    EXPECT_TRUE(gate.release(std::nullopt));
    EXPECT_FALSE(done_at(a, 0.5));
    EXPECT_TRUE(done_at(a, 1));
}

TEST_F(RequestGateTest, TheTraceHasTheSendingAndTheHandOverOfEachRequest) {
    gate.set_trace(true);
    auto a = send("/a");
    auto missing = send("/missing");
    drain();
    // Both transfers ended before drain(), yet the done and failed lines come after both sendings:
    // they are written when the result lands, not when the transfer ends.
    EXPECT_EQ(trace(), (std::vector<std::string>{"request: /a", "request: /missing", "request done: /a 2",
                                                 "request failed: /missing"}));
    EXPECT_TRUE(missing->network_error);
}

// control() answers "" when it obeys, else the whole message. A bare release with nothing held is
// accepted, while a number above the count held is refused.
TEST_F(RequestGateTest, ControlsSayWhatTheyExpected) {
    struct Case {
        std::vector<std::string> args;
        std::string answer;
    } cases[] = {
        {{"hold"}, ""},
        {{"hold", "off"}, ""},
        {{"hold", "on"}, ""},
        {{"hold", "maybe"}, "requests hold: expected on or off, got \"maybe\""},
        {{"release"}, ""},
        {{"release", "1"}, "requests release 1: only 0 requests are held"},
        {{"release", "0"}, "requests release: N must be an integer from 1 to 2147483647, got \"0\""},
        {{"release", "+1"}, "requests release: N must be an integer from 1 to 2147483647, got \"+1\""},
        {{"release", "1.5"}, "requests release: N must be an integer from 1 to 2147483647, got \"1.5\""},
        {{"latency", "0.25"}, ""},
        {{"latency", "86400"}, ""},
        {{"latency", "86401"}, "requests latency: SECONDS must be a decimal number from 0 to 86400, got \"86401\""},
        {{"latency", "nan"}, "requests latency: SECONDS must be a decimal number from 0 to 86400, got \"nan\""},
        {{"latency", "0x10"}, "requests latency: SECONDS must be a decimal number from 0 to 86400, got \"0x10\""},
        {{"latency"},
         "requests: expected \"requests hold [on|off]\", \"requests release [N]\" or \"requests latency SECONDS\""},
        {{}, "requests: expected \"requests hold [on|off]\", \"requests release [N]\" or \"requests latency SECONDS\""},
    };
    for (const auto& c : cases) EXPECT_EQ(gate.control(c.args), c.answer) << testing::PrintToString(c.args);
    // The cases ran on this same gate and left a latency of 86400 s, which would keep the result
    // back after its release.
    gate.control({"latency", "0"});
    gate.control({"hold"});
    send("/a");
    EXPECT_EQ(gate.control({"release", "2"}), "requests release 2: only 1 request is held");
    // Works because the refused release of 2 left the one request held.
    EXPECT_EQ(gate.control({"release", "1"}), "");
    drain();
}

}  // namespace
