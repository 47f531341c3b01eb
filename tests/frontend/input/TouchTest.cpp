#include <gtest/gtest.h>

#include "frontend/hud/HudStyle.h"
#include "frontend/input/PadAndTouch.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace brass::desktop {
namespace {

const Vec2 kWindow{1920.f, 1080.f};

SDL_Event Finger(Uint32 type, Vec2 at, Uint32 ms) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = at.x / kWindow.x;
    e.tfinger.y = at.y / kWindow.y;
    e.tfinger.timestamp = ms;
    return e;
}

// A finger on a screen: taps press buttons, a press on a tool's button holds it for as long as the finger
// stays.
class Touch : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("S", [](bh::Scene&) {});
        engine.scenes().LoadSceneNow("S");
        canvas = &bh::MakeCanvas("Hud", 0);
        canvas->GetComponent<bh::RectTransform>()->Stretch();
        // A hold-to-work button as the HUD builds the tools' (an image that presses), near the middle.
        bh::GameObject& tool =
            bh::MakeButton(canvas->gameObject(), "Tool", "", {0.f, 0.f}, {200.f, 200.f}).gameObject();
        tool.GetComponent<bh::Button>()->enabled(false);
        press = &tool.AddComponent<bh::PressButton>();
        bh::Button& tap = bh::MakeButton(canvas->gameObject(), "Tap", "", {500.f, 0.f}, {200.f, 200.f});
        tap.AddListener([this] { ++taps; });
        // The HUD's stick, bottom left: 360 canvas pixels square, as many window pixels in this window.
        bh::GameObject& stick = bh::MakeUiObject(canvas->gameObject(), "Joystick", Vec2(0.f), Vec2(0.f),
                                                 {60.f, 60.f}, {360.f, 360.f});
        stick.GetComponent<bh::RectTransform>()->pivot = Vec2(0.f);
        stick.AddComponent<bh::Image>();
        stick.AddComponent<bh::Joystick>();
        SetStickHold({});
    }
    void Send(Uint32 type, Vec2 at, Uint32 ms) {
        touch.Handle(Finger(type, at, ms), scene(), kWindow, false);
    }
    const bh::Scene* scene() { return engine.scenes().activeScene(); }

    bh::Engine engine;
    bh::Canvas* canvas = nullptr;
    bh::PressButton* press = nullptr;
    TouchInput touch;
    int taps = 0;
};

TEST_F(Touch, APressOnAToolsButtonHoldsItUntilTheFingerLifts) {
    const Vec2 middle = kWindow * 0.5f;
    Send(SDL_FINGERDOWN, middle, 1000);
    EXPECT_TRUE(press->pressed());
    // Held far longer than a tap and slid off the button: still on, as on the desktop with the mouse.
    Send(SDL_FINGERMOTION, middle + Vec2(300.f, 40.f), 3000);
    EXPECT_TRUE(press->pressed());
    Send(SDL_FINGERUP, middle + Vec2(300.f, 40.f), 3100);
    EXPECT_FALSE(press->pressed());
}

// A busy phone handles a finger's lift only after its slow frame: a quick tap then arrives as a touch of
// a second or more, and must still click. A finger that slides off to look does not.
TEST_F(Touch, ATapClicksAButtonHoweverLongItTookAndADragDoesNot) {
    const Vec2 button = kWindow * 0.5f + Vec2(500.f, 0.f);
    Send(SDL_FINGERDOWN, button, 1000);
    Send(SDL_FINGERUP, button, 1100);
    EXPECT_EQ(taps, 1);
    Send(SDL_FINGERDOWN, button, 2000);
    Send(SDL_FINGERUP, button, 3500);
    EXPECT_EQ(taps, 2) << "a tap whose lift came after a slow frame";
    Send(SDL_FINGERDOWN, button, 4000);
    Send(SDL_FINGERMOTION, button + Vec2(0.f, 60.f), 4100);
    Send(SDL_FINGERMOTION, button, 4200);
    Send(SDL_FINGERUP, button, 4300);
    EXPECT_EQ(taps, 2) << "a drag that came back is a look, not a tap";
    EXPECT_FALSE(press->pressed());
}

// The stick is drawn where the finger holds it: its base where the finger went down in the stick's zone,
// its knob under the finger, no further than the stick's reach (half its box) from the base.
TEST_F(Touch, TheSticksBaseComesToTheFingerAndItsKnobFollowsIt) {
    const Vec2 down{kWindow.x * 0.3f, kWindow.y * 0.55f};  // in the zone, above the stick's box
    Send(SDL_FINGERDOWN, down, 1000);
    StickHold hold = CurrentStickHold();
    ASSERT_TRUE(hold.held);
    EXPECT_EQ(hold.base, down);
    EXPECT_EQ(hold.knob, down);
    EXPECT_FLOAT_EQ(hold.reach, 180.f);
    Send(SDL_FINGERMOTION, down + Vec2(90.f, 0.f), 1100);
    hold = CurrentStickHold();
    EXPECT_EQ(hold.base, down) << "the base stays where the finger went down";
    EXPECT_NEAR(hold.knob.x, down.x + 90.f, 1e-3f);
    EXPECT_NEAR(hold.knob.y, down.y, 1e-3f);
    Send(SDL_FINGERMOTION, down + Vec2(0.f, -600.f), 1200);
    hold = CurrentStickHold();
    EXPECT_NEAR(hold.knob.x, down.x, 1e-3f);
    EXPECT_NEAR(hold.knob.y, down.y - 180.f, 1e-3f) << "the knob stops at the stick's reach";
    Send(SDL_FINGERUP, down + Vec2(0.f, -600.f), 1300);
    EXPECT_FALSE(CurrentStickHold().held);
}

TEST_F(Touch, AFingerOutsideTheSticksZoneOnlyLooks) {
    // (400, 250) on a 915 x 412 phone: right of the zone, though in the bottom-left quarter.
    const Vec2 down{kWindow.x * 400.f / 915.f, kWindow.y * 250.f / 412.f};
    Send(SDL_FINGERDOWN, down, 1000);
    Send(SDL_FINGERMOTION, down + Vec2(0.f, -200.f), 1100);
    EXPECT_FALSE(CurrentStickHold().held);
    Send(SDL_FINGERUP, down + Vec2(0.f, -200.f), 1200);
}

}  // namespace
}  // namespace brass::desktop
