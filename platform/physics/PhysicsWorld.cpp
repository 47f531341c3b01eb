/*
 * Mirrors the scene's colliders and rigidbodies in a Bullet dynamics world, steps it and reports
 * trigger overlaps. Adding or removing a component only edits the entry lists; a sync later
 * builds, moves or rebuilds the Bullet objects from transforms and component fields, and queries
 * run that sync before they ask Bullet. A step syncs, simulates, writes body poses back to the
 * transforms, moves the standalone colliders after them, then compares the present trigger pairs
 * with the last ones and sends exits and enters. Bullet's user pointers lead back to the entries,
 * so an entry must outlive its Bullet object.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace bh::detail {
namespace {

// Broadphase groups. Colliders placed from their transforms never need pairs among themselves, so only
// pairs with a body or a trigger reach the pair cache (and the ghosts' candidate lists).
constexpr int kGroupBody = 1;
constexpr int kGroupPlaced = 2;
constexpr int kGroupTrigger = 4;
constexpr int kMaskBody = kGroupBody | kGroupPlaced | kGroupTrigger;
// kGroupPlaced is left out here. Bullet pairs two objects only if each one's group is in the
// other's mask, so two placed colliders (2 & 5 = 0) are dropped, while a placed one and a trigger
// (2 & 7 and 4 & 5) are kept.
constexpr int kMaskPlaced = kGroupBody | kGroupTrigger;
constexpr int kMaskTrigger = kGroupBody | kGroupPlaced | kGroupTrigger;

// What a Bullet object stands for: its user index 2; the user pointer is the entry, the user index the layer.
constexpr int kKindCollider = 1;
// For this kind the user pointer is a BodyEntry, not a ColliderEntry, so the kind must be tested
// before the pointer is cast.
constexpr int kKindBody = 2;

// Caps the work of one long frame: 8 substeps of 1/60 s simulate at most about 0.133 s, and Bullet
// drops the time beyond that.
constexpr int kMaxSubSteps = 8;
// Smallest half extent or radius given to Bullet, so a collider scaled to zero still has a shape.
// Cast also uses it as the axis length below which a capsule counts as a sphere.
constexpr float kMinExtent = 1e-4f;
// Bullet takes a mass of zero for a static object, so the mass is raised to this to keep the body
// dynamic.
constexpr float kMinMass = 1e-4f;
// How far, on each side, a changed collider's bounds are widened when looking for sleeping bodies
// to wake; it catches bodies that rest against it with a small gap.
constexpr btScalar kWakeMargin = 0.1f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// Quat takes w first, while Bullet stores w last; the order is swapped here and in the conversion
// above.
Quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Builds the Bullet shape centred on its own origin; the collider's centre is applied by the
// caller, through the pose or the compound child's offset.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            // The box dims are full sizes and Bullet wants half of them: a side of 2 becomes a
            // half extent of 1.
            return std::make_unique<btBoxShape>(btVector3(std::max(s.dims.x * 0.5f, kMinExtent),
                                                          std::max(s.dims.y * 0.5f, kMinExtent),
                                                          std::max(s.dims.z * 0.5f, kMinExtent)));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.dims.x, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.dims.x, kMinExtent);
            // dims.y is the whole height with caps, but Bullet wants the distance between the cap
            // centres: height 2 with radius 0.5 gives 1. A height of 0.6 with that radius would
            // give -0.4 and is held at 0, which leaves a ball.
            const float cylinder = std::max(s.dims.y - 2.f * r, 0.f);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    // Reached only for a kind outside the switch; callers store the result without a null check,
    // so a tiny sphere is returned.
    return std::make_unique<btSphereShape>(kMinExtent);
}

// Boxes that just touch count as overlapping, since the comparisons include equality.
bool AabbOverlap(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
    return aMin.x() <= bMax.x() && aMax.x() >= bMin.x() && aMin.y() <= bMax.y() && aMax.y() >= bMin.y() &&
           aMin.z() <= bMax.z() && aMax.z() >= bMin.z();
}

}  // namespace

struct BodyEntry;

// A registered collider. Standalone colliders own a Bullet object (a ghost for a trigger); a collider
// attached to a dynamic body is a child of the body's compound shape instead.
struct ColliderEntry {
    Collider* collider = nullptr;
    // Copied from the collider when it is added. It orders the collider list, the children of a
    // compound and the two sides of a trigger pair.
    std::uint64_t serial = 0;
    ColliderShape shape{};  // as built
    Vec3 center{0.f};       // the scaled centre, as built
    bool trigger = false;   // the mode it was placed in
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    BodyEntry* body = nullptr;                  // attached only
    Vec3 pos{0.f};                              // the transform as last read
    Quat rot{1.f, 0.f, 0.f, 0.f};
    int layer = -1;
    std::uint64_t changed = 0;  // the trigger evaluation that must look at it again
    // The transform's worldVersion when its placement was last read, and its lossy scale then: while the
    // version stays, the placement is the one read (standalone only).
    bool placedKnown = false;
    // Compared for equality with the transform's version in SyncStandalone, and meaningful only
    // while placedKnown is true.
    std::uint64_t placedVersion = 0;
    Vec3 scale{1.f};
};

// A registered Rigidbody. It has a Bullet body only while it is not kinematic and has at least one
// attached collider; otherwise compound and body are null and the velocity lives in the component.
struct BodyEntry {
    Rigidbody* rb = nullptr;
    std::vector<ColliderEntry*> children;  // in child order of the compound
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Asks SyncBody to rebuild the Bullet body. RemoveRigid sets it and BuildBody clears it.
    bool dirty = true;
    bool kinematic = false;
    // Whether the body was awake at the last WriteBack, so the step in which it falls asleep is
    // still written out.
    bool wasActive = false;
    float mass = 0.f;
    bool freeze = false;
    // The gravity last given to the Bullet body, zero when useGravity is off; SyncBody compares
    // against it to notice a change.
    Vec3 gravity{0.f};
    Vec3 pos{0.f};  // the transform as last read or written
    Quat rot{1.f, 0.f, 0.f, 0.f};
    int layer = -1;
    std::uint64_t changed = 0;
};

namespace {

// A trigger overlap: the colliders of serials a < b.
struct Pair {
    // References are kept next to the serials because a pair is remembered between steps, in which
    // time a collider may be destroyed.
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    Ref<Collider> first;
    Ref<Collider> second;
};
// Orders by the first serial, then the second: (2, 9) comes before (3, 4). The binary search and
// the merge of old and new overlaps both rely on this order.
bool PairLess(const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
bool SamePair(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }
// Puts the lower serial first, so a pair found from either side compares equal.
Pair MakePair(const ColliderEntry& x, const ColliderEntry& y) {
    if (x.serial < y.serial)
        return {x.serial, y.serial, Ref<Collider>(x.collider), Ref<Collider>(y.collider)};
    return {y.serial, x.serial, Ref<Collider>(y.collider), Ref<Collider>(x.collider)};
}

// Keeps objects that are on their way out from being found by queries. For a body the check covers
// its game object, not its single colliders.
bool Destroying(const btCollisionObject& obj) {
    if (obj.getUserIndex2() == kKindCollider) {
        const Collider* c = static_cast<const ColliderEntry*>(obj.getUserPointer())->collider;
        return c->destroying() || c->gameObject().destroying();
    }
    return static_cast<const BodyEntry*>(obj.getUserPointer())->rb->gameObject().destroying();
}

// Turns a Bullet hit into a collider. The child index matters only for a body, where it picks from
// the children list, which is in the compound's order; an index out of range gives null.
Collider* ColliderOf(const btCollisionObject& obj, int child) {
    if (obj.getUserIndex2() == kKindCollider)
        return static_cast<const ColliderEntry*>(obj.getUserPointer())->collider;
    const auto* b = static_cast<const BodyEntry*>(obj.getUserPointer());
    if (child < 0 || child >= static_cast<int>(b->children.size())) return nullptr;
    return b->children[static_cast<std::size_t>(child)]->collider;
}

// Colliders of one rigidbody never report each other: the same object, or under the same body.
bool SameBody(const Collider& a, const Collider& b) {
    GameObject& ga = a.gameObject();
    GameObject& gb = b.gameObject();
    if (&ga == &gb) return true;
    // Objects under different roots cannot share a parent body, so this quick test avoids two
    // searches up the hierarchy.
    if (ga.transform().root() != gb.transform().root()) return false;
    const Rigidbody* ra = ga.GetComponentInParent<Rigidbody>();
    // Two objects with no rigidbody above them are not the same body, hence the null test before
    // the comparison.
    return ra && ra == gb.GetComponentInParent<Rigidbody>();
}

// A collider on a child object of a dynamic body rides on it: the two never collide.
bool RidesOn(const btCollisionObject& placed, const btCollisionObject& body) {
    // The arguments have fixed roles, so the caller tries both orders. Without this test a child
    // collider, which follows the body's transform, would keep pushing against the body that
    // carries it.
    if (placed.getUserIndex2() != kKindCollider || body.getUserIndex2() != kKindBody) return false;
    const Collider* c = static_cast<const ColliderEntry*>(placed.getUserPointer())->collider;
    const Rigidbody* rb = static_cast<const BodyEntry*>(body.getUserPointer())->rb;
    return c->transform().IsChildOf(rb->transform());
}

// Narrowphase only where a contact can push a dynamic body: never for triggers (their overlaps are decided
// exactly by the trigger pass) nor between two colliders placed from their transforms.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Skips a pair if either side is a trigger, if neither side can be moved by physics, or if one
    // rides on the other.
    const bool skip = !a->hasContactResponse() || !b->hasContactResponse() ||
                      (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) || RidesOn(*a, *b) ||
                      RidesOn(*b, *a);
    if (!skip) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (pair.m_algorithm) {  // a pair that stopped counting must not keep old contacts for the solver
        // The algorithm sits in memory owned by the dispatcher, so it is destroyed by hand and
        // then given back, not deleted. Clearing the pointer lets a new one be made if the pair
        // counts again.
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

// Whether two objects really overlap (a touch counts), and which children of `watch` (a compound) do.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    // Set when the other object is a body. For a standalone collider it stays null, and only `any`
    // is read afterwards.
    const btCollisionObject* watch = nullptr;
    bool any = false;
    std::vector<int> children;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are still a little apart; a positive distance is such a
        // gap and does not count as a touch.
        if (cp.getDistance() > 0.f) return 0.f;
        any = true;
        const btCollisionObjectWrapper* w = w0->getCollisionObject() == watch ? w0 : w1;
        // Several contact points on one child push its index several times; DecideOverlaps removes
        // the repeated pairs.
        if (w->m_index >= 0) children.push_back(w->m_index);
        return 0.f;
    }
};

// Everything overlapping a probe, on the layers of a mask.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& p, std::uint32_t m) : probe(&p), mask(m) {}
    const btCollisionObject* probe;
    std::uint32_t mask;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The Bullet user index holds the layer, kept current by the syncs, so the mask is tested
        // without going to the game object.
        return LayerMask{mask}.Contains(obj->getUserIndex()) && !Destroying(*obj);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.f) return 0.f;
        const btCollisionObjectWrapper* w = w0->getCollisionObject() == probe ? w1 : w0;
        // For a standalone collider the index is ignored. For a body a missing index falls back to
        // the first child. One collider can be added more than once here; OverlapSphere removes
        // the repeats.
        if (Collider* c = ColliderOf(*w->getCollisionObject(), w->m_index < 0 ? 0 : w->m_index))
            found.push_back(c);
        return 0.f;
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t m)
        : ClosestRayResultCallback(from, to), mask(m) {}
    std::uint32_t mask;
    // Belongs to the closest hit so far: Bullet passes on hits no farther than the best one, so
    // the last one recorded is the one the base class keeps.
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return LayerMask{mask}.Contains(obj->getUserIndex()) && !Destroying(*obj);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A compound reports which child was hit as the "triangle" index.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, std::uint32_t m, bool standing)
        : ClosestConvexResultCallback(from, to), mask(m), standingOnly(standing) {}
    std::uint32_t mask;
    bool standingOnly;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The layer is tested first, and things being destroyed are refused in either mode.
        if (!LayerMask{mask}.Contains(obj->getUserIndex()) || Destroying(*obj)) return false;
        // Standing things: no trigger volume, and no body that physics moves.
        return !standingOnly || (obj->hasContactResponse() && obj->isStaticOrKinematicObject());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // As for rays, the compound child arrives as the triangle index; -1 means no child was
        // named.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Maps an engine to its world. The pointers are weak, so being listed does not keep a world alive;
// an entry may therefore be expired and must be locked before use.
std::unordered_map<const Engine*, std::weak_ptr<PhysicsWorld>>& Registry() {
    // Never destroyed, so a world that dies during static destruction can still take itself out.
    static auto* worlds = new std::unordered_map<const Engine*, std::weak_ptr<PhysicsWorld>>();
    return *worlds;
}

}  // namespace

// Owns the Bullet world, the entries and the memory of the last trigger evaluation. Entries are
// held by unique_ptr because Bullet user pointers and the components' entry_ point at them: the
// vectors may grow or shift without moving an entry.
struct PhysicsWorld::Impl {
    Impl() {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        dispatcher->setNearCallback(NearCallback);
        ghostPairs = std::make_unique<btGhostPairCallback>();
        broadphase = std::make_unique<btDbvtBroadphase>();
        // Without this callback the ghost objects would not learn of their broadphase pairs, and
        // the triggers would have no candidates to test.
        broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs.get());
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          config.get());
        world->setGravity(ToBt(gravity));
        // Placed colliders update their bounds when they move; sleeping bodies keep theirs.
        world->setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        // Objects leave the Bullet world before their shapes are freed, and the Bullet parts then
        // go in reverse order of construction. RemoveRigid also writes the last velocity into the
        // Rigidbody, so the component must still exist here.
        for (auto& b : bodies) RemoveRigid(*b);
        for (auto& e : colliders)
            if (e->object) world->removeCollisionObject(e->object.get());
        bodies.clear();
        colliders.clear();
        world.reset();
        solver.reset();
        broadphase.reset();
        ghostPairs.reset();
        dispatcher.reset();
        config.reset();
    }

    // Bullet, in construction order (the pair cache refers to the ghost callback).
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btGhostPairCallback> ghostPairs;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    Vec3 gravity{0.f, Physics::kDefaultGravityY, 0.f};
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // by serial
    std::vector<std::unique_ptr<BodyEntry>> bodies;         // by registration
    std::vector<Pair> overlaps;                             // the trigger overlaps at the last evaluation
    std::uint64_t evalStamp = 1;                            // the number of the next trigger evaluation
    // Set when which collider belongs to which body may have changed; the next Sync then runs
    // Reattach.
    bool structureDirty = false;
    bool forceTriggers = true;  // the next evaluation tests every candidate

    // Looks only at the object itself, not at its parents, so a collider on a child object stays
    // standalone. Null if the object has no dynamic body.
    BodyEntry* DynamicBodyOf(const GameObject& go) {
        for (auto& b : bodies)
            if (!b->kinematic && &b->rb->gameObject() == &go) return b.get();
        return nullptr;
    }

    // Wakes the sleeping bodies whose bounds come within the margin of the given box. With a body
    // ending at x = 1, a box starting at 1.08 is widened to 0.98 and wakes it; one starting at
    // 1.15 reaches 1.05 and does not.
    void WakeAround(const btVector3& min, const btVector3& max) {
        const btVector3 m(kWakeMargin, kWakeMargin, kWakeMargin);
        for (auto& b : bodies) {
            if (!b->body || b->body->isActive()) continue;
            const btBroadphaseProxy* p = b->body->getBroadphaseHandle();
            if (p && AabbOverlap(p->m_aabbMin, p->m_aabbMax, min - m, max + m)) b->body->activate(true);
        }
    }
    void WakeAround(const btCollisionObject& obj) {
        if (const btBroadphaseProxy* p = obj.getBroadphaseHandle()) WakeAround(p->m_aabbMin, p->m_aabbMax);
    }

    // The centre is already scaled, so it is only rotated and added: position (5, 0, 0) with
    // centre (0, 1, 0) and a quarter turn about Z gives (4, 0, 0).
    static btTransform PoseOf(const ColliderEntry& e) {
        return btTransform(ToBt(e.rot), ToBt(e.pos + e.rot * e.center));
    }

    // Standalone colliders.

    void AddStandalone(ColliderEntry& e) {
        // Expects the shape and the world transform to be set already, because Bullet computes the
        // bounds as the object is added.
        btCollisionObject& obj = *e.object;
        const bool trigger = e.trigger;
        world->addCollisionObject(&obj, trigger ? kGroupTrigger : kGroupPlaced,
                                  trigger ? kMaskTrigger : kMaskPlaced);
        // Only moves (made by the sync) update its bounds.
        obj.setActivationState(ISLAND_SLEEPING);
        // A body asleep beside the new collider would otherwise not react to it until something
        // else woke it.
        WakeAround(obj);
    }

    void BuildStandalone(ColliderEntry& e) {
        Transform& t = e.collider->transform();
        // The version is not recorded here; the SyncStandalone that follows in the same Sync reads
        // the placement once more and records it.
        e.placedKnown = false;
        const Vec3 s = t.lossyScale();
        e.shape = e.collider->WorldShape(s);
        e.center = e.collider->center * s;
        e.pos = t.position();
        e.rot = t.rotation();
        e.layer = e.collider->gameObject().layer;
        e.btShape = MakeShape(e.shape);
        if (e.trigger) {
            e.object = std::make_unique<btGhostObject>();
            // The flag by which NearCallback and standing sweeps tell a trigger from a solid
            // collider.
            e.object->setCollisionFlags(e.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        } else {
            e.object = std::make_unique<btCollisionObject>();
        }
        e.object->setCollisionShape(e.btShape.get());
        // User pointer, layer and kind must be in place before the object enters the world, since
        // the callbacks read them.
        e.object->setUserPointer(&e);
        e.object->setUserIndex(e.layer);
        e.object->setUserIndex2(kKindCollider);
        e.object->setWorldTransform(PoseOf(e));
        AddStandalone(e);
        e.changed = evalStamp;
    }

    // Brings the Bullet object up to date in one of three ways: nothing if placement and shape are
    // as last read, a move if only the pose or centre differs, or removal and re-adding if the
    // shape differs.
    void SyncStandalone(ColliderEntry& e) {
        Transform& t = e.collider->transform();
        const int layer = e.collider->gameObject().layer;
        // Checked before the early return because a layer change does not show in the transform's
        // version. The broadphase groups do not depend on the layer, so no rebuild is needed.
        if (layer != e.layer) {
            e.layer = layer;
            e.object->setUserIndex(layer);
        }
        // Most colliders stand still: one whose transform has not moved since it was read changes only when
        // its own fields (size, centre) do.
        const std::uint64_t version = t.worldVersion();
        if (e.placedKnown && version == e.placedVersion && e.collider->WorldShape(e.scale) == e.shape &&
            e.collider->center * e.scale == e.center)
            return;
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        const Vec3 s = t.lossyScale();
        e.placedKnown = true;
        e.placedVersion = version;
        e.scale = s;
        const ColliderShape shape = e.collider->WorldShape(s);
        const Vec3 c = e.collider->center * s;
        btCollisionObject& obj = *e.object;
        if (shape != e.shape) {
            // Bodies resting on the old shape are woken while its bounds are still known;
            // AddStandalone wakes those near the new one.
            WakeAround(obj);
            // Removal drops the cached pairs, whose contact algorithms were chosen for the old
            // shape. It must come before btShape is replaced, which frees that shape.
            world->removeCollisionObject(&obj);
            e.shape = shape;
            e.center = c;
            e.pos = p;
            e.rot = q;
            e.btShape = MakeShape(shape);
            obj.setCollisionShape(e.btShape.get());
            obj.setWorldTransform(PoseOf(e));
            AddStandalone(e);
            e.changed = evalStamp;
        } else if (p != e.pos || q != e.rot || c != e.center) {
            // Called before and after the move: first for bodies that lose their support, then for
            // bodies the collider has arrived at.
            WakeAround(obj);
            e.pos = p;
            e.rot = q;
            e.center = c;
            obj.setWorldTransform(PoseOf(e));
            // Needed because the world does not refresh the bounds of sleeping objects by itself;
            // without it queries and pairs would use the old place.
            world->updateSingleAabb(&obj);
            WakeAround(obj);
            e.changed = evalStamp;
        }
    }

    // Bodies.

    void RemoveRigid(BodyEntry& b) {
        // Saves the linear velocity in the component so that BuildBody can give it to the next
        // Bullet body. With no Bullet body the call merely marks the entry for rebuilding; the
        // children stay listed in either case.
        if (b.body) {
            b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
            world->removeRigidBody(b.body.get());
            b.body.reset();
        }
        // Freed after the body, which refers to it. The children's own shapes belong to their
        // entries and remain.
        b.compound.reset();
        b.dirty = true;
        b.wasActive = false;
    }

    // Takes the collider out of Bullet, whether attached or standalone. Afterwards it has neither
    // body nor object, the state Reattach reads as not yet placed.
    void Detach(ColliderEntry& e) {
        if (BodyEntry* b = e.body) {
            RemoveRigid(*b);  // first: its compound refers to this collider's shape
            b->children.erase(std::remove(b->children.begin(), b->children.end(), &e), b->children.end());
            e.body = nullptr;
        }
        if (e.object) {
            // Must come before the removal, because the bounds go away with the broadphase proxy.
            WakeAround(*e.object);
            world->removeCollisionObject(e.object.get());
            e.object.reset();
        }
    }

    void BuildBody(BodyEntry& b, Vec3 p, Quat q) {
        // The old compound has to go first: the loop below replaces the child shapes it points to.
        RemoveRigid(b);
        Rigidbody& rb = *b.rb;
        // Fixes the compound's child order by serial, whatever order the colliders were attached
        // in. Child i in Bullet is children[i], which ColliderOf and the trigger pass depend on.
        std::sort(b.children.begin(), b.children.end(),
                  [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
        // One scale serves all the children, since attached colliders sit on the body's own
        // object.
        const Vec3 s = rb.transform().lossyScale();
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
        for (ColliderEntry* e : b.children) {
            e->shape = e->collider->WorldShape(s);
            e->center = e->collider->center * s;
            e->btShape = MakeShape(e->shape);
            btTransform local;
            local.setIdentity();
            // Only the centre is an offset. The body's origin is the transform's position, and
            // Bullet treats that origin as the centre of mass even if the colliders lie to one
            // side.
            local.setOrigin(ToBt(e->center));
            b.compound->addChildShape(local, e->btShape.get());
            e->changed = evalStamp;
        }
        b.mass = std::max(rb.mass, kMinMass);
        b.freeze = rb.freezeRotation;
        btVector3 inertia(0.f, 0.f, 0.f);
        b.compound->calculateLocalInertia(b.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get(), inertia);
        b.body = std::make_unique<btRigidBody>(info);
        const btTransform pose(ToBt(q), ToBt(p));
        b.body->setWorldTransform(pose);
        // Both poses are set, since Bullet keeps a second one for interpolation that would
        // otherwise stay at the identity from construction.
        b.body->setInterpolationWorldTransform(pose);
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        // With an angular factor of zero, contacts cannot turn the body; it still moves.
        if (b.freeze) b.body->setAngularFactor(0.f);
        // Must be set before the body is added: otherwise Bullet would give it the world's gravity
        // then, and again when the world's gravity changes, overriding useGravity.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.layer = rb.gameObject().layer;
        b.body->setUserPointer(&b);
        b.body->setUserIndex(b.layer);
        b.body->setUserIndex2(kKindBody);
        world->addRigidBody(b.body.get(), kGroupBody, kMaskBody);
        b.gravity = rb.useGravity ? gravity : Vec3(0.f);
        b.body->setGravity(ToBt(b.gravity));
        b.pos = p;
        b.rot = q;
        b.dirty = false;
        b.wasActive = true;
        b.changed = evalStamp;
    }

    void SyncBody(BodyEntry& b) {
        // The colliders of a kinematic body are standalone and follow their transforms, so there
        // is nothing to simulate.
        if (b.kinematic) return;
        // With no colliders there is no Bullet body; RemoveRigid keeps its velocity for when a
        // collider is attached again.
        if (b.children.empty()) {
            if (b.body) RemoveRigid(b);
            return;
        }
        Rigidbody& rb = *b.rb;
        Transform& t = rb.transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        // The mass is clamped before comparing, as BuildBody clamped it. A mass of 0 is stored as
        // 0.0001, and comparing it raw would rebuild the body at each sync.
        bool rebuild =
            b.dirty || !b.body || std::max(rb.mass, kMinMass) != b.mass || rb.freezeRotation != b.freeze;
        if (!rebuild) {
            const Vec3 s = t.lossyScale();
            // A new scale, size or centre changes the compound and its inertia, so one differing
            // child is enough to rebuild the whole body.
            for (const ColliderEntry* e : b.children)
                if (e->collider->WorldShape(s) != e->shape || e->collider->center * s != e->center) {
                    rebuild = true;
                    break;
                }
        }
        if (rebuild) {
            BuildBody(b, p, q);
            return;
        }
        btRigidBody& body = *b.body;
        if (const int layer = rb.gameObject().layer; layer != b.layer) {
            b.layer = layer;
            body.setUserIndex(layer);
        }
        // b.pos and b.rot hold what WriteBack last read from the transform, so the body's own
        // motion is not mistaken for a teleport.
        if (p != b.pos || q != b.rot) {  // moved by its transform: a teleport that keeps the velocity
            const btTransform pose(ToBt(q), ToBt(p));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            world->updateSingleAabb(&body);
            b.pos = p;
            b.rot = q;
            b.changed = evalStamp;
        }
        const Vec3 g = rb.useGravity ? gravity : Vec3(0.f);
        // Catches both a switch of useGravity and a new world gravity. The body is woken, since a
        // sleeping one would ignore the change.
        if (g != b.gravity) {
            b.gravity = g;
            body.setGravity(ToBt(g));
            body.activate(true);
        }
    }

    /// Writes simulated bodies to their transforms; true if any moved.
    bool WriteBack() {
        bool moved = false;
        for (auto& b : bodies) {
            if (!b->body) continue;
            const bool active = b->body->isActive();
            if (active || b->wasActive) {  // once more as it falls asleep, for its last step
                Transform& t = b->rb->transform();
                const btTransform& pose = b->body->getWorldTransform();
                t.position(FromBt(pose.getOrigin()));
                t.rotation(FromBt(pose.getRotation()));
                // Read back from the transform instead of kept from Bullet: SyncBody compares
                // exactly, and a value rounded on its way through the transform would look like a
                // teleport at the next sync.
                b->pos = t.position();
                b->rot = t.rotation();
                b->changed = evalStamp;
                moved = true;
            }
            b->wasActive = active;
        }
        return moved;
    }

    // Attachment: every non-trigger collider on an object with a dynamic body is part of that body.
    void Reattach() {
        structureDirty = false;
        // Pairs may now be reached through a different Bullet object, so the remembered answers
        // are not reused for the next evaluation.
        forceTriggers = true;
        for (auto& b : bodies) {
            // A body that changes mode loses its Bullet body here. If it became kinematic,
            // DynamicBodyOf no longer finds it and the loop below makes its colliders standalone.
            if (b->kinematic != b->rb->isKinematic) RemoveRigid(*b);
            b->kinematic = b->rb->isKinematic;
        }
        for (auto& e : colliders) {
            const bool trigger = e->collider->isTrigger;
            BodyEntry* want = trigger ? nullptr : DynamicBodyOf(e->collider->gameObject());
            // Skips a collider that is already placed as wanted. One with neither body nor object,
            // being new or having lost its body, is not skipped, even though both `want` and
            // `body` may be null.
            if ((e->body || e->object) && want == e->body && trigger == e->trigger) continue;
            Detach(*e);
            e->trigger = trigger;
            e->changed = evalStamp;
            if (want) {
                want->children.push_back(e.get());
                // Marks the body dirty, so SyncBody, which runs next, builds a compound that
                // includes the new child.
                RemoveRigid(*want);
                e->body = want;
            } else {
                BuildStandalone(*e);
            }
        }
    }

    void Sync() {
        // isKinematic and isTrigger are compared with the modes in use at each sync, so a change
        // of either takes effect without a notice from the component.
        if (!structureDirty) {
            for (auto& b : bodies)
                if (b->kinematic != b->rb->isKinematic) structureDirty = true;
            for (auto& e : colliders)
                if (e->trigger != e->collider->isTrigger) structureDirty = true;
        }
        // Comes before the two loops: they rely on each collider being attached or standalone, and
        // on changed bodies being marked dirty.
        if (structureDirty) Reattach();
        for (auto& b : bodies) SyncBody(*b);
        for (auto& e : colliders)
            if (e->object) SyncStandalone(*e);
    }

    // Triggers.

    bool WasOverlapping(const ColliderEntry& x, const ColliderEntry& y) const {
        // Requires `overlaps` to be sorted by PairLess, as DecideOverlaps returns it;
        // ForgetOverlaps keeps the order.
        const Pair key = MakePair(x, y);
        return std::binary_search(overlaps.begin(), overlaps.end(), key, PairLess);
    }

    /// The overlaps of now: every trigger's broadphase candidates, each decided exactly (a pair neither of
    /// whose sides has changed since the last evaluation keeps its last answer).
    std::vector<Pair> DecideOverlaps() {
        const std::uint64_t now = evalStamp;
        const bool all = forceTriggers;
        std::vector<Pair> found;
        for (auto& te : colliders) {
            ColliderEntry& t = *te;
            if (!t.trigger || !t.object) continue;
            auto* ghost = static_cast<btGhostObject*>(t.object.get());
            // Candidates come from bounding boxes, so being in this list does not yet mean a real
            // overlap.
            for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
                btCollisionObject* other = ghost->getOverlappingObject(i);
                if (other->getUserIndex2() == kKindCollider) {
                    const ColliderEntry& o = *static_cast<const ColliderEntry*>(other->getUserPointer());
                    if (o.trigger && o.serial < t.serial) continue;  // that trigger's own pass decides it
                    bool touching;
                    // Say the stamp is 7. A collider that moved since the last evaluation carries
                    // 7, and 7 < 7 is false, so it is tested. The stamp then becomes 8, and if
                    // nothing moves, 7 < 8 lets the next evaluation reuse the answer.
                    if (!all && t.changed < now && o.changed < now) {
                        touching = WasOverlapping(t, o);
                    } else {
                        TouchCallback cb;
                        world->contactPairTest(ghost, other, cb);
                        touching = cb.any && !SameBody(*t.collider, *o.collider);
                    }
                    if (touching) found.push_back(MakePair(t, o));
                } else {
                    const BodyEntry& b = *static_cast<const BodyEntry*>(other->getUserPointer());
                    if (!all && t.changed < now && b.changed < now) {
                        // Uses the remembered answer for each child separately, because a trigger
                        // may touch some colliders of a body and not others.
                        for (const ColliderEntry* c : b.children)
                            if (WasOverlapping(t, *c)) found.push_back(MakePair(t, *c));
                        continue;
                    }
                    TouchCallback cb;
                    cb.watch = other;
                    world->contactPairTest(ghost, other, cb);
                    for (int child : cb.children) {
                        if (child >= static_cast<int>(b.children.size())) continue;
                        const ColliderEntry& c = *b.children[static_cast<std::size_t>(child)];
                        if (!SameBody(*t.collider, *c.collider)) found.push_back(MakePair(t, c));
                    }
                }
            }
        }
        // Sorting and removing repeats gives EvaluateTriggers a list it can merge and
        // WasOverlapping a list it can search.
        std::sort(found.begin(), found.end(), PairLess);
        found.erase(std::unique(found.begin(), found.end(), SamePair), found.end());
        return found;
    }

    // Holds its own references, because callbacks can change the overlap list while the events are
    // being sent.
    struct Event {
        bool enter;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    std::vector<Event> EvaluateTriggers() {
        std::vector<Pair> current = DecideOverlaps();
        std::vector<Event> events;
        // Leaves first, then enters, each in creation order of the pair.
        std::size_t i = 0, j = 0;
        std::vector<Event> enters;
        // Walks two sorted lists together. With old (1,4), (2,3) and new (2,3), (2,5): (1,4) is
        // only in the old one and leaves, (2,3) is in both and gives nothing, (2,5) is only in the
        // new one and enters.
        while (i < overlaps.size() || j < current.size()) {
            if (j == current.size() || (i < overlaps.size() && PairLess(overlaps[i], current[j]))) {
                events.push_back({false, overlaps[i].first, overlaps[i].second});
                ++i;
            } else if (i == overlaps.size() || PairLess(current[j], overlaps[i])) {
                enters.push_back({true, current[j].first, current[j].second});
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        events.insert(events.end(), enters.begin(), enters.end());
        // The new state is stored before any callback runs, so a collider removed by a callback is
        // forgotten from the new list.
        overlaps = std::move(current);
        forceTriggers = false;
        // Changes made from here on, including those by trigger callbacks, carry the new number
        // and are tested at the next evaluation.
        ++evalStamp;
        return events;
    }

    // Drops the pairs of a collider that is being unregistered, so no exit is sent for them at the
    // next evaluation.
    void ForgetOverlaps(std::uint64_t serial) {
        overlaps.erase(std::remove_if(overlaps.begin(), overlaps.end(),
                                      [serial](const Pair& p) { return p.a == serial || p.b == serial; }),
                       overlaps.end());
    }
};

namespace {

bool Live(const Collider* c) { return c && !c->destroying() && !c->gameObject().destroying(); }

void Send(GameObject& receiver, Collider& other, bool enter) {
    Ref<GameObject> self(receiver);
    Ref<Collider> otherRef(other);
    // A copy of the component list, since a callback may add or remove components. Those added
    // during the sending do not get this event.
    std::vector<Ref<Component>> comps;
    comps.reserve(receiver.components().size());
    for (const auto& c : receiver.components()) comps.emplace_back(c.get());
    for (const Ref<Component>& r : comps) {
        // Either side can be destroyed by the previous callback, so both are checked before each
        // call.
        if (!self || !otherRef) return;
        Component* c = r.get();
        if (!c || c->destroying()) continue;
        if (enter)
            c->OnTriggerEnter(*otherRef);
        else
            c->OnTriggerExit(*otherRef);
    }
}

}  // namespace

// The world.

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    auto& worlds = Registry();
    // Expired unless a newer world of the same engine has taken the slot already.
    if (auto it = worlds.find(engine_); it != worlds.end() && it->second.expired()) worlds.erase(it);
    // Clears the components' links to entries that are about to be freed, so a later Remove or
    // velocity read does not follow them.
    for (auto& e : impl_->colliders) {
        e->collider->entry_ = nullptr;
        e->collider->world_.reset();
    }
    // The rigidbodies must still be alive: impl_ is destroyed after this body runs, and its
    // destructor writes their velocities.
    for (auto& b : impl_->bodies) {
        b->rb->entry_ = nullptr;
        b->rb->world_.reset();
    }
}

// Null if the engine has no world, or if the listed one is already gone.
std::shared_ptr<PhysicsWorld> PhysicsWorld::Find(const Engine& engine) {
    auto& worlds = Registry();
    auto it = worlds.find(&engine);
    return it == worlds.end() ? nullptr : it->second.lock();
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(Engine& engine) {
    if (auto w = Find(engine)) return w;
    std::shared_ptr<PhysicsWorld> w(new PhysicsWorld(engine));
    Registry()[&engine] = w;
    // The hook's captured pointer owns the world, while the registry only observes it; without the
    // hook the world would die with the caller's last pointer.
    engine.SetPhase(FramePhase::Physics, [w](float) {
        // A copy: a callback that replaces this hook must not take the world away mid-step.
        const std::shared_ptr<PhysicsWorld> keep = w;
        keep->Step(Time::deltaTime());
    });
    return w;
}

// Does not create a world: null when there is no current engine or it has none yet.
std::shared_ptr<PhysicsWorld> PhysicsWorld::Current() {
    const Engine* e = Engine::Current();
    return e ? Find(*e) : nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.entry_) {
        // Adding twice to the same world does nothing; a collider registered in another world is
        // taken out of that one first.
        if (collider.world_.lock().get() == this) return;
        if (auto other = collider.world_.lock()) other->Remove(collider);
    }
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &collider;
    e->serial = collider.serial_;
    e->changed = impl_->evalStamp;
    collider.entry_ = e.get();
    // weak_from_this needs a world already held by a shared_ptr, so components cannot be added
    // from the constructor.
    collider.world_ = weak_from_this();
    auto& list = impl_->colliders;
    // Keeps the list sorted by serial even when an older collider is registered after a newer one.
    auto at = std::upper_bound(
        list.begin(), list.end(), e->serial,
        [](std::uint64_t s, const std::unique_ptr<ColliderEntry>& x) { return s < x->serial; });
    list.insert(at, std::move(e));
    // No Bullet object is made yet; the next Sync does that, so several changes in a row cost one
    // Reattach.
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    auto* e = static_cast<ColliderEntry*>(collider.entry_);
    if (!e || collider.world_.lock().get() != this) return;
    // If the collider was part of a body, this leaves the body dirty, and SyncBody rebuilds it
    // from the remaining children without a Reattach.
    impl_->Detach(*e);
    impl_->ForgetOverlaps(e->serial);
    collider.entry_ = nullptr;
    collider.world_.reset();
    auto& list = impl_->colliders;
    // Frees the entry, so it comes last: the steps above still use it.
    list.erase(std::remove_if(list.begin(), list.end(), [e](const auto& x) { return x.get() == e; }),
               list.end());
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.entry_) {
        if (body.world_.lock().get() == this) return;
        if (auto other = body.world_.lock()) other->Remove(body);
    }
    auto b = std::make_unique<BodyEntry>();
    b->rb = &body;
    // Takes the present mode, so Reattach does not see a change of mode for a body that was just
    // added.
    b->kinematic = body.isKinematic;
    body.entry_ = b.get();
    body.world_ = weak_from_this();
    impl_->bodies.push_back(std::move(b));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    auto* b = static_cast<BodyEntry*>(body.entry_);
    if (!b || body.world_.lock().get() != this) return;
    impl_->RemoveRigid(*b);
    // These colliders now have neither body nor object. The Reattach requested below places them
    // again, as standalone ones since their body is gone.
    for (ColliderEntry* e : b->children) e->body = nullptr;
    b->children.clear();
    body.entry_ = nullptr;
    body.world_.reset();
    auto& list = impl_->bodies;
    list.erase(std::remove_if(list.begin(), list.end(), [b](const auto& x) { return x.get() == b; }),
               list.end());
    impl_->structureDirty = true;
}

void PhysicsWorld::Sync() { impl_->Sync(); }

void PhysicsWorld::Step(float scaledDt) {
    Impl& w = *impl_;
    // Runs even when time stands still, so transform changes still reach Bullet; the simulation
    // and trigger callbacks are then skipped.
    w.Sync();
    if (!(scaledDt > 0.f)) return;  // time scale 0: physics stands still
    // One more than the whole substeps in the frame, because time left over from earlier frames
    // can complete another. For 0.02 s, 1.2 is cut to 1 and the limit is 2; for 0.3 s, the 19 is
    // held at 8.
    const int subSteps =
        std::clamp(static_cast<int>(scaledDt / Physics::kFixedTimeStep) + 1, 1, kMaxSubSteps);
    w.world->stepSimulation(scaledDt, subSteps, Physics::kFixedTimeStep);
    // The bodies have just moved their transforms, so standalone colliders below them must follow
    // before the triggers are evaluated, or overlaps would lag a step.
    if (w.WriteBack())
        for (auto& e : w.colliders)  // colliders riding on bodies (triggers on them, colliders of children)
            if (e->object) w.SyncStandalone(*e);
    const std::vector<Impl::Event> events = w.EvaluateTriggers();
    for (const Impl::Event& ev : events) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        // Either may have been switched off (unregistered) or destroyed by an earlier callback of this step.
        if (!Live(a) || !Live(b) || !a->entry_ || !b->entry_) continue;
        // The object of the older collider, the one with the lower serial, hears of the pair
        // first, then the other.
        Send(a->gameObject(), *b, ev.enter);
        // Fetched again because the callbacks just sent may have destroyed or unregistered either
        // collider.
        a = ev.a.get();
        b = ev.b.get();
        if (!Live(a) || !Live(b) || !a->entry_ || !b->entry_) continue;
        Send(b->gameObject(), *a, ev.enter);
    }
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit) {
    hit = RaycastHit{};
    const float len = glm::length(direction);
    // Written as negated comparisons so that a NaN length or distance is refused too.
    if (!(len > 0.f) || !(maxDistance > 0.f) || mask.value == 0 || !std::isfinite(len)) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
    const Vec3 dir = direction / len;
    // Follows the argument checks, so a refused query does no sync work.
    impl_->Sync();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, mask.value);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return false;
    Collider* c = ColliderOf(*cb.m_collisionObject, cb.child < 0 ? 0 : cb.child);
    if (!c) return false;
    hit.collider = c;
    hit.point = FromBt(cb.m_hitPointWorld);
    const btVector3 n = cb.m_hitNormalWorld;
    // Without a usable normal, the reverse of the ray's direction stands in, so the caller still
    // gets a unit vector.
    hit.normal = n.length2() > 0.f ? FromBt(n.normalized()) : -dir;
    // Bullet gives the hit as a fraction of the ray, which was cut to maxDistance: 0.25 of a ray
    // of 40 is 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

// Serves sphere and capsule casts alike: equal points give a sphere. The shape is swept from the
// middle of the segment without turning on its way.
bool PhysicsWorld::Cast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                        LayerMask mask, QueryHits hits, RaycastHit& hit) {
    hit = RaycastHit{};
    const float len = glm::length(direction);
    if (!(len > 0.f) || !(maxDistance > 0.f) || !(radius > 0.f) || mask.value == 0 || !std::isfinite(len) ||
        !std::isfinite(radius))
        return false;
    maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
    const Vec3 dir = direction / len;
    impl_->Sync();
    // A capsule's axis is its local Y; a sphere is a capsule of no height.
    const Vec3 axis = point2 - point1;
    const float height = glm::length(axis);
    const Vec3 middle = (point1 + point2) * 0.5f;
    btQuaternion turn = btQuaternion::getIdentity();
    // Also guards the division below against an axis of no length.
    if (height > kMinExtent) {
        const Vec3 up = axis / height;
        // The turn that takes up to the capsule's axis is about their cross product, by the angle
        // from their dot product. For an axis along +X with up as +Y, that is 90 degrees about -Z.
        const Vec3 cross = glm::cross(kUp, up);
        const float dot = glm::dot(kUp, up);
        // When the axis is parallel to up, the cross product vanishes and cannot be normalized.
        // The same direction needs no turn; the opposite one gets a half turn about X.
        if (glm::length(cross) > 1e-6f)
            turn = btQuaternion(ToBt(glm::normalize(cross)), std::acos(std::clamp(dot, -1.f, 1.f)));
        else if (dot < 0.f)
            turn = btQuaternion(btVector3(1.f, 0.f, 0.f), SIMD_PI);
    }
    btSphereShape sphere(radius);
    // Bullet's capsule height is the distance between the cap centres, which is just the length of
    // the segment, so no radius is subtracted as in MakeShape.
    btCapsuleShape capsule(radius, height);
    const btConvexShape* shape = height > kMinExtent ? static_cast<btConvexShape*>(&capsule) : &sphere;
    const btTransform from(turn, ToBt(middle));
    const btTransform to(turn, ToBt(middle + dir * maxDistance));
    SweepCallback cb(from.getOrigin(), to.getOrigin(), mask.value, hits == QueryHits::Standing);
    impl_->world->convexSweepTest(shape, from, to, cb);
    if (!cb.hasHit() || !cb.m_hitCollisionObject) return false;
    Collider* c = ColliderOf(*cb.m_hitCollisionObject, cb.child < 0 ? 0 : cb.child);
    if (!c) return false;
    hit.collider = c;
    hit.point = FromBt(cb.m_hitPointWorld);
    const btVector3 n = cb.m_hitNormalWorld;
    hit.normal = n.length2() > 0.f ? FromBt(n.normalized()) : -dir;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, LayerMask mask) {
    if (!(radius > 0.f) || mask.value == 0) return {};
    impl_->Sync();
    btSphereShape sphere(radius);
    // A temporary object that is not added to the world: the contact test takes it from outside,
    // and it ends with this call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(probe, mask.value);
    impl_->world->contactTest(&probe, cb);
    std::vector<Collider*>& out = cb.found;
    // Sorting gives the creation order and also brings repeats of one collider together, which
    // unique needs in order to drop them.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::gravity(Vec3 g) {
    if (g == impl_->gravity) return;
    impl_->gravity = g;
    impl_->world->setGravity(ToBt(g));
    // Bodies own their gravity (useGravity); the next sync gives each the new one and wakes it.
}

Vec3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    const auto* b = static_cast<const BodyEntry*>(body.entry_);
    // While a Bullet body exists, its velocity is the current one; the component's copy is
    // refreshed when that body is removed.
    if (b && b->body) return FromBt(b->body->getLinearVelocity());
    return body.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& body, Vec3 v) {
    // Stored in the component as well, so a velocity set before the Bullet body exists is applied
    // when BuildBody makes it.
    body.velocity_ = v;
    auto* b = static_cast<BodyEntry*>(body.entry_);
    if (b && b->body) {
        b->body->setLinearVelocity(ToBt(v));
        b->body->activate(true);
    }
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
    auto* b = static_cast<BodyEntry*>(body.entry_);
    // Without a Bullet body, as for a kinematic one or one with no colliders, there is nothing to
    // wake.
    if (b && b->body) b->body->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    const auto* b = static_cast<const BodyEntry*>(body.entry_);
    // A body that is still settling but not yet put to sleep counts as awake, and so does one
    // without a Bullet body.
    return b && b->body && b->body->getActivationState() == ISLAND_SLEEPING;
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }

}  // namespace bh::detail
