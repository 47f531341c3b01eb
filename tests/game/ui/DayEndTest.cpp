#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/core/Formats.h"
#include "game/venue/LevelUpManager.h"
#include "platform/render/Color.h"

namespace brass::testing {
namespace {

class DayEndTest : public GameTest {
protected:
    void BootAt(float hours, int day = 1) {
        Boot([=](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", hours);
            s.SetInt("Day", day);
        });
        gm().stopCustomers = true;
    }
    /// Runs the day to its closing and taps the end-day button.
    void CloseTheDay(float earned, float spent) {
        ui().EarningPerDay(earned);
        ui().SpentPerDay(spent);
        tm().TimeOfDay(17.7f);
        StepSeconds(1.6f);
        ASSERT_TRUE(gm().GymTimeEnded);
        ASSERT_TRUE(Tap(ui().EndDayBtn));
        Frames(2);
        ASSERT_TRUE(ui().DayEndPanel->activeSelf());
    }
};

TEST_F(DayEndTest, TheScreenSumsUpTheDayAndStopsTheGame) {
    const struct {
        float earned, spent;
        const char* profit;
        const char* colour;
        bool doubleOffer;
    } cases[] = {{120.5f, 20.f, "+100.50$", "#53FF60", true},
                 {0.f, 0.f, "+00.00$", "#53FF60", false},
                 {10.f, 35.25f, "-25.25$", "#FF4440", false}};
    for (const auto& c : cases) {
        BootAt(12.f, 9);
        CloseTheDay(c.earned, c.spent);
        EXPECT_EQ(ui().DayText->text, "09");
        EXPECT_EQ(ui().EarningsText->text, FormatMoney(c.earned) + "$");
        EXPECT_EQ(ui().SpentText->text, FormatMoney(c.spent) + "$");
        EXPECT_EQ(ui().ProfitText->text, c.profit);
        EXPECT_EQ(ui().ProfitText->color, bh::Color::FromHtml(c.colour));
        EXPECT_EQ(ui().DoubleProfitButton->activeSelf(), c.doubleOffer);
        EXPECT_EQ(ui().FreeCashButton->activeSelf(), !c.doubleOffer);
        EXPECT_FLOAT_EQ(ui().EarningPerDay(), 0.f) << "the day's totals start again";
        // The game stands still while the screen is up.
        const float clock = tm().TimeOfDay();
        StepSeconds(5.f);
        EXPECT_FLOAT_EQ(tm().TimeOfDay(), clock);
        const float cash = gm().Cash();
        Tap(c.doubleOffer ? ui().DoubleProfitButton : ui().FreeCashButton);
        EXPECT_FLOAT_EQ(gm().Cash(), cash + (c.doubleOffer ? c.earned - c.spent : 100.f));
        EXPECT_FALSE(ui().DayEndPanel->activeSelf());
        EXPECT_EQ(ui().Day(), 10);
        EXPECT_FLOAT_EQ(tm().TimeOfDay(), 8.5f);
        EXPECT_EQ(bh::Time::timeScale(), 1.f);
        session.reset();
    }
}

TEST_F(DayEndTest, EveryDayEndModeButTheSelfRunningOneStartsTheNextMorningOnClose) {
    // The remote setting may carry any number: only 0 runs the day end by itself.
    for (const int mode : {1, 2, -1, 100}) {
        BootAt(17.7f, 4);
        BBInitializer::DayEnd = mode;
        CloseTheDay(10.f, 0.f);
        ASSERT_TRUE(Tap(&ui().CloseDayButton->gameObject()));
        EXPECT_EQ(ui().Day(), 5) << "DayEnd " << mode;
        EXPECT_FLOAT_EQ(tm().TimeOfDay(), 8.5f) << "DayEnd " << mode;
        EXPECT_TRUE(tm().IsDayCycleOn) << "DayEnd " << mode << ": the clock stood still after day 1";
        EXPECT_FALSE(ui().EndDayBtn->activeSelf());
        StepSeconds(3.f);
        EXPECT_GT(tm().TimeOfDay(), 8.6f) << "DayEnd " << mode;
        session.reset();
    }
    BBInitializer::ResetToDefaults();
}

TEST_F(DayEndTest, SkippingTheNightCountsADayOnlyAfterTwentyHours) {
    const struct {
        float t;
        int day;
    } cases[] = {{21.f, 5}, {19.f, 4}};
    for (const auto& c : cases) {
        BootAt(c.t, 4);
        HoldClockAt(c.t);
        ui().skipTimeBtn->SetActive(true);
        ASSERT_TRUE(Tap(ui().skipTimeBtn));
        EXPECT_EQ(ui().Day(), c.day) << c.t;
        EXPECT_FLOAT_EQ(tm().TimeOfDay(), 8.5f);
        EXPECT_FALSE(ui().skipTimeBtn->activeSelf());
        EXPECT_TRUE(ui().SkipDayScreen->activeSelf());
        session.reset();
    }
}

TEST_F(DayEndTest, TheFirstLevelUpAsksForARatingAndLaterOnesDoNot) {
    BootAt(12.f);
    HoldClockAt(12.f);
    auto& levels = *LevelUpManager::instance;
    levels.Xp(levels.Threshold(0) / 2);  // doubled: exactly the first threshold
    ASSERT_EQ(levels.Level(), 1);
    StepSeconds(3.1f);
    ASSERT_TRUE(ui().levelUpPanel->activeSelf());
    EXPECT_EQ(ui().LevelText->text, "LEVEL 02");
    EXPECT_EQ(ui().LicencesText->text.find('-'), std::string::npos) << "dashes become line breaks";
    EXPECT_NE(ui().LicencesText->text.find('\n'), std::string::npos);
    ASSERT_TRUE(ui().CloseLevelButton->Click());
    EXPECT_TRUE(ui().RateUsPanel->activeSelf());
    ui().RateUsPanel->SetActive(false);

    levels.Level(static_cast<int>(ui().LicencesMsgs.size()) - 1);
    levels.Xp(levels.Xp() + levels.Threshold(levels.Level()));
    StepSeconds(3.1f);
    EXPECT_EQ(ui().LicencesText->text, "Coming Soon...");
    ui().CloseLevelButton->Click();
    EXPECT_FALSE(ui().RateUsPanel->activeSelf());
}

}  // namespace
}  // namespace brass::testing
