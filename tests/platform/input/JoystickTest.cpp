/*
 * Checks the value a Joystick gives for a drag and when it reports the first one. Drag limits the
 * axes, then the length, and stores the result until the next Drag or Release. The first-drag
 * report is a latch: it closes on a non-zero drag and opens again only through ResetFirstDrag.
 * Hiding the stick's object zeroes the value and makes it ignore drags.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Joystick.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
        stick = &CreateObject("stick").AddComponent<Joystick>();
    }
    Engine engine;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ValueIsClampedPerAxisThenToUnitLength) {
    const float d = 1.f / std::sqrt(2.f);
    // The order matters: -5 is cut to -1 first. Scaling (-5, 0.2) straight to length 1 would
    // nearly lose the 0.2.
    const float tilt = 1.f / std::sqrt(1.04f);  // (-1, 0.2) scaled to length 1
    struct Case {
        Vec2 in, out;
    };
    // (3, 3) becomes (1, 1) and then (0.707, 0.707). (0.8, 0.8) is within the axis limits but 1.13
    // long, so it ends at the same point. A NaN axis reads as 0 and leaves the other axis alone.
    for (const Case& c :
         {Case{{0.5f, -0.25f}, {0.5f, -0.25f}}, Case{{2.f, 0.f}, {1.f, 0.f}}, Case{{0.f, -7.f}, {0.f, -1.f}},
          Case{{3.f, 3.f}, {d, d}}, Case{{0.8f, 0.8f}, {d, d}}, Case{{-5.f, 0.2f}, {-tilt, 0.2f * tilt}},
          Case{{NAN, 0.5f}, {0.f, 0.5f}}}) {
        stick->Drag(c.in);
        EXPECT_NEAR(stick->value().x, c.out.x, 1e-5f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(stick->value().y, c.out.y, 1e-5f) << c.in.x << "," << c.in.y;
        EXPECT_LE(glm::length(stick->value()), 1.f + 1e-6f);
    }
    stick->Release();
    EXPECT_EQ(stick->value(), Vec2(0.f));
}

TEST_F(JoystickTest, FirstNonZeroDragIsReportedExactlyOnce) {
    int reports = 0;
    stick->onFirstDrag = [&] { ++reports; };
    stick->Drag({0.f, 0.f});
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(stick->firstDragReported());

    stick->Drag({0.f, 0.3f});
    stick->Drag({0.5f, 0.3f});
    // Letting go does not open the latch, so the drag after it goes unreported.
    stick->Release();
    stick->Drag({-1.f, 0.f});
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(stick->firstDragReported());

    stick->ResetFirstDrag();
    stick->Drag({0.f, 1.f});
    EXPECT_EQ(reports, 2);
}

TEST_F(JoystickTest, HiddenStickReadsZeroAndIgnoresDrags) {
    int reports = 0;
    stick->onFirstDrag = [&] { ++reports; };
    stick->Drag({0.f, 1.f});
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->value(), Vec2(0.f));
    // Opens the latch first, so the count staying at 1 shows that the hidden drag was ignored, not
    // merely already reported.
    stick->ResetFirstDrag();
    stick->Drag({1.f, 0.f});
    EXPECT_EQ(stick->value(), Vec2(0.f));
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace bh
