/*
 * Keeps the coroutine frames and named delayed calls of components and moves them forward in Step.
 * Start registers a routine and runs it to its first suspension; later Steps test the wait stored
 * in its promise with Due and hand it to Resume. Ending or cancelling something leaves its record
 * in the vector, marked, until Compact erases it, so Step can walk both vectors by index while the
 * code it calls adds or stops entries. Waits and calls carry a frame number and are not due until
 * the frame count has passed it.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"

namespace bh {
namespace {
// Frame stepping adds fixed deltas; a wait that is due within this margin is due.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("a routine threw; routines must not throw");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test a self-move would destroy the frame it is meant to keep. Clearing the
    // source leaves one owner per frame, so it is destroyed once.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
    Component* owner = parent.promise().owner;
    // Returning false from await_suspend resumes the parent at once, so without an owner the child
    // is never started.
    if (!owner) return false;
    RoutineHandle h = owner->StartRoutine(std::move(child));
    if (!h.running()) return false;  // the child ended at once: carry on without a frame's pause
    // The parent sits before its child in routines_, so when Step finishes the child, the parent
    // has already been checked and goes on in the next Step.
    parent.promise().wait = WaitSpec{WaitSpec::Kind::Routine, 0.0, Time::frameCount(), {}, h.state()};
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    // A coroutine handle does not free its frame by itself; destroy() also runs the destructors of
    // locals in a suspended routine.
    for (auto& s : routines_)
        if (s->handle) {
            s->handle.destroy();
            s->handle = nullptr;
        }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    // Set before the first Resume, because a child awaited in that first stretch is started
    // through this pointer.
    state->handle.promise().owner = &owner;
    // Registered before it runs, so a StopAll made by the routine itself finds it. The local
    // shared_ptr keeps the state alive even if the vector reallocates.
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
    s.finished = true;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.running = true;
    s.handle.resume();
    s.running = false;
    // A stop asked for while the routine ran takes effect here, once it has suspended and its
    // frame may be destroyed.
    if (s.handle.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.state().lock();
    if (!s || s->finished) return;
    // A frame must not be destroyed while it executes, so a running routine is only flagged and
    // Resume finishes it.
    if (s->running)
        s->stopRequested = true;
    else
        Finish(*s);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->owner != &owner || s->finished) continue;
        if (s->running)
            s->stopRequested = true;
        else
            Finish(*s);
    }
}

// Names need not be unique: a second call with the same name adds a second record. With the clock
// at 10, delay 2 and repeat 0.5, the call falls due at 12, then 12.5, then 13. A repeat of zero or
// less means once.
void RoutineScheduler::Invoke(Component& owner, std::string name, float delay, float repeat,
                              std::function<void()> action) {
    Invocation inv;
    inv.owner = &owner;
    inv.name = std::move(name);
    inv.due = Time::time() + static_cast<double>(delay);
    inv.repeat = repeat > 0.f ? static_cast<double>(repeat) : 0.0;
    inv.frame = Time::frameCount();
    inv.action = std::move(action);
    invokes_.push_back(std::move(inv));
}

// Marks every matching record, duplicates included; they stay in the vector until the next
// Compact.
void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& inv : invokes_)
        if (inv.owner == &owner && inv.name == name) inv.cancelled = true;
}

void RoutineScheduler::CancelAllInvokes(const Component& owner) {
    for (auto& inv : invokes_)
        if (inv.owner == &owner) inv.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.owner == &owner && inv.name == name;
    });
}

bool RoutineScheduler::IsInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invocation& inv) { return !inv.cancelled && inv.owner == &owner; });
}

void RoutineScheduler::ForgetOwner(const Component& owner) {
    StopAll(owner);
    CancelAllInvokes(owner);
    // Records of a dead owner must not keep its address around for a later object to match.
    for (auto& s : routines_)
        if (s->owner == &owner) s->owner = nullptr;
    for (auto& inv : invokes_)
        if (inv.owner == &owner) inv.owner = nullptr;
    // Step loops up to counts taken beforehand, so erasing during it would shift entries under its
    // index. In that case Step compacts at its end.
    if (stepping_ == 0) Compact();
}

bool RoutineScheduler::Due(const WaitSpec& w) {
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case WaitSpec::Kind::Start:
        case WaitSpec::Kind::NextFrame:
            return true;
        case WaitSpec::Kind::GameSeconds:
            return Time::time() + kTimeEpsilon >= w.until;
        case WaitSpec::Kind::RealSeconds:
            return Time::unscaledTime() + kTimeEpsilon >= w.until;
        case WaitSpec::Kind::Until:
            return !w.condition || w.condition();
        case WaitSpec::Kind::Routine: {
            // An expired state counts as finished, so a waiter is not left hanging when the other
            // routine's record is gone.
            auto other = w.other.lock();
            return !other || other->finished;
        }
    }
    return true;
}

void RoutineScheduler::Step() {
    ++stepping_;
    // Routines started during this loop lie beyond n and have already run to their first wait, so
    // they are first checked in the next Step.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];  // the vector may grow while this one runs
        if (s->finished || !s->handle) continue;
        if (Due(s->handle.promise().wait)) Resume(*s);
    }
    const std::size_t m = invokes_.size();
    for (std::size_t i = 0; i < m; ++i) {
        Invocation& inv = invokes_[i];
        // The frame test holds back even a zero delay: a call made during this frame's Update or
        // routines runs in the next frame at the earliest.
        if (inv.cancelled || Time::frameCount() <= inv.frame || Time::time() + kTimeEpsilon < inv.due)
            continue;
        std::function<void()> action = inv.action;  // the call may add invocations and move the vector
        // Updated before the action runs, since inv may dangle afterwards. The next time counts
        // from the old due time, not from now, so late frames cause no drift: a call due at 12
        // with repeat 0.5 that runs at 14 is next due at 12.5 and catches up by one call per Step.
        if (inv.repeat > 0.0)
            inv.due += inv.repeat;
        else
            inv.cancelled = true;
        if (action) action();
    }
    --stepping_;
    Compact();
}

void RoutineScheduler::Compact() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->finished; }),
                    routines_.end());
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& inv) { return inv.cancelled; }),
        invokes_.end());
}

// Finished records may still await Compact, so the vector's size could be too high.
std::size_t RoutineScheduler::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const std::shared_ptr<RoutineState>& s) { return !s->finished; }));
}
std::size_t RoutineScheduler::InvokeCount() const {
    return static_cast<std::size_t>(std::count_if(invokes_.begin(), invokes_.end(),
                                                  [](const Invocation& inv) { return !inv.cancelled; }));
}

}  // namespace bh
