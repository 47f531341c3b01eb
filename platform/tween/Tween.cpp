#include "platform/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenCore.h"

namespace bh {
namespace detail {
namespace {
// A free tween this close to its end on a frame ends on that frame, so sums of frame times that fall a hair
// short of the duration do not cost a whole extra frame.
constexpr double kEndSnap = 1e-5;  // [seconds]

void Run(const std::function<void()>& action) {
    if (!action) return;
    // A copy: the action may replace itself (OnComplete inside OnComplete) while it runs.
    std::function<void()> copy = action;
    copy();
}
}  // namespace

void TweenCore::SetTarget(Object* object) {
    target = Ref<Object>(object);
    hasTarget = object != nullptr;
    targetOwner.reset();
    if (auto* c = dynamic_cast<Component*>(object)) targetOwner = Ref<Object>(&c->gameObject());
}

bool TweenCore::TargetAlive() const {
    if (!hasTarget) return true;
    const Object* t = target.get();
    if (!t || t->destroying()) return false;
    if (const Object* owner = targetOwner.get()) return !owner->destroying();
    return true;
}

double TweenCore::Span() const {
    return static_cast<double>(delay) + static_cast<double>(duration) * static_cast<double>(LoopCount());
}

void TweenCore::Advance(float dt) {
    if (killed || complete || !(dt > 0.f)) return;
    elapsed_ += static_cast<double>(dt);
    if (Endless()) {
        // Keep an endless clock small: drop whole there-and-back pairs, which keeps the direction of a yoyo.
        const double period = 2.0 * static_cast<double>(duration);
        const double local = elapsed_ - static_cast<double>(delay);
        if (rendered_ && local >= period) {
            const double pairs = std::floor(local / period);
            elapsed_ -= pairs * period;
            renderedLoop_ -= 2 * static_cast<long long>(pairs);
        }
    } else if (elapsed_ >= Span() - kEndSnap) {
        elapsed_ = Span();
    }
    Seek(elapsed_);
}

void TweenCore::Seek(double t) {
    if (killed) return;
    if (!TargetAlive()) {
        // A tween dies with its target, silently.
        Kill(false);
        return;
    }
    const bool endless = Endless();
    t = std::max(t, 0.0);
    if (!endless) t = std::min(t, Span());
    if (t < static_cast<double>(delay)) {
        // Only a sequence playing backward takes a started tween back before its start.
        if (started) GoTo(0, 0.f);
        return;
    }
    if (!started) {
        // The start value is read now, when the delay is over, not when the tween was made.
        started = true;
        Begin();
        Run(onStart);
        if (killed) return;
    }
    const double local = t - static_cast<double>(delay);
    long long loop = 0;
    float p = 1.f;
    if (duration > 0.f) {
        const double d = static_cast<double>(duration);
        const int count = LoopCount();
        if (!endless && local >= d * count) {
            loop = count - 1;
        } else {
            loop = static_cast<long long>(std::floor(local / d));
            p = std::clamp(static_cast<float>((local - static_cast<double>(loop) * d) / d), 0.f, 1.f);
        }
    }
    GoTo(loop, p);
    if (killed || endless || complete || t < Span()) return;
    complete = true;
    Run(onComplete);
}

void TweenCore::GoTo(long long loop, float p) {
    if (rendered_ && loop != renderedLoop_) {
        const bool forward = loop > renderedLoop_;
        RenderLoop(renderedLoop_, forward ? 1.f : 0.f);
        if (killed) return;
        if (loopType == LoopType::Restart) Jumped(forward);
    }
    rendered_ = true;
    renderedLoop_ = loop;
    RenderLoop(loop, p);
}

void TweenCore::RenderLoop(long long loop, float p) {
    // The odd loops of a yoyo play the same curve backward.
    const bool backward = loopType == LoopType::Yoyo && (loop & 1) != 0;
    Render(EaseValue(ease, backward ? 1.f - p : p));
}

void TweenCore::Kill(bool completeIt) {
    if (killed || complete) return;
    if (completeIt && TargetAlive()) {
        if (Endless()) {
            // An endless tween completes at the end of the loop it is in, on its end value.
            long long current = rendered_ ? std::max(renderedLoop_, 0LL) : 0LL;
            if (loopType == LoopType::Yoyo && (current & 1) != 0) ++current;
            loops = static_cast<int>(std::min<long long>(current + 1, INT_MAX));
        }
        elapsed_ = Span();
        Seek(elapsed_);
        if (killed) return;  // OnComplete killed it already
    }
    killed = true;
    Killed();
}

int TweenCore::KillTarget(const Object& object, bool completeIt) {
    if (!hasTarget || killed || complete || target.get() != &object) return 0;
    Kill(completeIt);
    return 1;
}

void TweenCore::Release() {
    onStart = nullptr;
    onComplete = nullptr;
}

// The sequence.

bool SequenceCore::CanChange() const {
    if (started || inSequence || killed || complete) {
        Log::Warning("Sequence: it has started, is inside another or is over; the change is ignored");
        return false;
    }
    return true;
}

void SequenceCore::Place(Item item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                               [](float t, const Item& i) { return t < i.at; });
    items_.insert(at, std::move(item));
}

void SequenceCore::AddTween(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanChange()) return;
    if (tween.get() == this || tween->inSequence || tween->started || tween->killed || tween->complete) {
        Log::Warning(
            "Sequence: a tween that is this sequence, already in one, started or over cannot be added");
        return;
    }
    if (tween->loops < 0) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        tween->loops = 1;
    }
    tween->inSequence = true;
    at = std::max(at, 0.f);
    Place(Item{at, tween, {}});
    lastStart = at;
    duration = std::max(duration, at + static_cast<float>(tween->Span()));
}

void SequenceCore::AddCallback(float at, std::function<void()> action) {
    if (!action || !CanChange()) return;
    at = std::max(at, 0.f);
    Place(Item{at, nullptr, std::move(action)});
    lastStart = at;
    duration = std::max(duration, at);
}

void SequenceCore::AddInterval(float seconds) {
    if (!CanChange()) return;
    lastStart = duration;
    duration += std::max(seconds, 0.f);
}

void SequenceCore::Render(float e) { MovePlayhead(e * duration, true); }

void SequenceCore::Jumped(bool forward) {
    if (forward) {
        // A new Restart loop: every tween back to its start (latest first), then callbacks at 0 run again.
        MovePlayhead(0.f, false);
        playhead_ = -1.f;
    } else {
        MovePlayhead(duration, false);
        playhead_ = duration + 1.f;
    }
}

void SequenceCore::MovePlayhead(float to, bool runCallbacks) {
    // The items cannot change once the sequence plays, so indices stay good while callbacks run. The playhead
    // follows each callback, so a callback that completes the sequence carries on from there.
    const float from = playhead_;
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size() && items_[i].at <= to; ++i) {
            Item& it = items_[i];
            if (it.callback) {
                if (!runCallbacks || it.at <= from) continue;
                playhead_ = it.at;
                Run(it.callback);
                if (killed) return;
            } else if (!it.tween->killed) {
                const double local = std::min(static_cast<double>(to - it.at), it.tween->Span());
                if (local == it.local) continue;
                it.local = local;
                it.tween->Seek(local);
                if (killed) return;
            }
        }
    } else {
        for (std::size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            if (it.at > from) continue;
            if (it.callback) {
                if (!runCallbacks || it.at < to || it.at >= from) continue;
                playhead_ = it.at;
                Run(it.callback);
                if (killed) return;
            } else if (!it.tween->killed && it.local >= 0.0) {
                const double local = std::clamp(static_cast<double>(to - it.at), 0.0, it.tween->Span());
                if (local == it.local) continue;
                it.local = local;
                it.tween->Seek(local);
                if (killed) return;
            }
        }
    }
    playhead_ = to;
}

void SequenceCore::Killed() {
    for (Item& it : items_)
        if (it.tween) it.tween->Kill(false);
}

int SequenceCore::KillTarget(const Object& object, bool completeIt) {
    int n = 0;
    for (Item& it : items_)
        if (it.tween) n += it.tween->KillTarget(object, completeIt);
    return n;
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& it : items_)
        if (it.tween) it.tween->Release();
    items_.clear();
}

Tween Launch(std::shared_ptr<TweenCore> tween) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Warning("Tweens: made without an engine, the tween will not run");
        tween->killed = true;
    } else {
        TweenRunner::Of(*engine).Add(tween);
    }
    return Tween(std::move(tween));
}

}  // namespace detail

// The handles.

namespace {
bool Changeable(const detail::TweenCore& core, const char* what) {
    if (core.inSequence) {
        Log::Warning("Tween: {} of a tween inside a sequence cannot change", what);
        return false;
    }
    return true;
}

void SetLoopsOf(detail::TweenCore& core, int loops, LoopType type) {
    if (!Changeable(core, "the loops")) return;
    core.loops = loops < 0 ? -1 : std::max(loops, 1);
    core.loopType = type;
}

void SetDelayOf(detail::TweenCore& core, float seconds) {
    if (!Changeable(core, "the delay") || core.started) return;
    core.delay = std::max(seconds, 0.f);
}
}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (core_) core_->ease = ease;
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    if (core_) SetDelayOf(*core_, seconds);
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (core_) SetLoopsOf(*core_, loops, type);
    return *this;
}
Tween Tween::SetUpdate(bool realTime) const {
    if (core_) core_->realTime = realTime;
    return *this;
}
Tween Tween::OnStart(std::function<void()> action) const {
    if (core_) core_->onStart = std::move(action);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> action) const {
    if (core_) core_->onComplete = std::move(action);
    return *this;
}
void Tween::Kill(bool complete) const {
    if (core_) core_->Kill(complete);
}
bool Tween::IsActive() const { return core_ && core_->Active(); }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration() const { return core_ ? core_->duration : 0.f; }

Sequence Sequence::Append(const Tween& tween) const {
    if (core_) core_->AddTween(core_->duration, tween.core());
    return *this;
}
Sequence Sequence::Join(const Tween& tween) const {
    if (core_) core_->AddTween(core_->lastStart, tween.core());
    return *this;
}
Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    if (core_) core_->AddTween(atSeconds, tween.core());
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (core_) core_->AddInterval(seconds);
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> action) const {
    if (core_) core_->AddCallback(core_->duration, std::move(action));
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> action) const {
    if (core_) core_->AddCallback(atSeconds, std::move(action));
    return *this;
}
Sequence Sequence::SetDelay(float seconds) const {
    if (core_) SetDelayOf(*core_, seconds);
    return *this;
}
Sequence Sequence::SetLoops(int loops, LoopType type) const {
    if (core_) SetLoopsOf(*core_, loops, type);
    return *this;
}
Sequence Sequence::SetUpdate(bool realTime) const {
    if (core_) core_->realTime = realTime;
    return *this;
}
Sequence Sequence::OnStart(std::function<void()> action) const {
    if (core_) core_->onStart = std::move(action);
    return *this;
}
Sequence Sequence::OnComplete(std::function<void()> action) const {
    if (core_) core_->onComplete = std::move(action);
    return *this;
}
void Sequence::Kill(bool complete) const {
    if (core_) core_->Kill(complete);
}
bool Sequence::IsActive() const { return core_ && core_->Active(); }
bool Sequence::IsComplete() const { return core_ && core_->complete; }
float Sequence::Duration() const { return core_ ? core_->duration : 0.f; }
Sequence::operator Tween() const { return Tween(core_); }

// The runner.

namespace {
// One runner per engine, by address. The engine owns its runner (through the Tweens phase hook); this only
// looks it up. Never destroyed, so a runner that dies during static destruction can still take itself out.
std::unordered_map<const Engine*, std::weak_ptr<TweenRunner>>& Registry() {
    static auto* runners = new std::unordered_map<const Engine*, std::weak_ptr<TweenRunner>>();
    return *runners;
}
}  // namespace

TweenRunner::~TweenRunner() {
    auto& runners = Registry();
    // Expired unless a newer runner of the same engine has taken the slot already.
    if (auto it = runners.find(engine_); it != runners.end() && it->second.expired()) runners.erase(it);
    for (auto& t : tweens_)
        if (!t->inSequence) t->Release();
}

TweenRunner* TweenRunner::Find(const Engine& engine) {
    auto& runners = Registry();
    auto it = runners.find(&engine);
    if (it == runners.end()) return nullptr;
    return it->second.lock().get();  // still owned by the engine's hook
}

TweenRunner& TweenRunner::Of(Engine& engine) {
    if (TweenRunner* r = Find(engine)) return *r;
    std::shared_ptr<TweenRunner> runner(new TweenRunner(engine));
    Registry()[&engine] = runner;
    engine.SetPhase(FramePhase::Tweens,
                    [runner](float) { runner->Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
    return *runner;
}

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenRunner::Step(float scaledDt, float unscaledDt) {
    // Only the tweens there when the frame began: one made in a callback now starts next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::TweenCore> t = tweens_[i];  // a copy: callbacks may add tweens
        if (t->inSequence) continue;
        t->Advance(t->realTime ? unscaledDt : scaledDt);
    }
    auto done = [](const std::shared_ptr<detail::TweenCore>& t) {
        if (t->inSequence) return true;  // its sequence drives it now
        if (!t->TargetAlive()) t->Kill(false);
        if (!t->killed && !t->complete) return false;
        t->Release();
        return true;
    };
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), done), tweens_.end());
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t->inSequence && t->Active()) ++n;
    return n;
}

int TweenRunner::Kill(const Object& target, bool complete) {
    // A snapshot: completing a tween runs its OnComplete, which may make new ones.
    const std::vector<std::shared_ptr<detail::TweenCore>> all = tweens_;
    int n = 0;
    for (const auto& t : all)
        if (!t->inSequence) n += t->KillTarget(target, complete);
    return n;
}

void TweenRunner::KillAll(bool complete) {
    const std::vector<std::shared_ptr<detail::TweenCore>> all = tweens_;
    for (const auto& t : all)
        if (!t->inSequence) t->Kill(complete);
}

}  // namespace bh
