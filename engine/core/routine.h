// Routine: a timed routine written as a C++20 coroutine, and the waits it can co_await.
//
//   Routine Home::Blink() {
//       while (true) { co_await waitSeconds(7); ... }
//   }
//
// A routine is started by Behaviour::startRoutine and runs its first step at once.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace glim {

struct RoutineWait {
    enum Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child } kind = NextFrame;
    float seconds = 0;
    std::function<bool()> condition;
    std::uint64_t child = 0;  ///< scheduler id of a nested routine
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine frame over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    /// co_await of another routine: it is started now and the caller resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

/// Suspends with `w` as the wait; the scheduler reads it from the promise.
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        h.promise().wait = std::move(w);
        return true;
    }
    void await_resume() const noexcept {}
};

/// Game-time seconds (scaled); 0 waits to the next frame.
inline WaitAwaiter waitSeconds(float s) { return {{RoutineWait::GameSeconds, s}}; }
/// Real seconds, whatever the time scale.
inline WaitAwaiter waitRealSeconds(float s) { return {{RoutineWait::RealSeconds, s}}; }
inline WaitAwaiter waitEndOfFrame() { return {{RoutineWait::EndOfFrame}}; }
inline WaitAwaiter waitNextFrame() { return {{RoutineWait::NextFrame}}; }
/// Checked once a frame, at the routine step, from the next frame on.
/// With g++ 12, name a lambda that captures by value before the co_await
/// (`auto ready = [s] { ... }; co_await waitUntil(ready);`): written inside the co_await
/// expression its captures are destroyed twice (GCC PR 100611).
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    RoutineWait w{RoutineWait::Until};
    w.condition = std::move(condition);
    return {std::move(w)};
}

/// Starts a nested routine on the scheduler owned by the awaiting routine's behaviour.
std::uint64_t startChildRoutine(Routine::Handle parent, Routine child);

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Routine::Handle h) {
        RoutineWait w{RoutineWait::Child};
        w.child = startChildRoutine(h, std::move(child));
        if (w.child == 0) return false;  // it ended within its first step
        h.promise().wait = std::move(w);
        return true;
    }
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

}  // namespace glim
