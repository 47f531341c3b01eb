#pragma once
// An engine with an empty loaded scene and quick ways to place colliders, for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace bh::physicstest {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }

    static BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.f), int layer = 0) {
        GameObject& o = CreateObject(name);
        o.layer = layer;
        o.transform().position(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    static SphereCollider& Sphere(const std::string& name, Vec3 position, float radius = 0.5f) {
        GameObject& o = CreateObject(name);
        o.transform().position(position);
        auto& s = o.AddComponent<SphereCollider>();
        s.radius = radius;
        return s;
    }
    /// A 20 x 1 x 20 slab whose top is at y = 0.
    static BoxCollider& Floor() { return Box("floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f}); }

    Engine engine;
};

inline void ExpectVecNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace bh::physicstest
