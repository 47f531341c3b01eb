// What the camera cannot see is left out: a thing behind the eye, beside the view or past the far plane is
// culled; one in view, or reaching into it across an edge, is kept.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/render/ViewCull.h"

namespace brass::desktop {
namespace {

TEST(ViewCull, KeepsWhatShowsAndDropsWhatCannot) {
    // The eye at the origin looking along -Z, 60 degrees high, 16:9, from 0.1 m to 50 m.
    const bh::Mat4 proj = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 50.f);
    const bh::Mat4 view = glm::lookAt(bh::Vec3(0.f), bh::Vec3(0.f, 0.f, -1.f), bh::Vec3(0.f, 1.f, 0.f));
    const ViewVolume v = ViewVolumeOf(proj * view);
    const struct {
        const char* what;
        bh::Vec3 centre;
        float radius;
        bool outside;
    } cases[] = {
        {"straight ahead", {0.f, 0.f, -5.f}, 0.5f, false},
        {"behind the eye", {0.f, 0.f, 5.f}, 0.5f, true},
        {"far to the left", {-20.f, 0.f, -5.f}, 0.5f, true},
        {"left but reaching in", {-5.3f, 0.f, -5.f}, 1.f, false},
        {"above the view", {0.f, 10.f, -5.f}, 1.f, true},
        {"past the far plane", {0.f, 0.f, -60.f}, 1.f, true},
        {"round the eye itself", {0.f, 0.f, 0.5f}, 1.f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(OutsideView(v, c.centre, c.radius), c.outside) << c.what;
}

TEST(ViewCull, SmallMeansSmallOnScreen) {
    EXPECT_FALSE(SeenSmall(0.12f, 2.f)) << "a head a couple of metres off keeps its faces";
    EXPECT_TRUE(SeenSmall(0.12f, 10.f)) << "a head across the hall needs few";
}

}  // namespace
}  // namespace brass::desktop
