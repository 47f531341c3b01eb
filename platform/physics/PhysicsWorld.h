#pragma once
// The physics world of one engine. Internal to platform/physics: game code uses Collider, Rigidbody and
// Physics. The world lives in its engine's Physics phase hook and dies with the engine; colliders and bodies
// hold it weakly, so they may unregister after it is gone.
//
// At every step and query the world first syncs: it attaches colliders to the dynamic bodies of their
// objects, (re)builds shapes whose world dimensions changed, teleports bodies whose transform was moved, and
// places every other collider from its transform (unchanged ones cost a compare).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"

namespace bh {

class Collider;
class Engine;
class Rigidbody;
struct RaycastHit;

namespace detail {

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of `engine`, installed into its Physics phase on first use.
    static std::shared_ptr<PhysicsWorld> Of(Engine& engine);
    /// The world of `engine` if it has one yet.
    static std::shared_ptr<PhysicsWorld> Find(const Engine& engine);
    /// The world of Engine::Current(), or null.
    static std::shared_ptr<PhysicsWorld> Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    /// One physics step of `scaledDt` seconds: sync, simulate in fixed substeps, write the bodies back to
    /// their transforms, then decide the trigger overlaps and deliver their events. Nothing moves at dt 0.
    void Step(float scaledDt);
    /// Brings the world up to date with the scene (done by every step and query).
    void Sync();

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit);
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask);
    /// A capsule between the centres `point1` and `point2` (a sphere when they meet) swept along `direction`.
    bool Cast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance, LayerMask mask,
              QueryHits hits, RaycastHit& hit);

    Vec3 gravity() const;
    void gravity(Vec3 g);

    Vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, Vec3 v);
    void WakeUp(Rigidbody& body);
    bool IsSleeping(const Rigidbody& body) const;

    /// Registered colliders and bodies (tests and benchmarks).
    int ColliderCount() const;
    int BodyCount() const;

private:
    struct Impl;
    explicit PhysicsWorld(Engine& engine);
    const Engine* engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace detail
}  // namespace bh
