/*
 * Connects components to the current engine's routine scheduler and turns changes of the enabled
 * flag into scene calls. The scheduler is looked up anew on each use, and the component passes
 * itself as the owner, the key by which its routines and delayed calls are found again. With no
 * current engine, stops, cancels and delayed calls do nothing and queries return false.
 */
#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bh {
namespace {
RoutineScheduler* Scheduler() {
    Engine* e = Engine::Current();
    return e ? &e->routines() : nullptr;
}
}  // namespace

Component::~Component() {
    if (RoutineScheduler* s = Scheduler()) s->ForgetOwner(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; the scene is told nothing.
    if (!owner_ || !owner_->activeInHierarchy() || destroying()) return;
    if (on)
        owner_->scene().Enable(*this);
    else
        owner_->scene().Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineScheduler* s = Scheduler();
    if (!s) {
        Log::Error("StartRoutine on {}: there is no engine", owner_ ? owner_->name : "?");
        return {};
    }
    // enabled_ is not tested here: a disabled component on an active object may still start
    // routines. A refused start returns an empty handle.
    if (!owner_ || !owner_->activeInHierarchy() || destroying() || owner_->destroying()) {
        Log::Warning("a routine could not start because {} is inactive", owner_ ? owner_->name : "?");
        return {};
    }
    return s->Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (RoutineScheduler* s = Scheduler()) s->Stop(handle);
}

void Component::StopAllRoutines() {
    if (RoutineScheduler* s = Scheduler()) s->StopAll(*this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> action) {
    if (RoutineScheduler* s = Scheduler())
        s->Invoke(*this, std::move(name), delaySeconds, 0.f, std::move(action));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> action) {
    // The scheduler reads a repeat of zero or less as "once", so such a value would quietly become
    // a single call.
    if (repeatSeconds <= 0.f) {
        Log::Error("InvokeRepeating {} needs a positive repeat time", name);
        return;
    }
    if (RoutineScheduler* s = Scheduler())
        s->Invoke(*this, std::move(name), delaySeconds, repeatSeconds, std::move(action));
}

void Component::CancelInvoke(std::string_view name) {
    if (RoutineScheduler* s = Scheduler()) s->CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    if (RoutineScheduler* s = Scheduler()) s->CancelAllInvokes(*this);
}
bool Component::IsInvoking(std::string_view name) const {
    const RoutineScheduler* s = Scheduler();
    return s && s->IsInvoking(*this, name);
}
bool Component::IsInvoking() const {
    const RoutineScheduler* s = Scheduler();
    return s && s->IsInvoking(*this);
}

}  // namespace bh
