#include <gtest/gtest.h>

#include "autopilot/hands/Autopilot.h"
#include "content/GameSession.h"
#include "frontend/input/Controls.h"
#include "game/business/TabletHandler.h"
#include "game/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace brass::desktop {
namespace {

const Vec2 kWindow{960.f, 540.f};

SDL_Event KeyEvent(SDL_Keycode key, SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    return e;
}

class DesktopKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        engine.scenes().Register("S", [](bh::Scene&) {});
        engine.scenes().LoadSceneNow("S");
        canvas = &bh::MakeCanvas("Hud", 0);
        canvas->GetComponent<bh::RectTransform>()->Stretch();
    }
    void TearDown() override { SDL_Quit(); }
    const bh::Scene& scene() { return *engine.scenes().activeScene(); }
    void Key(SDL_Keycode key, SDL_Scancode code, bool down) {
        controls.Handle(KeyEvent(key, code, down), &scene(), kWindow, false);
    }
    // Hands the queued events to the controls, as the frame loop does.
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) controls.Handle(e, &scene(), kWindow, false);
    }

    bh::Engine engine;
    bh::Canvas* canvas = nullptr;
    Controls controls;
};

TEST_F(DesktopKeys, WalkingKeysFollowTheirEvents) {
    Key(SDLK_w, SDL_SCANCODE_W, true);
    Key(SDLK_d, SDL_SCANCODE_D, true);
    EXPECT_NEAR(controls.KeyboardMove().x, 0.7071f, 1e-4f);
    EXPECT_NEAR(controls.KeyboardMove().y, 0.7071f, 1e-4f);
    Key(SDLK_d, SDL_SCANCODE_D, false);
    EXPECT_EQ(controls.KeyboardMove(), Vec2(0.f, 1.f));
    // Losing the window lets go of every key; nothing walks on by itself.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    controls.Handle(lost, &scene(), kWindow, false);
    EXPECT_EQ(controls.KeyboardMove(), Vec2(0.f));
}

TEST_F(DesktopKeys, KeysActOnlyThroughShownButtons) {
    int picked = 0;
    bh::Button& pickup =
        bh::MakeButton(canvas->gameObject(), "PickupButton", "PICK UP", {0.f, 0.f}, {200.f, 80.f});
    pickup.AddListener([&] { ++picked; });
    pickup.gameObject().SetActive(false);
    Key(SDLK_q, SDL_SCANCODE_Q, true);
    EXPECT_EQ(picked, 0);
    pickup.gameObject().SetActive(true);
    Key(SDLK_q, SDL_SCANCODE_Q, false);
    Key(SDLK_q, SDL_SCANCODE_Q, true);
    EXPECT_EQ(picked, 1);

    // The tool is held for as long as Space is, and its release lands even once the button is locked.
    bh::GameObject& broom =
        bh::MakeButton(canvas->gameObject(), "BroomButton", "", {0.f, 200.f}, {80.f, 80.f}).gameObject();
    auto& press = broom.AddComponent<bh::PressButton>();
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
    EXPECT_TRUE(press.pressed());
    press.interactable = false;
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
    EXPECT_FALSE(press.pressed());
}

TEST_F(DesktopKeys, EscapePausesAndQQuitsOnlyInThePause) {
    Key(SDLK_q, SDL_SCANCODE_Q, true);
    EXPECT_FALSE(controls.quit);
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(controls.paused);
    Key(SDLK_w, SDL_SCANCODE_W, true);
    EXPECT_EQ(controls.KeyboardMove(), Vec2(0.f, 1.f));  // held, but Update feeds nothing while paused
    Key(SDLK_q, SDL_SCANCODE_Q, true);
    EXPECT_TRUE(controls.quit);
}

TEST_F(DesktopKeys, TheScriptedPlayerTapsThroughQueuedEvents) {
    int taps = 0;
    bh::Button& end =
        bh::MakeButton(canvas->gameObject(), "EndDay", "END DAY", {300.f, -200.f}, {240.f, 80.f});
    end.AddListener([&] { ++taps; });
    // Another button over half of it: the click must land on the visible half.
    bh::MakeButton(canvas->gameObject(), "Over", "", {240.f, -200.f}, {120.f, 80.f});
    InputHands hands(controls);
    // Like a person, the hands take half a second to reach a button asked for frame after frame.
    int frames = 0;
    for (;; ++frames) {
        hands.BeginFrame(&scene(), kWindow, false);
        if (hands.Tap(&end.gameObject())) break;
        ASSERT_LT(frames, 60);
    }
    EXPECT_GE(frames, 25);
    EXPECT_TRUE(hands.Busy());
    EXPECT_EQ(taps, 0);  // nothing happens until the frame loop hands the events over
    Pump();
    EXPECT_EQ(taps, 1);
    hands.BeginFrame(&scene(), kWindow, false);
    EXPECT_FALSE(hands.Busy());
    end.interactable = false;
    for (int i = 0; i < 60; ++i) {
        hands.BeginFrame(&scene(), kWindow, false);
        EXPECT_FALSE(hands.Tap(&end.gameObject()));
    }
}

// Two screens open at once, each with its close button asked for every frame (the runner closes one
// screen while another of its steps wants the other): the hands must not start each wait again for good,
// and a button wholly under the other screen is passed over until that screen is gone.
TEST_F(DesktopKeys, TheScriptedPlayerTapsOneOfTwoScreensAndThenTheOther) {
    int under = 0, over = 0;
    bh::Button& hidden =
        bh::MakeButton(canvas->gameObject(), "CloseUnder", "X", {300.f, -200.f}, {80.f, 80.f});
    hidden.AddListener([&] { ++under; });
    bh::Button& cover =
        bh::MakeButton(canvas->gameObject(), "CloseOver", "X", {300.f, -200.f}, {200.f, 200.f});
    cover.AddListener([&] {
        ++over;
        cover.gameObject().SetActive(false);
    });
    InputHands hands(controls);
    for (int frame = 0; frame < 240 && under == 0; ++frame) {
        hands.BeginFrame(&scene(), kWindow, false);
        hands.Tap(&hidden.gameObject());  // asked first, but out of sight while the cover is up
        hands.Tap(&cover.gameObject());
        Pump();
    }
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    // Both in sight and both asked for: the first asked is tapped, then the other.
    int a = 0, b = 0;
    bh::Button& left = bh::MakeButton(canvas->gameObject(), "A", "A", {-300.f, 0.f}, {80.f, 80.f});
    bh::Button& right = bh::MakeButton(canvas->gameObject(), "B", "B", {-100.f, 0.f}, {80.f, 80.f});
    left.AddListener([&] { ++a; });
    right.AddListener([&] { ++b; });
    for (int frame = 0; frame < 240 && b == 0; ++frame) {
        hands.BeginFrame(&scene(), kWindow, false);
        if (a == 0) hands.Tap(&left.gameObject());
        hands.Tap(&right.gameObject());
        Pump();
    }
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(DesktopKeys, TheScriptedPlayerHoldsAToolOnWithSpace) {
    bh::GameObject& spray =
        bh::MakeButton(canvas->gameObject(), "SprayButton", "", {0.f, 200.f}, {80.f, 80.f}).gameObject();
    auto& press = spray.AddComponent<bh::PressButton>();
    InputHands hands(controls);
    int frames = 0;
    for (;; ++frames) {
        hands.BeginFrame(&scene(), kWindow, false);
        if (hands.Hold(&spray, true)) break;
        ASSERT_LT(frames, 60);
    }
    EXPECT_GE(frames, 25) << "a person takes a moment to reach the button";
    Pump();
    EXPECT_TRUE(press.pressed());
    for (int i = 0; i < 10; ++i) {
        hands.BeginFrame(&scene(), kWindow, false);
        EXPECT_TRUE(hands.Hold(&spray, true));
        Pump();
    }
    EXPECT_TRUE(press.pressed()) << "held down as long as asked";
    // Letting go lands at once, even on a button locked by now.
    press.interactable = false;
    hands.BeginFrame(&scene(), kWindow, false);
    EXPECT_TRUE(hands.Hold(&spray, false));
    Pump();
    EXPECT_FALSE(press.pressed());
}

TEST(DesktopAutopilot, TurnArithmetic) {
    const struct {
        float in, wrapped;
    } wraps[] = {{0.f, 0.f},     {190.f, -170.f}, {-190.f, 170.f},
                 {540.f, 180.f}, {-180.f, 180.f}, {359.f, -1.f}};
    for (const auto& w : wraps) EXPECT_NEAR(WrapDegrees(w.in), w.wrapped, 1e-4f) << w.in;
    // At 0.15 degrees a pixel, 30 degrees right and 15 down is 200 px right and 100 px down the screen.
    const Vec2 px = TurnPixels(30.f, 15.f, 0.15f, 0.15f);
    EXPECT_NEAR(px.x, 200.f, 1e-3f);
    EXPECT_NEAR(px.y, 100.f, 1e-3f);
    EXPECT_EQ(TurnPixels(30.f, 15.f, 0.f, 0.f), Vec2(0.f));
}

TEST(DesktopTablet, TOpensTheTabletAndTAgainClosesIt) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    {
        content::GameSession session({});
        session.store().SetInt("MartTutorial", 1);
        ASSERT_TRUE(session.Start());
        session.Step();
        const bh::Scene& scene = *session.engine().scenes().activeScene();
        Controls controls;
        const auto pressT = [&] {
            controls.Handle(KeyEvent(SDLK_t, SDL_SCANCODE_T, true), &scene, kWindow, false);
            controls.Handle(KeyEvent(SDLK_t, SDL_SCANCODE_T, false), &scene, kWindow, false);
        };
        TabletHandler& tablet = *TabletHandler::Instance;
        pressT();
        EXPECT_TRUE(tablet.IsOpen());
        session.engine().StepSeconds(0.6f);
        pressT();
        EXPECT_FALSE(tablet.IsOpen()) << "T on the open tablet closes it";
        pressT();  // while it slides out: the close control again, which leaves the slide alone
        session.engine().StepSeconds(0.3f);
        EXPECT_FALSE(tablet.Tablet->activeSelf());
        EXPECT_TRUE(UIManager::instance->PlayerCanvas->activeSelf());
        pressT();
        EXPECT_TRUE(tablet.IsOpen()) << "and T opens it again";
    }
    bh::Log::SetMinLevel(bh::LogLevel::Info);
    SDL_Quit();
}

}  // namespace
}  // namespace brass::desktop
