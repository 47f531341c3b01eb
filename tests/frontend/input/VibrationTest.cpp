#include "frontend/input/Vibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace brass::desktop {
namespace {

constexpr float kFrame = 1.f / 120.f;

float Size(bh::Vec2 v) { return std::max(std::abs(v.x), std::abs(v.y)); }

/// Steps the vibration frame by frame from `now` up to `until` seconds; the largest shake seen on the way.
struct Watch {
    ControllerVibration& v;
    float now = 0.f;
    float Largest(float until) {
        float largest = 0.f;
        for (; now + kFrame / 2 < until; now += kFrame)
            largest = std::max(largest, Size(v.ShakeOffset(kFrame)));
        return largest;
    }
};

TEST(DesktopVibration, TheViewShakesAndSettlesExactlyBack) {
    struct Case {
        const char* what;
        std::optional<bh::VibrationPattern> pattern;
        float settled;  // [seconds] when the last tap's shake has faded
    };
    const Case cases[] = {
        {"plain", std::nullopt, ScreenShake::kSeconds},
        {"short", bh::VibrationPattern::Short, ScreenShake::kSeconds},
        {"double: the second tap shakes again", bh::VibrationPattern::Double, 0.15f + ScreenShake::kSeconds},
    };
    float plainLargest = 0.f, shortLargest = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerVibration v;  // no controller is open: the shake alone says it vibrated
        EXPECT_EQ(bh::DeviceServices::Current(), &v);
        if (c.pattern)
            v.VibratePattern(*c.pattern);
        else
            v.Vibrate();
        Watch w{v};
        const float early = w.Largest(0.1f);
        EXPECT_GT(early, 0.05f);
        EXPECT_LE(early, ScreenShake::kMaxDegrees);
        // Just before it settles there is still a little movement; from then on it is exactly still.
        EXPECT_GT(w.Largest(c.settled - 0.04f), 0.f);
        w.Largest(c.settled + kFrame);
        for (int i = 0; i < 60; ++i) EXPECT_EQ(v.ShakeOffset(kFrame), bh::Vec2(0.f));
        if (!c.pattern) plainLargest = early;
        if (c.pattern == bh::VibrationPattern::Short) shortLargest = early;
    }
    EXPECT_GT(plainLargest, shortLargest);
    EXPECT_EQ(bh::DeviceServices::Current(), nullptr);
}

}  // namespace
}  // namespace brass::desktop
