#pragma once
// Queries against the current engine's physics world, and its settings. Queries see every enabled collider
// of an active object whose layer is in the mask, triggers included; what was created, changed or moved
// earlier in the frame is seen at its new place (each query reads the transforms first).
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"

namespace bh {

class Collider;
class Engine;
class GameObject;
class Transform;

/// What a cast meets: everything on the mask's layers, or only what stands (no trigger volumes, no body
/// that physics moves).
enum class QueryHits { All, Standing };

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.f};       ///< [world] where the ray meets the surface
    Vec3 normal{0.f};      ///< unit surface normal at the point
    float distance = 0.f;  ///< from the ray's origin to the point
    /// The object of the collider hit, or null for no hit.
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float kDefaultGravityY = -9.81f;
    static constexpr float kFixedTimeStep = 1.f / 60.f;  ///< [s] one simulation substep
    static constexpr float kMaxRayDistance = 1e5f;       ///< longer rays are cut to this

    /// The closest hit along `ray` within `maxDistance` on the layers of `mask`. False, with `hit` cleared,
    /// when nothing is hit (or the direction is zero, or there is no engine).
    static bool Raycast(const Camera::Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit);

    /// The first collider a sphere of `radius` meets when moved from `origin` along `direction` up to
    /// `maxDistance`: `hit.distance` is how far its centre went, `hit.point` where it touches. A collider
    /// the sphere already overlaps where it starts is not met. False, with `hit` cleared, when nothing is met
    /// (or the direction or radius is zero, or there is no engine).
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, QueryHits hits = QueryHits::All);
    static bool SphereCast(const Camera::Ray& ray, float radius, float maxDistance, LayerMask mask,
                           RaycastHit& hit, QueryHits hits = QueryHits::All);
    /// The same for a capsule of `radius` around the segment from `point1` to `point2`.
    static bool CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                            LayerMask mask, RaycastHit& hit, QueryHits hits = QueryHits::All);

    /// Every collider that overlaps the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius,
                                                LayerMask mask = LayerMask::Everything());

    /// The gravity of the current engine's world (0, -9.81, 0) unless set.
    static Vec3 gravity();
    static void gravity(Vec3 g);

    /// Installs the physics world into the engine's Physics phase now (colliders and bodies do it themselves
    /// when they first wake). The world goes with its engine.
    static void Install(Engine& engine);
};

}  // namespace bh
