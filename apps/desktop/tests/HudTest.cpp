#include <gtest/gtest.h>

#include "apps/desktop/Hud.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace brass::desktop {
namespace {

// A 960 x 540 window shows the 1920 x 1080 reference canvas at half size.
const Vec2 kWindow{960.f, 540.f};

class DesktopHud : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("S", [](bh::Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    bh::Canvas& MakeCanvas(const char* name, int order) {
        bh::Canvas& c = bh::MakeCanvas(name, order);
        c.GetComponent<bh::RectTransform>()->Stretch();
        return c;
    }
    const bh::Scene& scene() { return *engine.scenes().activeScene(); }
    bh::Button* At(Vec2 p, bool worldAsOverlay = false) {
        return ButtonAt(scene(), kWindow, worldAsOverlay, p);
    }

    bh::Engine engine;
};

TEST_F(DesktopHud, TapsMapFromWindowPixelsWithYDown) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    // 300 canvas pixels above the centre: window y = 270 - 150 = 120.
    bh::Button& b = bh::MakeButton(canvas.gameObject(), "b", "B", {0.f, 300.f}, {240.f, 80.f});
    EXPECT_EQ(At({480.f, 120.f}), &b);
    // The box reaches 60 window pixels to each side and 20 up and down; 59 and 19 are just inside,
    // 61 is just outside.
    EXPECT_EQ(At({480.f - 59.f, 120.f + 19.f}), &b);  // just inside the corner (120 x 40 window pixels)
    EXPECT_EQ(At({480.f - 61.f, 120.f}), nullptr);
    EXPECT_EQ(At({480.f, 420.f}), nullptr);  // the spot mirrored in y
}

TEST_F(DesktopHud, TheTopmostTargetTakesTheTap) {
    bh::Canvas& low = MakeCanvas("Low", 0);
    bh::Canvas& high = MakeCanvas("High", 5);
    // Without a position or size, these buttons all sit at the canvas centre, so one point tests
    // all three.
    bh::Button& under = bh::MakeButton(low.gameObject(), "under", "U");
    bh::Button& first = bh::MakeButton(high.gameObject(), "first", "F");
    bh::Button& later = bh::MakeButton(high.gameObject(), "later", "L");
    const Vec2 centre = kWindow * 0.5f;
    // The higher sorting order draws on top, and there the later sibling.
    EXPECT_EQ(At(centre), &later);
    later.gameObject().SetActive(false);
    EXPECT_EQ(At(centre), &first);
    high.sortingOrder = -1;
    EXPECT_EQ(At(centre), &under);
    high.sortingOrder = 5;

    // A clear shield on top swallows the tap; one that does not catch taps lets it through.
    bh::Image& shield = bh::MakePanel(high.gameObject(), "shield", bh::Color::Clear());
    // The shield has no button of its own, so the answer is null and not the button beneath it.
    EXPECT_EQ(At(centre), nullptr);
    shield.raycastTarget = false;
    EXPECT_EQ(At(centre), &first);
}

TEST_F(DesktopHud, LockedButtonsTakeNoTap) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    bh::Button& b = bh::MakeButton(canvas.gameObject(), "b", "B");
    const Vec2 centre = kWindow * 0.5f;
    b.interactable = false;
    EXPECT_EQ(At(centre), nullptr);
    b.interactable = true;
    // The group sits on the canvas object, above the button in the tree. The button's own flag and
    // that of the group over it must both allow the tap.
    auto& group = canvas.gameObject().AddComponent<bh::CanvasGroup>();
    group.interactable = false;
    EXPECT_EQ(At(centre), nullptr);
    group.interactable = true;
    EXPECT_EQ(At(centre), &b);
}

TEST_F(DesktopHud, WorldCanvasesTakeTapsOnlyAsAnOverlay) {
    bh::Canvas& hud = MakeCanvas("Hud", 0);
    bh::Canvas& screen = MakeCanvas("Screen", 9);
    screen.renderMode = bh::Canvas::RenderMode::WorldSpace;
    bh::Button& onScreen = bh::MakeButton(screen.gameObject(), "s", "S", {0.f, 0.f});
    bh::Button& onHud = bh::MakeButton(hud.gameObject(), "h", "H", {0.f, 300.f});
    const Vec2 centre = kWindow * 0.5f;
    // The world canvas is left out here, and the HUD button sits 150 window pixels higher, so
    // nothing is under the centre.
    EXPECT_EQ(At(centre), nullptr);
    EXPECT_EQ(At(centre, true), &onScreen);
    // The flat world canvas lies under the HUD whatever its sorting order.
    bh::MakeButton(hud.gameObject(), "cover", "C");
    // The orders are 9 for the world canvas and 0 for the HUD, yet the HUD button wins.
    EXPECT_NE(At(centre, true), &onScreen);
    EXPECT_EQ(At({480.f, 120.f}, true), &onHud);
}

}  // namespace
}  // namespace brass::desktop
