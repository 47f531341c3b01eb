#pragma once
// A behaviour attached to a GameObject. The engine calls its hooks in one documented order (see
// Engine::Step):
//   Awake        once, when the object is first active in the hierarchy (for a loading scene: after every
//   object
//                of the scene exists, and every Awake of the scene runs before any Start)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update
//   Update       every frame while active and enabled
//   LateUpdate   every frame after the tweens
//   OnDisable    each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, at the end of the frame in which it was destroyed
// Deactivating the object stops its routines (disabling the component alone does not); activating it again
// does not resume them. Destroying it stops its routines and its delayed calls.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace bh {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    /// Whether this behaviour is switched on (it still needs an active object to run).
    bool enabled() const { return enabled_; }
    void enabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// A component that does not override Update (or LateUpdate) is left out of that pass after its first
    /// frame; an override that calls the base version leaves itself out too.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Another collider entered / left a trigger volume of this object (or this object's collider entered
    /// one).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Routines (coroutines owned by this component; they die with it).
    /// Runs `routine` at once up to its first wait. Refused, with a log line, while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    /// Stops this component's routines only; its delayed calls keep running.
    void StopAllRoutines();

    // Delayed calls by name, on scaled game time. Separate from the routines: StopAllRoutines leaves them
    // alone.
    void Invoke(std::string name, float delaySeconds, std::function<void()> action);
    /// Calls `action` after `delaySeconds`, then every `repeatSeconds` (> 0) until cancelled.
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                         std::function<void()> action);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable has run and OnDisable has not since
    bool startQueued_ = false;
    bool started_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    // How many quiet classes each pass (update, late update) knew when this one was last found not among
    // them.
    std::uint32_t quietSeen_[2] = {0, 0};
};

}  // namespace bh
