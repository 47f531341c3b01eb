// The tweens of values: transforms, any float or vector through a getter and setter, and paths.
#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

namespace bh {
namespace {

float Mix(float a, float b, float t) { return Lerp(a, b, t); }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }
Quat Mix(Quat a, Quat b, float t) { return Slerp(a, b, t); }

/// From the value at the start to `to` (or to the start plus `by`, when relative).
template <class V>
class ValueTween final : public detail::TweenCore {
public:
    std::function<V()> get;
    std::function<void(V)> set;
    V to{};
    V by{};
    bool relative = false;

private:
    void Begin() override {
        from_ = get();
        if (relative) to = from_ + by;
    }
    void Render(float e) override {
        // The ends are set as they are, so the last frame leaves exactly `to`.
        if (e == 1.f)
            set(to);
        else if (e == 0.f)
            set(from_);
        else
            set(Mix(from_, to, e));
    }
    void Release() override {
        TweenCore::Release();
        get = nullptr;
        set = nullptr;
    }

    V from_{};
};

template <class V>
Tween MakeValue(std::function<V()> get, std::function<void(V)> set, V to, float duration, Object* target) {
    auto t = std::make_shared<ValueTween<V>>();
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = to;
    t->duration = std::max(duration, 0.f);
    t->SetTarget(target);
    return detail::Launch(std::move(t));
}

Tween MakeAxis(Transform& tr, int axis, bool local, float to, float duration) {
    Transform* p = &tr;
    auto get = [p, axis, local] { return (local ? p->localPosition() : p->position())[axis]; };
    auto set = [p, axis, local](float v) {
        Vec3 pos = local ? p->localPosition() : p->position();
        pos[axis] = v;
        if (local)
            p->localPosition(pos);
        else
            p->position(pos);
    };
    return MakeValue<float>(get, set, to, duration, &tr.gameObject());
}

/// Between `a` at knot `ta` and `b` at knot `tb`, at knot `t` (outside the two it extrapolates).
Vec3 Blend(Vec3 a, Vec3 b, float ta, float tb, float t) {
    const float span = tb - ta;
    if (span < 1e-6f) return b;  // the two points coincide
    return a * ((tb - t) / span) + b * ((t - ta) / span);
}

/// The centripetal Catmull-Rom curve between p1 and p2 at `u` in [0, 1]. Knots spaced by the square root of
/// the distance keep the curve from looping or overshooting where the points are unevenly spaced.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float t0 = 0.f;
    const float t1 = t0 + std::sqrt(glm::length(p1 - p0));
    const float t2 = t1 + std::sqrt(glm::length(p2 - p1));
    const float t3 = t2 + std::sqrt(glm::length(p3 - p2));
    if (t2 - t1 < 1e-6f) return p1;
    const float t = t1 + (t2 - t1) * u;
    const Vec3 a1 = Blend(p0, p1, t0, t1, t);
    const Vec3 a2 = Blend(p1, p2, t1, t2, t);
    const Vec3 a3 = Blend(p2, p3, t2, t3, t);
    const Vec3 b1 = Blend(a1, a2, t0, t2, t);
    const Vec3 b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

/// Along a centripetal Catmull-Rom curve from the start through the three points, at constant speed.
class PathTween final : public detail::TweenCore {
public:
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    std::array<Vec3, 3> points{};
    int resolution = 10;

private:
    void Begin() override {
        const Vec3 s = get();
        // The curve through start, p0, p1, p2; the ends continue the first and last pieces as if mirrored.
        const std::array<Vec3, 6> c{2.f * s - points[0], s,         points[0],
                                    points[1],           points[2], 2.f * points[2] - points[1]};
        samples_.assign(1, s);
        lengths_.assign(1, 0.f);
        for (int span = 1; span <= 3; ++span)
            for (int k = 1; k <= resolution; ++k) {
                // The last sample of each span is its point itself, so the path passes through it exactly.
                const Vec3 p = k == resolution
                                   ? c[span + 1]
                                   : CatmullRom(c[span - 1], c[span], c[span + 1], c[span + 2],
                                                static_cast<float>(k) / static_cast<float>(resolution));
                lengths_.push_back(lengths_.back() + glm::length(p - samples_.back()));
                samples_.push_back(p);
            }
    }
    void Render(float e) override {
        const float total = lengths_.back();
        if (e == 1.f || !(total > 0.f)) {
            set(points[2]);
            return;
        }
        if (e == 0.f) {
            set(samples_.front());
            return;
        }
        // The piece holding this distance; before the start and past the end (the Back eases) the first and
        // last pieces go on straight.
        const float d = e * total;
        const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), d);
        const std::size_t last = lengths_.size() - 2;
        const std::size_t i = std::min(
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(above - lengths_.begin() - 1, 0)), last);
        const float len = lengths_[i + 1] - lengths_[i];
        const float u = len > 0.f ? (d - lengths_[i]) / len : 0.f;
        set(Lerp(samples_[i], samples_[i + 1], u));
    }
    void Release() override {
        TweenCore::Release();
        get = nullptr;
        set = nullptr;
    }

    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // distance along the path to each sample
};

Tween MakePath(Transform& tr, bool local, const std::array<Vec3, 3>& points, float duration, int resolution) {
    Transform* p = &tr;
    auto t = std::make_shared<PathTween>();
    t->get = [p, local] { return local ? p->localPosition() : p->position(); };
    t->set = [p, local](Vec3 v) {
        if (local)
            p->localPosition(v);
        else
            p->position(v);
    };
    t->points = points;
    t->resolution = std::clamp(resolution, 1, 1000);
    t->duration = std::max(duration, 0.f);
    t->SetTarget(&tr.gameObject());
    return detail::Launch(std::move(t));
}

}  // namespace

namespace Tweens {

Tween Move(Transform& transform, Vec3 to, float duration) {
    Transform* p = &transform;
    return MakeValue<Vec3>([p] { return p->position(); }, [p](Vec3 v) { p->position(v); }, to, duration,
                           &transform.gameObject());
}
Tween LocalMove(Transform& transform, Vec3 to, float duration) {
    Transform* p = &transform;
    return MakeValue<Vec3>([p] { return p->localPosition(); }, [p](Vec3 v) { p->localPosition(v); }, to,
                           duration, &transform.gameObject());
}
Tween MoveX(Transform& transform, float to, float duration) {
    return MakeAxis(transform, 0, false, to, duration);
}
Tween MoveY(Transform& transform, float to, float duration) {
    return MakeAxis(transform, 1, false, to, duration);
}
Tween MoveZ(Transform& transform, float to, float duration) {
    return MakeAxis(transform, 2, false, to, duration);
}
Tween LocalMoveX(Transform& transform, float to, float duration) {
    return MakeAxis(transform, 0, true, to, duration);
}
Tween LocalMoveY(Transform& transform, float to, float duration) {
    return MakeAxis(transform, 1, true, to, duration);
}
Tween LocalMoveZ(Transform& transform, float to, float duration) {
    return MakeAxis(transform, 2, true, to, duration);
}

Tween Rotate(Transform& transform, Vec3 eulerTo, float duration) {
    Transform* p = &transform;
    return MakeValue<Quat>([p] { return p->rotation(); }, [p](Quat q) { p->rotation(q); },
                           QuatFromEuler(eulerTo), duration, &transform.gameObject());
}
Tween LocalRotate(Transform& transform, Vec3 eulerTo, float duration) {
    Transform* p = &transform;
    return MakeValue<Quat>([p] { return p->localRotation(); }, [p](Quat q) { p->localRotation(q); },
                           QuatFromEuler(eulerTo), duration, &transform.gameObject());
}

Tween Scale(Transform& transform, Vec3 to, float duration) {
    Transform* p = &transform;
    return MakeValue<Vec3>([p] { return p->localScale(); }, [p](Vec3 v) { p->localScale(v); }, to, duration,
                           &transform.gameObject());
}
Tween Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vec3(uniform), duration);
}
Tween ScaleBy(Transform& transform, Vec3 delta, float duration) {
    Tween t = Scale(transform, Vec3(0.f), duration);
    auto* core = static_cast<ValueTween<Vec3>*>(t.core().get());
    core->relative = true;
    core->by = delta;
    return t;
}

Tween Path(Transform& transform, const std::array<Vec3, 3>& points, float duration, int resolution) {
    return MakePath(transform, false, points, duration, resolution);
}
Tween LocalPath(Transform& transform, const std::array<Vec3, 3>& points, float duration, int resolution) {
    return MakePath(transform, true, points, duration, resolution);
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
         Object* target) {
    return MakeValue<float>(std::move(getter), std::move(setter), to, duration, target);
}
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration,
         Object* target) {
    return MakeValue<Vec3>(std::move(getter), std::move(setter), to, duration, target);
}

Sequence NewSequence() {
    auto s = std::make_shared<detail::SequenceCore>();
    detail::Launch(s);
    return Sequence(std::move(s));
}

int Kill(const Object& target, bool complete) {
    Engine* e = Engine::Current();
    TweenRunner* r = e ? TweenRunner::Find(*e) : nullptr;
    return r ? r->Kill(target, complete) : 0;
}

void KillAll(bool complete) {
    Engine* e = Engine::Current();
    if (TweenRunner* r = e ? TweenRunner::Find(*e) : nullptr) r->KillAll(complete);
}

int ActiveCount() {
    Engine* e = Engine::Current();
    TweenRunner* r = e ? TweenRunner::Find(*e) : nullptr;
    return r ? r->ActiveCount() : 0;
}

}  // namespace Tweens
}  // namespace bh
