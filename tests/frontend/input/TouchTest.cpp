#include <gtest/gtest.h>

#include "frontend/input/PadAndTouch.h"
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

TEST_F(Touch, AQuickTapClicksAButtonAndAHeldFingerDoesNot) {
    const Vec2 button = kWindow * 0.5f + Vec2(500.f, 0.f);
    Send(SDL_FINGERDOWN, button, 1000);
    Send(SDL_FINGERUP, button, 1100);
    EXPECT_EQ(taps, 1);
    Send(SDL_FINGERDOWN, button, 2000);
    Send(SDL_FINGERUP, button, 4000);
    EXPECT_EQ(taps, 1) << "a long press is not a tap";
    EXPECT_FALSE(press->pressed());
}

}  // namespace
}  // namespace brass::desktop
