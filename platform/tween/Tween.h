#pragma once
// Value tweens: a property of a scene object goes from the value it has when the tween starts to a target
// value over a duration, on scaled game time (standing still while the time scale is 0) unless switched to
// real time.
//
//   Tweens::Move(door.transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(t, 1.2f, 0.1f)).Append(Tweens::Scale(t, 1.f, 0.1f)).AppendCallback(ring);
//
// Rules every tween keeps:
// - It starts when its delay is over: the start value is read then (not when the tween is made), OnStart runs
//   once then, and the first frame already moves it by that frame's time.
// - The last frame sets the end value exactly (bit for bit for a float or a local vector).
// - OnComplete runs once, after the last loop; never for a killed tween unless Kill(true) completes it.
// - A tween dies with its target: once the object it animates is destroyed (or Destroy has been asked for) it
// is
//   dropped without OnComplete. A target whose object is merely inactive keeps being animated.
// - The engine's runner steps every tween in the order they were made, at the frame's Tweens phase; a tween
// made
//   while the runner steps (in another tween's callback) takes its first step in the next frame.
// - A tween put in a sequence is driven by the sequence only; its own real-time setting no longer counts.
// The default ease of a property tween is OutQuad; a sequence plays its timeline linearly.
#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

namespace bh {

class Engine;
class Transform;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

enum class LoopType {
    Restart,  ///< every loop plays from the start value to the end value
    Yoyo,     ///< there, then back, then there again...; each direction is one loop
};

/// A handle to a tween (or a sequence seen as a tween). Copies share the same tween; a default handle is
/// empty and every call on it does nothing. Setters return the handle so they chain.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween SetEase(Ease ease) const;
    /// Seconds to wait before starting. Only before the tween has started.
    Tween SetDelay(float seconds) const;
    /// How many times it plays (-1: forever; 0 is taken as 1).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// true: runs on real (unscaled) time, so it keeps going while the time scale is 0.
    Tween SetUpdate(bool realTime) const;
    Tween OnStart(std::function<void()> action) const;
    Tween OnComplete(std::function<void()> action) const;

    /// Stops the tween where it is; with `complete`, first jumps to the end value and runs OnComplete (an
    /// endless tween ends on its end value).
    void Kill(bool complete = false) const;
    /// Not yet complete, not killed and its target still alive.
    bool IsActive() const;
    /// Played to its end (also after Kill(true)).
    bool IsComplete() const;
    /// [seconds] of one loop.
    float Duration() const;

    bool valid() const { return core_ != nullptr; }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

/// A timeline of tweens, intervals and callbacks, played as one tween. Build it before it starts (the frame
/// after it is made, or after its delay); a sequence that has started or that sits inside another refuses
/// changes. Set a tween's delay and loops before putting it in: its place in the timeline is worked out then.
/// Callbacks run each time the playhead passes them, forward or (in a yoyo loop) backward.
class Sequence {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : core_(std::move(core)) {}

    /// Puts `tween` at the end of the timeline.
    Sequence Append(const Tween& tween) const;
    /// Puts `tween` at the start time of the last thing appended, joined or inserted.
    Sequence Join(const Tween& tween) const;
    /// Puts `tween` at `atSeconds` from the start of the timeline.
    Sequence Insert(float atSeconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> action) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> action) const;

    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetUpdate(bool realTime) const;
    Sequence OnStart(std::function<void()> action) const;
    Sequence OnComplete(std::function<void()> action) const;
    /// Killing a sequence kills every tween in it; Kill(true) plays the rest of the timeline at once first.
    void Kill(bool complete = false) const;
    bool IsActive() const;
    bool IsComplete() const;
    /// [seconds] of one loop of the timeline.
    float Duration() const;

    bool valid() const { return core_ != nullptr; }
    /// The sequence as a tween, to put it in another sequence.
    operator Tween() const;

private:
    std::shared_ptr<detail::SequenceCore> core_;
};

/// Steps the tweens of one engine. There is one per engine: Of installs it into the engine's Tweens phase on
/// first use and the engine owns it from then on (the phase hook holds it), so it goes with its engine.
class TweenRunner {
public:
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The runner of `engine`, installed on first use. Replacing the engine's Tweens phase drops it.
    static TweenRunner& Of(Engine& engine);
    /// The runner of `engine` if it has one yet.
    static TweenRunner* Find(const Engine& engine);

    /// One frame: every tween advances by its clock's dt.
    void Step(float scaledDt, float unscaledDt);
    void Add(std::shared_ptr<detail::TweenCore> tween);
    /// Tweens and sequences still playing (a sequence counts once, whatever is in it).
    int ActiveCount() const;
    /// Kills every tween of `target`, those inside sequences too. Returns how many.
    int Kill(const Object& target, bool complete = false);
    void KillAll(bool complete = false);

private:
    explicit TweenRunner(Engine& engine) : engine_(&engine) {}
    Engine* engine_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // creation order
};

/// Making tweens. They go to the runner of Engine::Current(); made without an engine they never run.
namespace Tweens {

// Position, world or local; the one-axis forms leave the other axes to whoever else moves them.
Tween Move(Transform& transform, Vec3 to, float duration);
Tween LocalMove(Transform& transform, Vec3 to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);

/// Turns by the shortest way from the rotation at the start to the one of the Euler angles `eulerTo`
/// (degrees).
Tween Rotate(Transform& transform, Vec3 eulerTo, float duration);
Tween LocalRotate(Transform& transform, Vec3 eulerTo, float duration);

// The local scale.
Tween Scale(Transform& transform, Vec3 to, float duration);
Tween Scale(Transform& transform, float uniform, float duration);
/// Ends at the scale at the start plus `delta`.
Tween ScaleBy(Transform& transform, Vec3 delta, float duration);

/// Along a smooth curve (centripetal Catmull-Rom) from the position at the start through points[0] and
/// points[1] to points[2], at constant speed: the curve is sampled into `resolution` straight pieces between
/// each two points and travelled by length. It passes through every point exactly and ends on points[2].
Tween Path(Transform& transform, const std::array<Vec3, 3>& points, float duration, int resolution = 10);
Tween LocalPath(Transform& transform, const std::array<Vec3, 3>& points, float duration, int resolution = 10);

/// Any value through a getter and a setter. With a `target`, the tween dies with it (and the getter and
/// setter may point into it safely).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
         Object* target = nullptr);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration,
         Object* target = nullptr);

/// The `fillAmount` of an image (any Object with a public float field of that name).
template <class T>
Tween FillAmount(T& image, float to, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "the image must be an Object so the tween can die with it");
    T* p = &image;
    return To([p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, to, duration, p);
}

/// The `alpha` of a canvas group (any Object with a public float field of that name).
template <class T>
Tween Fade(T& group, float to, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "the group must be an Object so the tween can die with it");
    T* p = &group;
    return To([p] { return p->alpha; }, [p](float v) { p->alpha = v; }, to, duration, p);
}

Sequence NewSequence();

/// Kills every tween of `target` on the current engine. Returns how many.
int Kill(const Object& target, bool complete = false);
void KillAll(bool complete = false);
/// Tweens and sequences playing on the current engine.
int ActiveCount();

}  // namespace Tweens
}  // namespace bh
