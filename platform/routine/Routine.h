#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the engine once per frame after Update.
//
//   Routine Spawner::Loop() {
//       co_await WaitForSeconds(delay);        // scaled game time: stands still while the time scale is 0
//       co_await WaitForSecondsRealtime(1.f);  // real time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await StartRoutine(Other());        // another routine, to its end
//   }
//
// A routine never resumes in the frame in which it suspended. It captures what it needs by value: a routine
// holds no reference to a caller's local. Only a Routine can await these waits; anything else fails to
// compile.
#include <functional>
#include <memory>

#include "platform/routine/CoroutineCompat.h"
#include "platform/scene/Time.h"

namespace bh {

class Component;
struct RoutineState;

/// What a suspended routine waits for.
struct WaitSpec {
    enum class Kind { Start, NextFrame, GameSeconds, RealSeconds, Until, Routine };
    Kind kind = Kind::Start;
    double until = 0.0;  ///< [seconds] on the game or real clock, for the timed kinds
    long frame = 0;      ///< the frame in which the routine suspended
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitSpec wait;
        Component* owner = nullptr;  ///< set when the routine is started

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    /// Awaiting a routine inside another starts it on the same owner and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_ = nullptr;
};

/// The scheduler's record of one started routine.
struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    bool running = false;        ///< inside resume() right now
    bool stopRequested = false;  ///< stop once it next suspends
    bool finished = false;
};

/// A started routine, as seen from outside: it may already have ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->finished;
    }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

    // Awaiting a handle waits for that routine to end.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitSpec{WaitSpec::Kind::Routine, 0.0, Time::frameCount(), {}, state_};
    }
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

struct Routine::ChildAwaiter {
    explicit ChildAwaiter(Routine r) : child(std::move(r)) {}
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
    Routine child;
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter(std::move(*this)); }

/// Waits `seconds` of scaled game time (zero or less: until the next frame).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait =
            WaitSpec{WaitSpec::Kind::GameSeconds, Time::time() + seconds, Time::frameCount(), {}, {}};
    }
    void await_resume() const noexcept {}
    float seconds;
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait =
            WaitSpec{WaitSpec::Kind::RealSeconds, Time::unscaledTime() + seconds, Time::frameCount(), {}, {}};
    }
    void await_resume() const noexcept {}
    float seconds;
};

/// Waits for the next frame.
struct NextFrame {
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitSpec{WaitSpec::Kind::NextFrame, 0.0, Time::frameCount(), {}, {}};
    }
    void await_resume() const noexcept {}
};

/// Waits until `condition` holds; it is tested once per frame from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitSpec{WaitSpec::Kind::Until, 0.0, Time::frameCount(), std::move(condition), {}};
    }
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

/// Waits while `condition` holds.
inline WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace bh
