#pragma once

// Resumable routines: C++20 coroutines created suspended. An operation that returns a Routine
// does not start it; start_routine(owner, routine) runs it at once up to its first wait. The
// routine belongs to its owner: hiding or destroying the owner destroys the coroutine frame
// without resuming it, so RAII releases whatever it holds. An exception that leaves a routine
// ends that routine and is logged at error level.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class Object;

class Routine {
public:
    struct promise_type {
        std::uint64_t id = 0;  // the scheduler's entry, set when started
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    // Hands the coroutine frame over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Starts `routine` on `owner`. An inactive owner cannot run routines: the routine is dropped
// and an error is logged.
void start_routine(Object& owner, Routine routine);

namespace detail {
void suspend_for_seconds(std::coroutine_handle<Routine::promise_type> h, double seconds);
void suspend_until(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> pred);
}  // namespace detail

// Resumes on the first frame whose game time has reached now + seconds.
struct wait_seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspend_for_seconds(h, seconds);
    }
    void await_resume() const noexcept {}
};

// Tests `predicate` once a frame, first on the frame after the wait begins.
struct wait_until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::suspend_until(h, predicate); }
    void await_resume() const noexcept {}
};

}  // namespace platform
