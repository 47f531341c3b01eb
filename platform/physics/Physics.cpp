/*
 * Forwards physics queries and the gravity setting to the PhysicsWorld of the current engine.
 * Queries look it up through Current() and, finding none, answer with a miss, an empty list or the
 * default gravity. The gravity setter and Install go through Of() with an engine instead.
 */
#include "platform/physics/Physics.h"

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {

// Null when the hit has no collider, so check before dereferencing.
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Camera::Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
    return Raycast(ray.origin, ray.direction, maxDistance, mask, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit) {
    // No world yet means no collider has ever woken on this engine.
    if (auto w = detail::PhysicsWorld::Current())
        return w->Raycast(origin, direction, maxDistance, mask, hit);
    // Clears the caller's struct, so a reused hit does not keep the collider of an earlier query.
    hit = RaycastHit{};
    return false;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                         RaycastHit& hit, QueryHits hits) {
    // A sphere is a capsule whose two end points coincide, so both sphere overloads end in
    // CapsuleCast.
    return CapsuleCast(origin, origin, radius, direction, maxDistance, mask, hit, hits);
}

bool Physics::SphereCast(const Camera::Ray& ray, float radius, float maxDistance, LayerMask mask,
                         RaycastHit& hit, QueryHits hits) {
    return SphereCast(ray.origin, radius, ray.direction, maxDistance, mask, hit, hits);
}

bool Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                          LayerMask mask, RaycastHit& hit, QueryHits hits) {
    // Cast takes `hits` before `hit`, the reverse of this signature.
    if (auto w = detail::PhysicsWorld::Current())
        return w->Cast(point1, point2, radius, direction, maxDistance, mask, hits, hit);
    hit = RaycastHit{};
    return false;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, LayerMask mask) {
    if (auto w = detail::PhysicsWorld::Current()) return w->OverlapSphere(centre, radius, mask);
    return {};
}

Vec3 Physics::gravity() {
    if (auto w = detail::PhysicsWorld::Current()) return w->gravity();
    return {0.f, kDefaultGravityY, 0.f};
}

void Physics::gravity(Vec3 g) {
    // Without an engine there is nowhere to keep the value: it is dropped, and an engine made
    // later does not receive it.
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("Physics::gravity: there is no engine");
        return;
    }
    detail::PhysicsWorld::Of(*e)->gravity(g);
}

// The result is discarded; `engine` need not be the current one.
void Physics::Install(Engine& engine) { detail::PhysicsWorld::Of(engine); }

}  // namespace bh
