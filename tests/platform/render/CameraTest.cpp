/*
 * Checks that a camera's rays, its matrices and the lookup of the main camera agree with one
 * another. The fixture loads an empty scene, and each test places cameras in it and asks them for
 * rays through viewport points, where (0,0) is bottom left and (1,1) is top right. ToViewport goes
 * the opposite way, from world to viewport through the matrices, so a ray and its projection check
 * each other. The last test needs no rays and changes tags, enabled flags and active state step by
 * step, so its order matters.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace bh {
namespace {

class RenderCamera : public ::testing::Test {
protected:
    // The free CreateObject takes no scene argument, so a scene is made current before a test
    // creates its cameras.
    RenderCamera() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    Camera& MakeCamera(Vec3 position, Vec3 euler) {
        GameObject& o = CreateObject("cam");
        o.transform().position(position);
        o.transform().eulerAngles(euler);
        return o.AddComponent<Camera>();
    }
    // Where a world point lands in the viewport through the camera's matrices.
    static Vec3 ToViewport(const Camera& c, Vec3 world) {
        // Projection times view gives clip space, and dividing by w applies the perspective. The x
        // and y results run from -1 to 1 and are remapped to 0 to 1, so ndc.x = 0 lands at 0.5.
        // Depth is left as it is, which is why the near plane reads -1 in the tests.
        const Vec4 clip = c.ProjectionMatrix() * c.ViewMatrix() * Vec4(world, 1.f);
        const Vec3 ndc = Vec3(clip) / clip.w;
        return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, ndc.z};
    }
    Engine engine;
};

void ExpectVecNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(RenderCamera, CentreRayIsTheForwardAndCornersTiltOutward) {
    // Unrotated, and yawed 90 degrees (forward +X, right -Z) and pitched down 30.
    for (Vec3 euler : {Vec3(0.f), Vec3(30.f, 90.f, 0.f)}) {
        SCOPED_TRACE(euler.y);
        Camera& c = MakeCamera({1.f, 2.f, 3.f}, euler);
        const Transform& t = c.transform();
        const Camera::Ray centre = c.ViewportPointToRay({0.5f, 0.5f});
        ExpectVecNear(centre.direction, t.forward());
        // The origin is expected on the near plane, one nearClipPlane ahead of the camera, and not
        // at the camera's own position.
        ExpectVecNear(centre.origin, t.position() + t.forward() * c.nearClipPlane);

        const Vec3 topRight = c.ScreenToWorldDirection({1.f, 1.f});
        const Vec3 bottomLeft = c.ScreenToWorldDirection({0.f, 0.f});
        EXPECT_NEAR(glm::length(topRight), 1.f, 1e-5f);
        // The dot products compare against the camera's own axes, so the same checks hold for the
        // rotated camera.
        EXPECT_GT(glm::dot(topRight, t.right()), 0.f);
        EXPECT_GT(glm::dot(topRight, t.up()), 0.f);
        EXPECT_LT(glm::dot(bottomLeft, t.right()), 0.f);
        EXPECT_LT(glm::dot(bottomLeft, t.up()), 0.f);
        // The top edge is half the vertical field of view above the forward.
        const Vec3 top = c.ScreenToWorldDirection({0.5f, 1.f});
        // Both vectors have unit length, so the arc cosine of their dot product is the angle
        // between them.
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top, t.forward()))), c.fieldOfView * 0.5f, 1e-3f);
    }
    // Yawed 90: the top-right ray leans to +X (forward) and -Z (right).
    const Vec3 d = MakeCamera({}, {0.f, 90.f, 0.f}).ScreenToWorldDirection({1.f, 1.f});
    EXPECT_GT(d.x, 0.f);
    EXPECT_LT(d.z, 0.f);
    EXPECT_GT(d.y, 0.f);
}

TEST_F(RenderCamera, RaysAgreeWithTheMatrices) {
    struct Case {
        bool orthographic;
        Vec3 euler;
    };
    for (const Case& k : {Case{false, {0.f, 0.f, 0.f}}, Case{false, {-20.f, 135.f, 10.f}},
                          Case{true, {0.f, 0.f, 0.f}}, Case{true, {45.f, -60.f, 0.f}}}) {
        SCOPED_TRACE(::testing::Message() << k.orthographic << " yaw " << k.euler.y);
        Camera& c = MakeCamera({-4.f, 1.5f, 7.f}, k.euler);
        // An orthographic camera has to vary the ray's origin over the viewport, a perspective one
        // its direction; the same round trip checks both.
        c.orthographic = k.orthographic;
        for (Vec2 vp : {Vec2(0.5f), Vec2(0.f), Vec2(1.f, 0.25f), Vec2(0.1f, 0.9f)}) {
            const Camera::Ray ray = c.ViewportPointToRay(vp);
            // The ray starts on the near plane and every point along it projects back to the same viewport
            // point.
            const Vec3 atNear = ToViewport(c, ray.origin);
            EXPECT_NEAR(atNear.x, vp.x, 1e-3f);
            EXPECT_NEAR(atNear.y, vp.y, 1e-3f);
            EXPECT_NEAR(atNear.z, -1.f, 1e-3f);
            // Fifty units further on, x and y must be unchanged while depth lies strictly between
            // the near plane at -1 and the far plane at 1.
            const Vec3 far = ToViewport(c, ray.origin + ray.direction * 50.f);
            EXPECT_NEAR(far.x, vp.x, 1e-3f);
            EXPECT_NEAR(far.y, vp.y, 1e-3f);
            EXPECT_GT(far.z, -1.f);
            EXPECT_LT(far.z, 1.f);
        }
    }
}

TEST_F(RenderCamera, MainIsTheEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& a = MakeCamera({}, {});
    a.gameObject().tag = "MainCamera";
    Camera& b = MakeCamera({}, {});
    b.gameObject().tag = "MainCamera";
    // Two cameras qualify here and the one created first wins. Disabling it hands the role to b,
    // and hiding b's object leaves none, since the untagged camera does not count.
    EXPECT_EQ(Camera::main(), &a);
    a.enabled(false);
    EXPECT_EQ(Camera::main(), &b);
    b.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // A kept camera is found once the scene has none.
    Camera& kept = MakeCamera({}, {});
    kept.gameObject().tag = "MainCamera";
    DontDestroyOnLoad(kept.gameObject());
    EXPECT_EQ(Camera::main(), &kept);
    (void)untagged;
}

}  // namespace
}  // namespace bh
