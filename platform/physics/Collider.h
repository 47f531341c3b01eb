#pragma once
// Colliders give an object a shape for rays, overlap tests, trigger volumes and bodies. Sizes are in the
// object's local space and grow with the transform's lossy scale (a BoxCollider of size 1 on an object scaled
// (2, 3, 4) is a 2 x 3 x 4 box). A collider counts while it is enabled on an active object; changes to its
// fields take effect at the next physics step or query.
//
// A collider on an object with a dynamic Rigidbody moves with the body; any other collider (static, or on a
// kinematic body) is placed from its transform at every step and query.
//
// Subclasses that override OnEnable or OnDisable must call the Collider versions.
#include <cstdint>
#include <memory>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

class GameObject;
class Rigidbody;

namespace detail {
class PhysicsWorld;

/// A collider's shape in world units.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 dims{0.f};     ///< box: full size; sphere: (radius, 0, 0); capsule: (radius, total height, 0)
    int direction = 1;  ///< capsule axis: 0 X, 1 Y, 2 Z
    friend bool operator==(const ColliderShape& a, const ColliderShape& b) {
        return a.kind == b.kind && a.dims == b.dims && a.direction == b.direction;
    }
    friend bool operator!=(const ColliderShape& a, const ColliderShape& b) { return !(a == b); }
};
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    Vec3 center{0.f};  ///< [local units] the shape's centre relative to the object
    /// A trigger reports what enters and leaves it (OnTriggerEnter/OnTriggerExit) and blocks nothing. Rays
    /// hit triggers too.
    bool isTrigger = false;

    /// The object the collider belongs to (what a ray that hits it reports).
    GameObject& hitObject() const { return gameObject(); }
    /// The Rigidbody on this object, or null.
    Rigidbody* attachedRigidbody() const;
    /// Increases with every collider made; trigger events are delivered in this order.
    std::uint64_t creationIndex() const { return serial_; }

    /// The shape in world units for a transform of lossy scale `lossyScale`.
    virtual detail::ColliderShape WorldShape(Vec3 lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

private:
    friend class detail::PhysicsWorld;
    std::weak_ptr<detail::PhysicsWorld> world_;  // while registered
    void* entry_ = nullptr;                      // the world's record of this collider
    std::uint64_t serial_;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.f};  ///< [local units] full extents
    detail::ColliderShape WorldShape(Vec3 lossyScale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< [local units]; scales with the largest axis of the scale
    detail::ColliderShape WorldShape(Vec3 lossyScale) const override;
};

/// A cylinder with round caps along one local axis; `height` includes the caps (a height below twice the
/// radius gives a sphere).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  ///< [local units]; scales with the larger of the two other axes
    float height = 2.f;   ///< [local units] along the axis, caps included
    int direction = 1;    ///< 0 X, 1 Y, 2 Z
    detail::ColliderShape WorldShape(Vec3 lossyScale) const override;
};

}  // namespace bh
