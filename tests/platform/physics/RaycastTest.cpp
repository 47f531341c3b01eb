/*
 * Checks physics queries against colliders with known places: rays, sphere and capsule casts,
 * sphere overlaps and rays from a camera, along with the layer names and masks that filter them.
 * Each query test places its objects through the fixture and compares the hit with distances
 * worked out by hand. Many query straight after a change, with no engine step between, so a query
 * must bring the colliders up to date itself. Layer names are defined globally, and the tests use
 * separate layer numbers for their own.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsRay.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::physicstest {
namespace {

using Raycast = PhysicsTest;

const LayerMask kAll = LayerMask::Everything();

TEST_F(Raycast, HitsTheNearestBoxWithPointNormalAndDistanceOfItsFace) {
    // The farther box is made first, so creation order cannot pass for nearness.
    BoxCollider& far = Box("far", {0.f, 0.f, 10.f});
    BoxCollider& near = Box("near", {0.f, 0.f, 5.f});
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Vec3(0.f), {0.f, 0.f, 2.f}, 100.f, kAll, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider, &near);
    EXPECT_EQ(hit.gameObject(), &near.gameObject());
    EXPECT_EQ(hit.transform(), &near.transform());
    // The near face is at 5 - 0.5 = 4.5. The direction above has length 2, yet the distance must
    // still be in world units and not in multiples of that vector.
    ExpectVecNear(hit.point, {0.f, 0.f, 4.5f});
    ExpectVecNear(hit.normal, {0.f, 0.f, -1.f});
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // From the far side the far box is first.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f, 0.f, 20.f), {0.f, 0.f, -1.f}, 100.f, kAll, hit));
    EXPECT_EQ(hit.collider, &far);
    ExpectVecNear(hit.normal, {0.f, 0.f, 1.f});

    // Each face of a box turned 90 degrees about Y, hit square on, gives its own normal and point.
    BoxCollider& turned = Box("turned", {20.f, 0.f, 0.f}, {2.f, 4.f, 6.f});
    turned.transform().eulerAngles({0.f, 90.f, 0.f});  // local X now points along world -Z, local Z along +X
    struct Case {
        Vec3 origin, direction, point, normal;
    };
    // The turn swaps the box's half sizes to 3 along X and 1 along Z, with 2 along Y. The faces
    // met are therefore at x = 20 - 3 = 17, y = 2 and z = -1.
    for (const Case& c : {Case{{10.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {17.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
                          Case{{20.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, {20.f, 2.f, 0.f}, {0.f, 1.f, 0.f}},
                          Case{{20.f, 0.f, -10.f}, {0.f, 0.f, 1.f}, {20.f, 0.f, -1.f}, {0.f, 0.f, -1.f}}}) {
        // Gives each case its own number in a failure message: 1, -2 and 3 in the order of the
        // table.
        SCOPED_TRACE(c.direction.x + 2.f * c.direction.y + 3.f * c.direction.z);
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, 50.f, kAll, hit));
        EXPECT_EQ(hit.collider, &turned);
        ExpectVecNear(hit.point, c.point);
        ExpectVecNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), 1e-3f);
    }
}

TEST_F(Raycast, MissesBeyondMaxDistanceAndWithoutDirection) {
    Box("box", {0.f, 0.f, 5.f});  // near face at 4.5
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kForward, 4.4f, kAll, hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_TRUE(Physics::Raycast(Vec3(0.f), kForward, 4.6f, kAll, hit));
    // A zero vector cannot be normalised, so it has to count as a miss before a NaN reaches the
    // hit.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), Vec3(0.f), 100.f, kAll, hit));
    EXPECT_EQ(hit.collider, nullptr);  // a miss clears an earlier hit
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kForward, 0.f, kAll, hit));
}

TEST_F(Raycast, LayerMaskSkipsExcludedLayers) {
    Layers::Define(27, "PhysicsTestNear");
    BoxCollider& near = Box("near", {0.f, 0.f, 5.f}, Vec3(1.f), 27);
    BoxCollider& far = Box("far", {0.f, 0.f, 10.f}, Vec3(1.f), 0);
    RaycastHit hit;
    // The mask holds every layer but 27, so the ray goes through the near box and stops at the one
    // behind it.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f), kForward, 100.f, ~LayerMask::Of({27}), hit));
    EXPECT_EQ(hit.collider, &far);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f), kForward, 100.f, Layers::GetMask({"PhysicsTestNear"}), hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kForward, 100.f, LayerMask::Nothing(), hit));
    // A layer change is seen by the next query.
    far.gameObject().layer = 27;
    // From z = 20 the ray would meet the far box at 10.5. Both boxes are now on layer 27, so a
    // mask of layer 0 alone finds neither.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f, 0.f, 20.f), -kForward, 100.f, LayerMask::Of({0}), hit));
}

TEST_F(Raycast, HitsTriggersButNotSwitchedOffColliders) {
    BoxCollider& trigger = Box("trigger", {0.f, 0.f, 5.f});
    trigger.isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f), kForward, 100.f, kAll, hit));
    EXPECT_EQ(hit.collider, &trigger);

    GameObject& parent = CreateObject("parent");
    BoxCollider& box = Box("box", {5.f, 0.f, 0.f});
    // The parent stands at the origin, so the box stays at x = 5 and the ray along X is aimed
    // right in every case. The trigger lies on the Z axis, out of its way.
    box.transform().SetParent(&parent.transform());
    struct Case {
        const char* name;
        // Plain function pointers are enough, as the lambdas in the table capture nothing.
        void (*off)(BoxCollider&);
        void (*on)(BoxCollider&);
    };
    const Case cases[] = {
        {"component disabled", [](BoxCollider& b) { b.enabled(false); },
         [](BoxCollider& b) { b.enabled(true); }},
        {"object hidden", [](BoxCollider& b) { b.gameObject().SetActive(false); },
         [](BoxCollider& b) { b.gameObject().SetActive(true); }},
        {"parent hidden", [](BoxCollider& b) { b.transform().parent()->gameObject().SetActive(false); },
         [](BoxCollider& b) { b.transform().parent()->gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.off(box);
        // Checked before and after a step: switching off must work at once, and the step must not
        // bring the collider back.
        EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kRight, 100.f, kAll, hit));
        engine.Step();
        EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kRight, 100.f, kAll, hit));
        c.on(box);
        // Switching on must also work without a step, and it leaves the box ready for the next
        // case.
        ASSERT_TRUE(Physics::Raycast(Vec3(0.f), kRight, 100.f, kAll, hit));
        EXPECT_EQ(hit.collider, &box);
    }
    // Being destroyed: no longer hit, even before the end of the frame.
    Destroy(box.gameObject());
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kRight, 100.f, kAll, hit));
}

TEST_F(Raycast, SeesWhatWasCreatedMovedOrResizedThisFrame) {
    RaycastHit hit;
    BoxCollider& box = Box("box", {0.f, 0.f, 5.f});  // no step since it was made
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f), kForward, 100.f, kAll, hit));
    engine.Step();

    box.transform().position({10.f, 0.f, 0.f});
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kForward, 100.f, kAll, hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f), kRight, 100.f, kAll, hit));
    // The box now stands at x = 10 with a half size of 0.5, so its near face is 9.5 away.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    // Through a moved parent, and after a size change.
    GameObject& parent = CreateObject("parent");
    box.transform().SetParent(&parent.transform());
    parent.transform().position({0.f, 0.f, 10.f});  // the box is now at (10, 0, 10)
    // Only the parent was moved, so this fails if the query looks just at the box's own local
    // position.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kRight, 100.f, kAll, hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f, 0.f, 10.f), kRight, 100.f, kAll, hit));
    // Size and centre are assigned with no call to announce the change, so the query has to notice
    // that the shape is out of date.
    box.size = {4.f, 1.f, 1.f};
    box.center = {-1.f, 0.f, 0.f};
    ASSERT_TRUE(Physics::Raycast(Vec3(0.f, 0.f, 10.f), kRight, 100.f, kAll, hit));
    EXPECT_NEAR(hit.distance, 7.f, 1e-3f);  // 10 - 1 - 2
}

TEST_F(Raycast, ShapesGrowWithTheLossyScale) {
    GameObject& parent = CreateObject("parent");
    parent.transform().localScale({2.f, 1.f, 1.f});
    BoxCollider& box = Box("box", Vec3(0.f));
    box.transform().SetParent(&parent.transform(), false);
    box.transform().localScale({1.f, 3.f, 4.f});  // lossy (2, 3, 4)
    box.center = {0.f, 1.f, 0.f};                 // 3 up in the world
    SphereCollider& sphere = Sphere("sphere", {0.f, 0.f, 20.f});
    // The largest axis scale sets the radius. The ray runs along Z, where the scale is 1, but
    // still meets a radius of 1.5: 20 - 1.5 - 10 = 8.5.
    sphere.transform().localScale({1.f, 3.f, 1.f});  // radius 0.5 * 3
    auto& capsuleObject = CreateObject("capsule");
    capsuleObject.transform().position({0.f, 0.f, -20.f});
    capsuleObject.transform().localScale({2.f, 1.f, 1.f});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    // The scale along the capsule's axis stretches its height but not its radius. From x = -10 the
    // end at -2 is 8 away, and from y = 10 the side at 0.5 is 9.5 away.
    capsule.direction = 0;  // along X: height 2 * 2 = 4, radius 0.5 * 1

    struct Case {
        const char* name;
        Vec3 origin, direction;
        float distance;
    };
    // The box has half sizes 1, 1.5 and 2 and its centre at y = 3, so its faces are met at x = -1,
    // y = 4.5 and z = -2, which gives 9, 5.5 and 8.
    for (const Case& c :
         {Case{"box x", {-10.f, 3.f, 0.f}, kRight, 9.f}, Case{"box y", {0.f, 10.f, 0.f}, -kUp, 5.5f},
          Case{"box z", {0.f, 3.f, -10.f}, kForward, 8.f}, Case{"sphere", {0.f, 0.f, 10.f}, kForward, 8.5f},
          Case{"capsule along", {-10.f, 0.f, -20.f}, kRight, 8.f},
          Case{"capsule across", {0.f, 10.f, -20.f}, -kUp, 9.5f}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, 100.f, kAll, hit));
        // Bullet's ray against a round shape is good to a few millimetres.
        EXPECT_NEAR(hit.distance, c.distance, 5e-3f);
    }
}

TEST_F(Raycast, CameraRaysAndScreenPixels) {
    GameObject& eye = CreateObject("eye");
    eye.transform().position({0.f, 1.f, 0.f});
    Camera& cam = eye.AddComponent<Camera>();
    // Matches the 200 x 100 screen used below.
    cam.aspect = 2.f;
    BoxCollider& box = Box("box", {0.f, 1.f, 5.f});
    // The centre pixel of a 200 x 100 screen is the forward; the bottom-left pixel is the viewport's (0, 0).
    const Camera::Ray centre = ScreenPointToRay(cam, {100.f, 50.f}, {200.f, 100.f});
    ExpectVecNear(centre.direction, kForward, 1e-5f);
    const Camera::Ray corner = ScreenPointToRay(cam, {0.f, 0.f}, {200.f, 100.f});
    ExpectVecNear(corner.direction, cam.ViewportPointToRay({0.f, 0.f}).direction, 1e-5f);
    // Pixels are divided by the screen size: 150 / 200 and 75 / 100 both give 0.75.
    const Camera::Ray quarter = ScreenPointToRay(cam, {150.f, 75.f}, {200.f, 100.f});
    ExpectVecNear(quarter.direction, cam.ViewportPointToRay({0.75f, 0.75f}).direction, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(centre, 100.f, kAll, hit));
    EXPECT_EQ(hit.collider, &box);
    // The ray starts on the near clip plane and not at the eye, so the distance to the face at 4.5
    // is shorter by that much.
    EXPECT_NEAR(hit.distance, 4.5f - cam.nearClipPlane, 1e-3f);
}

TEST_F(Raycast, OverlapSphereFindsWhatItTouchesInCreationOrder) {
    Layers::Define(28, "PhysicsTestOverlap");
    // Made first although it is farthest away, so the last list below shows creation order and not
    // order by distance.
    BoxCollider& far = Box("far", {3.f, 0.f, 0.f});
    SphereCollider& near = Sphere("near", {1.f, 0.f, 0.f});
    BoxCollider& other = Box("other layer", {-1.f, 0.f, 0.f}, Vec3(1.f), 28);
    BoxCollider& trigger = Box("trigger", {0.f, 1.f, 0.f});
    trigger.isTrigger = true;
    // A radius of 1 reaches the three shapes whose nearest points are 0.5 away, the trigger
    // included, but not the far box, whose face is at 2.5.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), 1.f), (std::vector<Collider*>{&near, &other, &trigger}));
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), 1.f, LayerMask::Of({0})),
              (std::vector<Collider*>{&near, &trigger}));
    // 2.6 goes just past the far box's face at 2.5, so it joins the list, and in first place.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), 2.6f, LayerMask::Of({0})),
              (std::vector<Collider*>{&far, &near, &trigger}));
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(10.f), 1.f).empty());
}

TEST(PhysicsLayers, NamesAndMasks) {
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("NoSuchPhysicsLayer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    Layers::Define(30, "PhysicsTestA");
    Layers::Define(31, "PhysicsTestB");
    EXPECT_EQ(Layers::NameToLayer("PhysicsTestB"), 31);
    EXPECT_EQ(Layers::LayerToName(30), "PhysicsTestA");
    // Layers run from 0 to 31; a number outside gives an empty name, and defining one only logs a
    // message.
    EXPECT_EQ(Layers::LayerToName(32), "");
    {
        LogCapture log;
        Layers::Define(32, "Nope");
        EXPECT_EQ(log.Count("outside"), 1);
        // Bits 30 and 31 make 0x40000000 + 0x80000000. The unknown name adds no bit and is logged,
        // and the names around it still count.
        EXPECT_EQ(Layers::GetMask({"PhysicsTestA", "Missing", "PhysicsTestB"}).value, 0xC0000000u);
        EXPECT_EQ(log.Count("Missing"), 1);
    }
    // 32 and -1 have no bit in a 32-bit mask, and shifting by them would be undefined, so they
    // must be left out.
    const LayerMask m = LayerMask::Of({0, 5, 31, 32, -1});
    EXPECT_EQ(m.value, (1u << 0) | (1u << 5) | (1u << 31));
    EXPECT_TRUE(m.Contains(31));
    EXPECT_FALSE(m.Contains(4));
    EXPECT_FALSE(m.Contains(32));
    EXPECT_FALSE(m.Contains(-1));
    EXPECT_TRUE(LayerMask{}.Contains(7));  // a default mask sees everything
    EXPECT_FALSE(LayerMask::Nothing().Contains(0));
    // An empty name takes the old one away, so it can no longer be looked up.
    Layers::Define(30, "");
    EXPECT_EQ(Layers::NameToLayer("PhysicsTestA"), -1);
}

}  // namespace
}  // namespace bh::physicstest

namespace bh::physicstest {
namespace {

using Casts = PhysicsTest;

TEST_F(Casts, AThinSphereMeetsWhatARayPassesByAndACapsuleMeetsOnlyWhatStands) {
    const LayerMask all = LayerMask::Everything();
    // A small box 0.1 m across, its middle 0.08 m beside the line of the cast.
    BoxCollider& can = Box("can", {0.08f, 0.f, 2.f}, Vec3(0.1f));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f), kForward, 3.f, all, hit)) << "the ray passes it by";
    ASSERT_TRUE(Physics::SphereCast(Vec3(0.f), 0.05f, kForward, 3.f, all, hit));
    EXPECT_EQ(hit.collider, &can);
    // The sphere meets the edge at z = 1.95 while its middle is still sqrt(0.05² - 0.03²) = 0.04
    // short of it, so it has travelled 1.91.
    EXPECT_NEAR(hit.distance, 1.95f - std::sqrt(0.05f * 0.05f - 0.03f * 0.03f), 0.02f);
    EXPECT_FALSE(Physics::SphereCast(Vec3(0.f), 0.02f, kForward, 3.f, all, hit)) << "a thinner one misses";
    // The sphere's front gets to 1.5 + 0.05 = 1.55, well short of the can at 1.95.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0.f), 0.05f, kForward, 1.5f, all, hit)) << "beyond its reach";
    EXPECT_FALSE(Physics::SphereCast(Vec3(0.f), 0.f, kForward, 3.f, all, hit));

    // A standing capsule swept sideways: a trigger and a loose body are met only when asked for all.
    Sphere("zone", {5.f, 1.f, 0.f}, 0.3f).isTrigger = true;
    BoxCollider& loose = Box("loose", {5.f, 1.f, 3.f}, Vec3(0.3f));
    // The Rigidbody is what makes this box loose; with a collider alone it would count as
    // standing, like the wall.
    loose.gameObject().AddComponent<Rigidbody>().useGravity = false;
    BoxCollider& wall = Box("wall", {5.f, 1.f, 6.f}, {2.f, 2.f, 0.2f});
    const Vec3 low{5.f, 0.5f, -2.f}, high{5.f, 1.5f, -2.f};
    // With no filter given the trigger counts, and it is the first thing in the capsule's path.
    ASSERT_TRUE(Physics::CapsuleCast(low, high, 0.25f, kForward, 20.f, all, hit));
    EXPECT_EQ(hit.gameObject()->name, "zone");
    ASSERT_TRUE(Physics::CapsuleCast(low, high, 0.25f, kForward, 20.f, all, hit, QueryHits::Standing));
    EXPECT_EQ(hit.collider, &wall);
    // The wall's near face is at 6 - 0.1 = 5.9 and the capsule's middle stops 0.25 before it, at
    // 5.65. Starting from z = -2, that is a travel of 7.65.
    EXPECT_NEAR(hit.distance, 6.f - 0.1f - 0.25f + 2.f, 0.02f);
    ExpectVecNear(hit.normal, {0.f, 0.f, -1.f}, 0.01f);
    // Already overlapping at the start: not met, so the capsule can leave.
    EXPECT_FALSE(Physics::CapsuleCast({5.f, 0.5f, 6.f}, {5.f, 1.5f, 6.f}, 0.25f, -kForward, 1.f,
                                      LayerMask::Of({0}), hit, QueryHits::Standing));
}

}  // namespace
}  // namespace bh::physicstest
