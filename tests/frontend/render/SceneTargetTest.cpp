#include <gtest/gtest.h>

#include "frontend/render/SceneTarget.h"

namespace brass::desktop {
namespace {

// The hall's view is drawn at no more than its pixel budget, the same shape as the screen.
TEST(SceneTarget, TheViewIsCappedToItsPixelsAndKeepsItsShape) {
    struct Case {
        int w, h;
        long budget;
        float expectW, expectH;
        const char* what;
    };
    for (const Case& c : {Case{1830, 824, 520'000, 1074.f, 483.f, "a 915x412 phone at pixel ratio 2"},
                          Case{1280, 720, 520'000, 961.f, 540.f, "a 1280x720 desktop page"},
                          Case{915, 412, 520'000, 915.f, 412.f, "already within the budget"},
                          Case{1830, 824, 0, 1830.f, 824.f, "no budget"}}) {
        const bh::Vec2 size = CappedSize(c.w, c.h, c.budget);
        EXPECT_FLOAT_EQ(size.x, c.expectW) << c.what;
        EXPECT_FLOAT_EQ(size.y, c.expectH) << c.what;
        if (c.budget > 0) {
            EXPECT_LE(size.x * size.y, static_cast<float>(c.budget)) << c.what;
        }
    }
}

}  // namespace
}  // namespace brass::desktop
