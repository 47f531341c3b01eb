// Serving at a counter puts the HUD's other buttons away and closing the view brings them back, for both
// counters; a button put away takes no taps.
#include <gtest/gtest.h>

#include <functional>

#include "game/GameFixture.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace brass::testing {
namespace {

// Opens and closes the view of each counter in turn and watches one HUD button, the cups, as the
// sign of whether the HUD is away. Both counters run in one session, so the second starts from the
// HUD that closing the first brought back.
class CounterViewHudTest : public GameTest {
protected:
    bh::GameObject* Named(const char* name) {
        for (bh::Button* b : session->engine().scenes().activeScene()->FindObjectsOfType<bh::Button>(true))
            if (b->gameObject().name == name) return &b->gameObject();
        return nullptr;
    }
};

TEST_F(CounterViewHudTest, TheOtherButtonsGoWhileServingAndComeBackAfter) {
    Boot([](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetInt("ShopLicense", 1);
    });
    HoldClockAt(12.f);
    bh::GameObject* cups = Named("AchievementsButton");
    ASSERT_NE(cups, nullptr);
    // Counts as shown only if the button is both visible and interactable. Losing either one makes
    // this false, so the loop also taps the button to prove that it takes no input.
    const auto shown = [&] {
        return bh::CanvasGroup::EffectiveAlpha(*cups) > 0.f &&
               cups->GetComponent<bh::Button>()->IsInteractable();
    };
    Frames(2);
    EXPECT_TRUE(shown());
    const struct {
        const char* counter;
        std::function<void()> open, close;
    } counters[] = {
        {"membership", [] { CashCounterManager::Instance->StartRegister(); },
         [] { CashCounterManager::Instance->CloseRegister(); }},
        {"store", [] { GymShopManager::Instance->StartRegister(); },
         [] { GymShopManager::Instance->CloseRegister(); }},
    };
    // The HUD is given two frames after each open or close before it is checked; the change need
    // not show within the call itself.
    for (const auto& c : counters) {
        c.open();
        Frames(2);
        EXPECT_FALSE(shown()) << c.counter << ": the cups button stays over the counter's view";
        EXPECT_FALSE(Tap(cups)) << c.counter << ": a button put away took a tap";
        c.close();
        Frames(2);
        EXPECT_TRUE(shown()) << c.counter << ": the cups button did not come back";
    }
}

}  // namespace
}  // namespace brass::testing
