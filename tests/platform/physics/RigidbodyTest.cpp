/*
 * Runs the engine for set times and checks how bodies fall, rest, sleep, freeze and move, and how
 * the physics world comes and goes with its engine. Resting heights are worked out from shape
 * sizes and compared within a tolerance, because contacts settle only roughly. Some tests write
 * transforms and velocities between steps, which the simulation must take up when it runs on. The
 * last two cover lifetime: a world for each engine, and components that outlast theirs.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::physicstest {
namespace {

using Bodies = PhysicsTest;

constexpr float kRestTolerance = 0.05f;

Rigidbody& Dynamic(Collider& c) { return c.gameObject().AddComponent<Rigidbody>(); }

TEST_F(Bodies, DroppedShapesComeToRestOnTheFloor) {
    Floor();
    struct Case {
        const char* name;
        Vec3 scale;
        float restY;  // the centre at rest
    };
    float x = -8.f;
    std::vector<std::pair<Case, Rigidbody*>> dropped;
    // The rest height is half the scaled height: 2 / 2 = 1 for the tall box and the capsule, 1 / 2
    // = 0.5 for the others.
    for (const Case& c : {Case{"box", Vec3(1.f), 0.5f}, Case{"tall box", {1.f, 2.f, 1.f}, 1.f},
                          Case{"sphere", Vec3(1.f), 0.5f}, Case{"capsule", Vec3(1.f), 1.f}}) {
        GameObject& o = CreateObject(c.name);
        o.transform().position({x += 3.f, 4.f, 0.f});
        o.transform().localScale(c.scale);
        const std::string name = c.name;
        if (name == "sphere")
            o.AddComponent<SphereCollider>();
        else if (name == "capsule")
            o.AddComponent<CapsuleCollider>();  // height 2, upright
        else
            o.AddComponent<BoxCollider>();
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.freezeRotation = name == "capsule";  // an upright capsule would topple sooner or later
        dropped.push_back({c, &rb});
    }
    // Half a second of free fall is about 1.2 down, reaching 4.9 per second, so the shapes that
    // started at 4 are still in the air.
    engine.StepSeconds(0.5f);
    for (auto& [c, rb] : dropped) EXPECT_LT(rb->velocity().y, -1.f) << c.name << " is falling";
    engine.StepSeconds(3.5f);
    for (auto& [c, rb] : dropped) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(rb->transform().position().y, c.restY, kRestTolerance);
        EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    }
    // At rest long enough, the box sleeps; a push wakes it.
    Rigidbody& box = *dropped[0].second;
    engine.StepSeconds(2.f);
    EXPECT_TRUE(box.IsSleeping());
    // At 5 per second against gravity, 0.2 s lifts the box by about 0.8, from 0.5 to 1.3. It would
    // stay at 0.5 if setting the velocity did not wake it.
    box.velocity({0.f, 5.f, 0.f});
    EXPECT_FALSE(box.IsSleeping());
    engine.StepSeconds(0.2f);
    EXPECT_GT(box.transform().position().y, 1.f);
}

TEST_F(Bodies, BoxStackedOnABoxRestsOnIt) {
    Floor();
    Rigidbody& lower = Dynamic(Box("lower", {0.f, 1.f, 0.f}));
    Rigidbody& upper = Dynamic(Box("upper", {0.f, 3.f, 0.f}));
    engine.StepSeconds(4.f);
    EXPECT_NEAR(lower.transform().position().y, 0.5f, kRestTolerance);
    EXPECT_NEAR(upper.transform().position().y, 1.5f, kRestTolerance);
    EXPECT_NEAR(upper.transform().position().x, 0.f, kRestTolerance);
}

TEST_F(Bodies, KinematicBodiesDoNotFallAndCarryWhatRestsOnThem) {
    // A kinematic platform (no floor below) with a box dropped on it.
    BoxCollider& platform = Box("platform", {0.f, 0.f, 0.f}, {4.f, 1.f, 4.f});
    Rigidbody& kinematic = platform.gameObject().AddComponent<Rigidbody>();
    kinematic.isKinematic = true;
    Rigidbody& box = Dynamic(Box("box", {0.f, 2.f, 0.f}));
    engine.StepSeconds(3.f);
    EXPECT_EQ(platform.transform().position(), Vec3(0.f));
    EXPECT_NEAR(box.transform().position().y, 1.f, kRestTolerance);
    // Lowering the platform (through its transform) lets the box follow, even after it fell asleep.
    engine.StepSeconds(2.f);
    // The top drops from 0.5 to -1.5, so the box, with a half height of 0.5, must end at -1. Left
    // asleep, it would hang at 1.
    platform.transform().position({0.f, -2.f, 0.f});
    engine.StepSeconds(2.f);
    EXPECT_NEAR(box.transform().position().y, -1.f, kRestTolerance);
    // A body switched to kinematic stops falling where it is.
    platform.enabled(false);
    box.isKinematic = true;
    engine.StepSeconds(1.f);
    EXPECT_NEAR(box.transform().position().y, -1.f, kRestTolerance);
}

TEST_F(Bodies, TimeScaleZeroFreezesBodiesAndTeleportsKeepTheVelocity) {
    Rigidbody& box = Dynamic(Box("box", {0.f, 10.f, 0.f}));
    engine.StepSeconds(0.5f);
    const Vec3 at = box.transform().position();
    const Vec3 v = box.velocity();
    EXPECT_LT(at.y, 10.f);
    Time::timeScale(0.f);
    engine.StepSeconds(1.f);
    EXPECT_EQ(box.transform().position(), at);
    EXPECT_EQ(box.velocity(), v);
    Time::timeScale(1.f);
    engine.Step();
    EXPECT_LT(box.transform().position().y, at.y);

    // Moving the transform of a dynamic body puts it there; it falls on from the new place.
    box.transform().position({5.f, 20.f, 0.f});
    engine.Step();
    EXPECT_NEAR(box.transform().position().x, 5.f, 1e-4f);
    EXPECT_LT(box.transform().position().y, 20.f);
    EXPECT_GT(box.transform().position().y, 19.8f);
    EXPECT_LT(box.velocity().y, v.y);

    // Without gravity it keeps its speed.
    box.useGravity = false;
    box.velocity({1.f, 0.f, 0.f});
    engine.StepSeconds(1.f);
    EXPECT_NEAR(box.transform().position().x, 6.f, 0.02f);
    EXPECT_NEAR(box.velocity().y, 0.f, 1e-4f);
}

TEST_F(Bodies, GravityIsPerWorld) {
    EXPECT_EQ(Physics::gravity(), Vec3(0.f, -9.81f, 0.f));
    Rigidbody& box = Dynamic(Box("box", Vec3(0.f)));
    // Half of 9.81 times 0.5 squared is about 1.23, enough to rise past 1.
    Physics::gravity({0.f, 9.81f, 0.f});
    engine.StepSeconds(0.5f);
    EXPECT_GT(box.transform().position().y, 1.f);
}

TEST(PhysicsEngines, OneEnginesWorldDoesNotLeakIntoTheNext) {
    const auto load = [](Engine& e) {
        e.scenes().Register("S", [](Scene&) {});
        e.scenes().LoadSceneNow("S");
    };
    {
        // The inner scope destroys the first engine before the second is built, so anything left
        // over, a collider or the zero gravity, would show up below.
        Engine first;
        load(first);
        CreateObject("box").AddComponent<BoxCollider>().transform().position({0.f, 0.f, 5.f});
        Physics::gravity(Vec3(0.f));
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(Vec3(0.f), kForward, 10.f, LayerMask::Everything(), hit));
        ASSERT_NE(detail::PhysicsWorld::Find(first), nullptr);
        EXPECT_EQ(detail::PhysicsWorld::Find(first)->ColliderCount(), 1);
    }
    Engine second;
    load(second);
    EXPECT_EQ(detail::PhysicsWorld::Find(second), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kForward, 10.f, LayerMask::Everything(), hit));
    EXPECT_EQ(Physics::gravity(), Vec3(0.f, -9.81f, 0.f));
    GameObject& o = CreateObject("faller");
    o.AddComponent<BoxCollider>();
    o.AddComponent<Rigidbody>();
    second.StepSeconds(0.5f);
    EXPECT_LT(o.transform().position().y, -1.f);
    EXPECT_EQ(detail::PhysicsWorld::Find(second)->ColliderCount(), 1);
}

TEST_F(Bodies, CollidersOutliveTheirWorldSafely) {
    BoxCollider& box = Box("box", Vec3(0.f));
    Rigidbody& rb = Dynamic(box);
    GameObject& other = Box("other", {3.f, 0.f, 0.f}).gameObject();
    engine.Step();
    // Another system takes the physics phase: the world goes, its colliders and bodies stay.
    engine.SetPhase(FramePhase::Physics, {});
    EXPECT_EQ(detail::PhysicsWorld::Find(engine), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(-5.f, 0.f, 0.f), kRight, 10.f, LayerMask::Everything(), hit));
    // With no world to simulate the body, the velocity must still be stored and read back.
    rb.velocity({1.f, 0.f, 0.f});
    EXPECT_EQ(rb.velocity(), Vec3(1.f, 0.f, 0.f));
    EXPECT_FALSE(rb.IsSleeping());
    // Switching off and destroying must also work while there is no world to be removed from.
    box.enabled(false);
    Destroy(other);
    engine.Step();
    box.enabled(true);  // wakes in a new world
    EXPECT_TRUE(Physics::Raycast(Vec3(-5.f, 0.f, 0.f), kRight, 10.f, LayerMask::Everything(), hit));
}

}  // namespace
}  // namespace bh::physicstest
