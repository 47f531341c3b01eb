/*
 * Ties colliders to the physics world and works out their shapes in world units. Enabling
 * registers a collider with the current engine's world; disabling or destroying it goes to the
 * world it is registered in. That world asks WorldShape for the dimensions and rebuilds its own
 * shape when the answer changes.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {
namespace {
std::uint64_t g_nextSerial = 0;

// A mirroring scale is negative, while sizes must not be.
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::Collider() : serial_(++g_nextSerial) {}

Collider::~Collider() {
    if (auto w = world_.lock()) w->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable() {
    if (Engine* e = Engine::Current()) detail::PhysicsWorld::Of(*e)->Add(*this);
}

void Collider::OnDisable() {
    // Switched off: its overlaps are forgotten without a leave event.
    if (auto w = world_.lock()) w->Remove(*this);
}

detail::ColliderShape BoxCollider::WorldShape(Vec3 lossyScale) const {
    return {detail::ColliderShape::Kind::Box, Abs(size * lossyScale), 1};
}

detail::ColliderShape SphereCollider::WorldShape(Vec3 lossyScale) const {
    const Vec3 s = Abs(lossyScale);
    return {
        detail::ColliderShape::Kind::Sphere, {std::fabs(radius) * std::max({s.x, s.y, s.z}), 0.f, 0.f}, 1};
}

detail::ColliderShape CapsuleCollider::WorldShape(Vec3 lossyScale) const {
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 s = Abs(lossyScale);
    const float along = s[axis];
    // The two axes other than the capsule's: for axis 2 they are 0 and 1, from 3 % 3 and 4 % 3.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return {detail::ColliderShape::Kind::Capsule,
            {std::fabs(radius) * across, std::fabs(height) * along, 0.f},
            axis};
}

}  // namespace bh
