#pragma once
// The shared state behind a Tween handle, and the sequence. Internal to platform/tween.
//
// A tween's clock runs from 0: first its delay, then `loops` loops of `duration` each. Seek(t) puts the tween
// at time t, starting it when t first passes the delay; the runner moves a free tween's clock on by each
// frame's dt, and a sequence seeks the tweens in it from its own timeline (forward or, in a yoyo loop,
// backward).
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bh::detail {

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0.f;  ///< [seconds] of one loop
    float delay = 0.f;     ///< [seconds]
    int loops = 1;         ///< -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    Ref<Object> target;
    Ref<Object> targetOwner;  // the GameObject of a component target
    bool hasTarget = false;

    // State.
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;

    /// The object whose death kills the tween. A component's object is watched too.
    void SetTarget(Object* object);
    /// No target, or one that exists and is not being destroyed (nor is its object, for a component).
    bool TargetAlive() const;
    bool Active() const { return !killed && !complete && TargetAlive(); }
    bool Endless() const { return loops < 0 && duration > 0.f; }
    /// [seconds] delay plus every loop; only for a tween that is not endless.
    double Span() const;

    /// A free tween's frame: its clock moves on by dt.
    void Advance(float dt);
    /// Puts the tween at time `t` of its clock (clamped to its span).
    void Seek(double t);
    /// Stops it; with `completeIt`, at its end value first, running OnComplete.
    void Kill(bool completeIt);

    /// Kills every tween of `object` at or below this one; returns how many.
    virtual int KillTarget(const Object& object, bool completeIt);
    /// The tween is done with for good: drops its callbacks (and whatever they hold, such as its own handle).
    virtual void Release();

protected:
    /// The tween starts: read the start values.
    virtual void Begin() {}
    /// Sets the value for eased progress `e` (0: start value, 1: end value, maybe beyond for the Back eases).
    virtual void Render(float e) = 0;
    /// A Restart loop jumps back to the start (`forward`), or a backward seek jumps back to the end of the
    /// loop before. Values need nothing (Render sets them whole); a sequence moves its playhead.
    virtual void Jumped(bool /*forward*/) {}
    virtual void Killed() {}

private:
    int LoopCount() const { return (duration > 0.f && loops > 1) ? loops : 1; }
    /// Puts the tween at progress `p` of loop `loop`, finishing the loop it leaves.
    void GoTo(long long loop, float p);
    void RenderLoop(long long loop, float p);

    double elapsed_ = 0.0;  // a free tween's clock
    long long renderedLoop_ = 0;
    bool rendered_ = false;
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Item {
        float at = 0.f;  ///< [seconds] on the timeline
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        double local = -1.0;  ///< where the tween was last put on its own clock; -1: not yet
    };

    /// Refused (with a log line) once the sequence has started or sits inside another.
    bool CanChange() const;
    void AddTween(float at, const std::shared_ptr<TweenCore>& tween);
    void AddCallback(float at, std::function<void()> action);
    void AddInterval(float seconds);
    float lastStart = 0.f;  ///< where Join puts the next tween

    int KillTarget(const Object& object, bool completeIt) override;
    void Release() override;

private:
    void Render(float e) override;
    void Jumped(bool forward) override;
    void Killed() override;
    /// Moves the playhead to `to` seconds of the timeline, seeking the tweens on the way and, with
    /// `runCallbacks`, running the callbacks it passes.
    void MovePlayhead(float to, bool runCallbacks);
    void Place(Item item);

    std::vector<Item> items_;  // by time, then by when they were added
    float playhead_ = -1.f;    // -1 before the first frame, so callbacks at 0 run
};

/// Hands a new tween to the current engine's runner (made without an engine, it is dead at once).
Tween Launch(std::shared_ptr<TweenCore> tween);

}  // namespace bh::detail
