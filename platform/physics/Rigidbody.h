#pragma once
// A body the simulation moves. A dynamic body (not kinematic) needs an enabled, non-trigger collider on the
// same object: it falls under gravity, comes to rest on colliders and other bodies, and its transform is
// written from the simulation at every physics step. Moving the transform of a dynamic body teleports it (it
// keeps its velocity). A kinematic body is moved only by its transform, like a collider without a body.
//
// Subclasses that override OnEnable or OnDisable must call the Rigidbody versions.
#include <cstdint>
#include <memory>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

namespace detail {
class PhysicsWorld;
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.f;  ///< [kg], > 0
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;  ///< the simulation never turns it (upright characters)

    /// [m/s] of a dynamic body; kinematic ones report the last value set.
    Vec3 velocity() const;
    void velocity(Vec3 v);
    /// Wakes a sleeping body: it is simulated again.
    void WakeUp();
    /// A dynamic body that has come to rest and is no longer simulated until something wakes it.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    std::weak_ptr<detail::PhysicsWorld> world_;  // while registered
    void* entry_ = nullptr;                      // the world's record of this body
    Vec3 velocity_{0.f};                         // kept while there is no simulated body
};

}  // namespace bh
