/*
 * Tests which links may be opened and how raw stick and touch input becomes movement. The link
 * cases go through IsOpenableUrl, with one refused link also passed to OpenUrl. The control tests
 * call the pure functions of ControlMath with hand-worked numbers, so they need no window or
 * gamepad.
 */
#include "apps/desktop/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/input/ControlMath.h"

namespace brass::desktop {
namespace {

TEST(DesktopDevice, OpensOnlyPlainWebLinks) {
    struct Case {
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1#top", true},
        {"HTTPS://Example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"", false},
        {"https", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/\nrm -rf", false},
        {"https://exa mple.com", false},
        {"-https://example.com", false},
        {"--help", false},
        {std::string("https://ex\0ample.com", 20), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
    // Refused links never reach the launcher.
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
}

// (0.1, 0.1) has length 0.141, inside the 0.2 zone. Past it the length is rescaled: (0.25 - 0.2) /
// (1 - 0.2) = 0.0625.
TEST(DesktopControls, StickDeadZoneRescalesAndClamps) {
    EXPECT_EQ(ApplyDeadZone({0.1f, 0.1f}, 0.2f), Vec2(0.f));
    // Just past the dead zone starts near zero, full tilt reads 1, a corner of the square gate stays at 1.
    EXPECT_NEAR(glm::length(ApplyDeadZone({0.25f, 0.f}, 0.2f)), 0.0625f, 1e-5f);
    EXPECT_NEAR(ApplyDeadZone({0.f, -1.f}, 0.2f).y, -1.f, 1e-5f);
    const Vec2 corner = ApplyDeadZone({1.f, 1.f}, 0.2f);
    // The corner's raw length is 1.414; it is cut to 1 with the direction kept, so x and y stay
    // equal.
    EXPECT_NEAR(glm::length(corner), 1.f, 1e-5f);
    EXPECT_NEAR(corner.x, corner.y, 1e-6f);
    // The 16-bit range is lopsided, yet both ends must read exactly one unit.
    EXPECT_FLOAT_EQ(AxisUnit(32767), 1.f);
    EXPECT_FLOAT_EQ(AxisUnit(-32768), -1.f);
}

TEST(DesktopControls, TouchStickFollowsTheFingerFromWhereItWentDown) {
    // Window y runs down: dragging up walks forward.
    const Vec2 v = TouchStickValue({100.f, 600.f}, {175.f, 540.f}, 150.f);
    // 75 / 150 across and 60 / 150 up; the 300 pixel drag below is twice the radius and clamps to
    // 1.
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.4f);
    const Vec2 far = TouchStickValue({100.f, 600.f}, {100.f, 300.f}, 150.f);
    EXPECT_FLOAT_EQ(far.y, 1.f);
    EXPECT_FLOAT_EQ(far.x, 0.f);
    // The stick's zone: the left 40 % of the bottom 60 %.
    struct ZoneCase {
        // A fraction of the window, y down from the top. The phone case misses on x: 400 / 915 is
        // 0.437, past 0.4.
        Vec2 at;
        bool walks;
        const char* what;
    };
    for (const ZoneCase& c :
         {ZoneCase{{0.1f, 0.9f}, true, "low in the corner"},
          ZoneCase{{0.1f, 0.45f}, true, "high on the left, inside the bottom 60 %"},
          ZoneCase{{0.39f, 0.95f}, true, "at the zone's right edge"},
          ZoneCase{{400.f / 915.f, 250.f / 412.f}, false, "(400, 250) of a 915x412 phone"},
          ZoneCase{{0.6f, 0.9f}, false, "bottom right"}, ZoneCase{{0.1f, 0.35f}, false, "above the zone"},
          ZoneCase{{0.1f, 0.2f}, false, "top left"}})
        EXPECT_EQ(InStickCorner(c.at), c.walks) << c.what;
    EXPECT_TRUE(IsTap(3.f));
    EXPECT_FALSE(IsTap(40.f));
}

}  // namespace
}  // namespace brass::desktop
