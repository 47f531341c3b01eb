// The cash bar's motion on the real HUD: the figure runs from the old total to the new one and stops on it,
// the signed change floats up and fades, a gain flies coins into the bar and a spend does not.
#include <gtest/gtest.h>

#include <string>

#include "content/hud/CashTicker.h"
#include "game/GameFixture.h"
#include "game/core/Formats.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Scene.h"

namespace brass::testing {
namespace {

class CashTickerTest : public GameTest {
protected:
    content::CashTicker& ticker() {
        return *session->engine().scenes().activeScene()->FindObjectOfType<content::CashTicker>();
    }
    int CoinsFlying() {
        int n = 0;
        for (bh::Image* c : ticker().coins) n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(CashTickerTest, TheFigureRunsToTheNewTotalTheChangeFloatsAndAGainSendsCoins) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    HoldClockAt(12.f);
    gm().stopCustomers = true;
    gm().Cash(10.f);
    StepSeconds(2.f);
    ASSERT_EQ(ui().CashBarText->text, "10.00");
    ASSERT_EQ(CoinsFlying(), 0);

    gm().Cash(110.f);
    EXPECT_EQ(ui().CashBarText->text, "110.00") << "the write itself shows the true total";
    Frames(3);
    const bh::Vec2 start = ui().CashTransectionText->GetComponent<bh::RectTransform>()->anchoredPosition;
    const float shown = std::stof(ui().CashBarText->text);
    EXPECT_GT(shown, 10.f);
    EXPECT_LT(shown, 110.f) << "the figure jumped instead of running";
    EXPECT_GT(CoinsFlying(), 0) << "a gain flies coins into the bar";
    StepSeconds(0.5f);
    const bh::Vec2 risen = ui().CashTransectionText->GetComponent<bh::RectTransform>()->anchoredPosition;
    EXPECT_GT(risen.y, start.y + 10.f) << "the change floats up";
    EXPECT_LT(ui().CashTransectionText->color.a, 1.f) << "and fades";
    StepSeconds(ticker().coinSeconds + ticker().sparkleSeconds + 1.f);
    EXPECT_EQ(ui().CashBarText->text, "110.00") << "the figure stops on the total";
    EXPECT_EQ(CoinsFlying(), 0);

    // A spend runs the figure down, with no coins.
    gm().Cash(40.f);
    Frames(3);
    EXPECT_GT(std::stof(ui().CashBarText->text), 40.f);
    EXPECT_EQ(CoinsFlying(), 0) << "coins fly for a gain only";
    StepSeconds(1.f);
    EXPECT_EQ(ui().CashBarText->text, FormatMoney(40.f));
}

}  // namespace
}  // namespace brass::testing
