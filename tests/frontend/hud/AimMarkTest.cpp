// The aim mark: at the pixel the view's aim goes through, ringed while the aim rests on something that can
// be acted on, and never under a HUD element while the player looks around the hall (the tutorial's
// banners and lessons included), at any window and UI scale.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameSession.h"
#include "frontend/hud/Hud.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/input/Controls.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass::desktop {
namespace {

TEST(AimMark, SitsWhereTheAimGoesAndRingsOnlyWhenSomethingCanBeActedOn) {
    for (Vec2 window : {Vec2{1280.f, 720.f}, Vec2{915.f, 412.f}, Vec2{412.f, 915.f}, Vec2{2401.f, 1081.f}}) {
        const AimMark idle = AimMarkFor(window, false);
        const AimMark live = AimMarkFor(window, true);
        // The aim goes through the pixel (width / 2, height / 2), both halves whole.
        EXPECT_EQ(idle.centre, Vec2(std::floor(window.x / 2.f), std::floor(window.y / 2.f)));
        EXPECT_EQ(live.centre, idle.centre);
        EXPECT_GT(idle.dot, 2.f) << "the mark is always drawn, big enough to see";
        EXPECT_EQ(idle.ring, 0.f);
        EXPECT_GT(live.ring, live.dot * 2.f) << "a target that can be acted on rings the mark";
    }
}

struct WalkState {
    const char* name;
    bool newPlayer;
    int tutorialStep;  // run the tutorial on to this step (new players only)
};

// Whether `n` draws something: a visible image or a text.
bool Draws(const HudNode& n) {
    if (n.rect.Intersect(n.clip).Empty() || bh::CanvasGroup::EffectiveAlpha(*n.object) <= 0.f) return false;
    if (const auto* i = n.object->GetComponent<bh::Image>(); i && i->enabled() && i->color.a > 0.05f)
        return true;
    if (const auto* t = n.object->GetComponent<bh::Text>(); t && t->enabled() && !t->text.empty())
        return true;
    return false;
}

TEST(AimMark, NoHudElementCoversItWhileThePlayerLooksAround) {
    const std::vector<WalkState> states{
        {"the hall", false, 0},          {"looking around (tutorial)", true, 0},
        {"walking (tutorial)", true, 1}, {"the sale board's banner", true, 3},
        {"the doors' banner", true, 5},  {"the counter's banner", true, 16},
    };
    int checked = 0;
    for (const WalkState& st : states) {
        bh::Log::SetMinLevel(bh::LogLevel::Error);
        content::GameSession session{content::SessionOptions{}};
        if (!st.newPlayer) {
            session.store().SetInt("MartTutorial", 1);
            session.store().SetFloat("Time", 12.f);
        }
        ASSERT_TRUE(session.Start());
        session.engine().StepSeconds(1.f);
        GymManager::instance->stopCustomers = true;
        if (st.newPlayer) {
            UIManager::instance->SetLanguagePanel(false);
            TutorialManager& t = *TutorialManager::instance;
            for (int guard = 0; t.step < st.tutorialStep && guard < 40; ++guard) t.Continue();
            session.engine().StepSeconds(2.f);
        }
        if (!AimMarkShown()) continue;  // the walk is not live: the mark is not drawn
        ++checked;
        const bh::Scene& scene = *session.engine().scenes().activeScene();
        for (Vec2 window : {Vec2{1280.f, 720.f}, Vec2{915.f, 412.f}, Vec2{1920.f, 1080.f}})
            for (float uiScale : {0.75f, 1.f, 1.5f}) {
                SetUiScale(uiScale);
                const AimMark m = AimMarkFor(window, true);
                const ScreenRect mark{m.centre - Vec2(m.ring), m.centre + Vec2(m.ring)};
                for (const HudNode& n : LayOutHud(scene, window, false)) {
                    if (!Draws(n)) continue;
                    const Vec2 shared = n.rect.Intersect(n.clip).Intersect(mark).Size();
                    std::ostringstream where;
                    where << st.name << " at " << window.x << "x" << window.y << ", UI scale " << uiScale;
                    EXPECT_FALSE(shared.x > 0.f && shared.y > 0.f)
                        << where.str() << ": " << n.object->name << " lies over the aim mark";
                }
            }
        SetUiScale(1.f);
    }
    bh::Log::SetMinLevel(bh::LogLevel::Info);
    EXPECT_GE(checked, 4) << "most of the states must leave the walk live, or the table checks nothing";
}

}  // namespace
}  // namespace brass::desktop
