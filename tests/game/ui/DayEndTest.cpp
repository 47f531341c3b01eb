/*
 * Plays the end of the in-game day: the clock is set to 17.7 h and runs past the closing, the
 * summary screen opens, and closing that screen starts the next morning at 8.5 h. DayEndTest sets
 * the day's totals by hand and boots a new session for each case. RestartTest keeps its session on
 * a save file, so it can drop the game at chosen points of that path and check what the next start
 * picks up. BBInitializer::DayEnd decides how the screen opens and outlasts a session, so the
 * tests that change it reset it at their end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/GameFixture.h"
#include "game/core/Formats.h"
#include "game/venue/LevelUpManager.h"
#include "platform/render/Color.h"

namespace brass::testing {
namespace {

class DayEndTest : public GameTest {
protected:
    void BootAt(float hours, int day = 1) {
        // The values go into the store before the game loads, so the session comes up at this hour
        // and day instead of being moved there.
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
        // 17.7 h lies just before the closing, so 1.6 s of play has to carry the clock over it,
        // with the totals already in place.
        tm().TimeOfDay(17.7f);
        StepSeconds(1.6f);
        // A failed ASSERT_ leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(gm().GymTimeEnded);
        ASSERT_TRUE(Tap(ui().EndDayBtn));
        Frames(2);
        ASSERT_TRUE(ui().DayEndPanel->activeSelf());
    }
};

TEST_F(DayEndTest, TheScreenSumsUpTheDayAndStopsTheGame) {
    // Profit is earned minus spent, with its sign written out: 120.5 - 20 gives +100.50$, 10 -
    // 35.25 gives -25.25$. Zero takes the colour of a gain but, like a loss, gets the free cash
    // instead of the doubling.
    const struct {
        float earned, spent;
        const char* profit;
        const char* colour;
        bool doubleOffer;
    } cases[] = {{120.5f, 20.f, "+100.50$", "#53FF60", true},
                 {0.f, 0.f, "+00.00$", "#53FF60", false},
                 {10.f, 35.25f, "-25.25$", "#FF4440", false}};
    for (const auto& c : cases) {
        // Day 9 covers both the padding of the label to "09" and the step to a two-digit day after
        // the close.
        BootAt(12.f, 9);
        CloseTheDay(c.earned, c.spent);
        EXPECT_EQ(ui().DayText->text, "09");
        EXPECT_EQ(ui().EarningsText->text, FormatMoney(c.earned) + "$");
        EXPECT_EQ(ui().SpentText->text, FormatMoney(c.spent) + "$");
        EXPECT_EQ(ui().ProfitText->text, c.profit);
        EXPECT_EQ(ui().ProfitText->color, bh::Color::FromHtml(c.colour));
        EXPECT_EQ(ui().DoubleProfitButton->activeSelf(), c.doubleOffer);
        EXPECT_EQ(ui().FreeCashButton->activeSelf(), !c.doubleOffer);
        EXPECT_FLOAT_EQ(ui().EarningPerDay(), c.earned) << "the totals stay while the screen is up";
        // The game stands still while the screen is up.
        const float clock = tm().TimeOfDay();
        StepSeconds(5.f);
        EXPECT_FLOAT_EQ(tm().TimeOfDay(), clock);
        const float cash = gm().Cash();
        // Either offer also ends the day. Doubling adds the profit, 100.5 in the first case, while
        // the free cash is a flat 100 whatever the loss was.
        Tap(c.doubleOffer ? ui().DoubleProfitButton : ui().FreeCashButton);
        EXPECT_FLOAT_EQ(gm().Cash(), cash + (c.doubleOffer ? c.earned - c.spent : 100.f));
        EXPECT_FALSE(ui().DayEndPanel->activeSelf());
        EXPECT_FLOAT_EQ(ui().EarningPerDay(), 0.f) << "the day's totals start again once it is over";
        EXPECT_FLOAT_EQ(ui().SpentPerDay(), 0.f);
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
        // A frozen clock would also read 8.5 h, so three more seconds have to take it past 8.6 h.
        StepSeconds(3.f);
        EXPECT_GT(tm().TimeOfDay(), 8.6f) << "DayEnd " << mode;
        session.reset();
    }
    BBInitializer::ResetToDefaults();
}

TEST_F(DayEndTest, SkippingTheNightCountsADayOnlyAfterTwentyHours) {
    // Both cases wake at 8.5 h, but only the skip from 21 h moves day 4 on to 5; from 19 h the day
    // stays 4.
    const struct {
        float t;
        int day;
    } cases[] = {{21.f, 5}, {19.f, 4}};
    for (const auto& c : cases) {
        BootAt(c.t, 4);
        HoldClockAt(c.t);
        // The button is switched on by hand, so the test does not depend on when the game would
        // offer it.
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
    // Level() counts from 0, so level 1 is shown as "LEVEL 02" below.
    ASSERT_EQ(levels.Level(), 1);
    StepSeconds(3.1f);
    ASSERT_TRUE(ui().levelUpPanel->activeSelf());
    EXPECT_EQ(ui().LevelText->text, "LEVEL 02");
    EXPECT_EQ(ui().LicencesText->text.find('-'), std::string::npos) << "dashes become line breaks";
    EXPECT_NE(ui().LicencesText->text.find('\n'), std::string::npos);
    ASSERT_TRUE(ui().CloseLevelButton->Click());
    EXPECT_TRUE(ui().RateUsPanel->activeSelf());
    // Put away by hand, so that the last check can tell whether the second level-up opened it
    // again.
    ui().RateUsPanel->SetActive(false);

    // With n messages this sets level n - 1. The level-up then reaches n, one past the last index,
    // and the panel falls back to its closing text.
    levels.Level(static_cast<int>(ui().LicencesMsgs.size()) - 1);
    levels.Xp(levels.Xp() + levels.Threshold(levels.Level()));
    StepSeconds(3.1f);
    EXPECT_EQ(ui().LicencesText->text, "Coming Soon...");
    ui().CloseLevelButton->Click();
    EXPECT_FALSE(ui().RateUsPanel->activeSelf());
}

/// Sessions on a save file, so a test can quit the game and start it again where it was left.
class RestartTest : public GameTest {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side from sharing
        // a save.
        dir = std::filesystem::temp_directory_path() /
              ("brasshall-restart-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The folder has to outlive the session, which writes its save there on the way out.
        GameTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void Start(const std::function<void(bh::Store&)>& beforeLoad = {}) {
        bh::Log::SetMinLevel(bh::LogLevel::Warning);
        content::SessionOptions options;
        options.saveFile = dir / "brasshall.db";
        session = std::make_unique<content::GameSession>(options);
        // The hook runs when the store exists but the game has not started, so the game's start-up
        // already sees the values it sets.
        if (beforeLoad) beforeLoad(session->store());
        ASSERT_TRUE(session->Start());
        session->Step();
    }
    /// Quits (the session saves on the way out) and starts again from the save.
    void Restart(const std::function<void(bh::Store&)>& beforeLoad = {}) {
        session.reset();
        Start(beforeLoad);
    }
    // Counts the events of the current session only. After a Restart() zero therefore means "not
    // sent again", not "never sent".
    int Sent(std::string_view name) {
        int n = 0;
        for (const auto& e : session->recordedAnalytics()->events()) n += e.name == name ? 1 : 0;
        return n;
    }
    /// From 17.7 h to the closing event, with a day of 120.5 earned and 20 spent.
    void PlayToClosing() {
        gm().stopCustomers = true;
        // These are cash levels, not amounts: going from 0 to 120.5 counts as 120.5 earned, and
        // the drop to 100.5 as 20 spent.
        gm().Cash(120.5f);
        gm().Cash(100.5f);
        tm().TimeOfDay(17.7f);
        StepSeconds(1.6f);
        ASSERT_TRUE(gm().GymTimeEnded);
    }
    void ExpectTheDaysSummary() {
        EXPECT_EQ(ui().EarningsText->text, "120.50$");
        EXPECT_EQ(ui().SpentText->text, "20.00$");
        EXPECT_EQ(ui().ProfitText->text, "+100.50$");
    }

    std::filesystem::path dir;
};

TEST_F(RestartTest, QuittingWithTheDayEndScreenOpenKeepsTheDaysSummary) {
    Start([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    PlayToClosing();
    ASSERT_TRUE(Tap(ui().EndDayBtn));
    Frames(2);
    ASSERT_TRUE(ui().DayEndPanel->activeSelf());
    ExpectTheDaysSummary();

    // The screen is still open here, so the day is closed but not over and its totals have not
    // been cleared.
    Restart();
    EXPECT_TRUE(gm().GymTimeEnded) << "the restart finds the day closed";
    EXPECT_FALSE(tm().IsDayCycleOn);
    EXPECT_FLOAT_EQ(tm().TimeOfDay(), 18.f);
    ASSERT_TRUE(Tap(ui().EndDayBtn));
    Frames(2);
    ASSERT_TRUE(ui().DayEndPanel->activeSelf());
    ExpectTheDaysSummary();
    ASSERT_TRUE(Tap(&ui().CloseDayButton->gameObject()));
    EXPECT_FLOAT_EQ(ui().EarningPerDay(), 0.f);
    EXPECT_EQ(ui().Day(), 2);

    Restart();
    StepSeconds(2.f);
    EXPECT_FALSE(ui().DayEndPanel->activeSelf()) << "a day that is over does not end again";
    EXPECT_FALSE(ui().EndDayBtn->activeSelf());
    EXPECT_EQ(ui().Day(), 2);
}

TEST_F(RestartTest, ADayClosesOnceWhereverThePlayerQuitAfterTheClosing) {
    // Mode 1 waits for the end-day button, and after a restart it waits for it again. Mode 0 has
    // no button: its screen comes by itself about 3 s after the closing, and again after a restart
    // unless it was closed before.
    const struct {
        const char* name;
        int dayEnd;
        bool openScreen, closeScreen;
        float screenAfterRestart;  // [game seconds] until the day-end screen shows again; < 0: it does not
        bool endDayButton;
    } cases[] = {{"at the end-day button", 1, false, false, -1.f, true},
                 {"with the day-end screen open", 1, true, false, -1.f, true},
                 {"with the self-running day end's screen open", 0, true, false, 3.f, false},
                 {"after closing the self-running day end's screen", 0, true, true, -1.f, false}};
    for (const auto& c : cases) {
        // Passed to both starts, so the restarted game runs in the same mode as the one that was
        // quit.
        const auto setUp = [&c](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            BBInitializer::DayEnd = c.dayEnd;
        };
        Start(setUp);
        PlayToClosing();
        ASSERT_EQ(Sent("DayEnded"), 1) << c.name;
        if (c.openScreen) {
            if (c.dayEnd != 0) {
                ASSERT_TRUE(Tap(ui().EndDayBtn));
            }
            StepSeconds(c.dayEnd != 0 ? 0.05f : 3.1f);
            ASSERT_TRUE(ui().DayEndPanel->activeSelf()) << c.name;
        }
        if (c.closeScreen) {
            ASSERT_TRUE(Tap(&ui().CloseDayButton->gameObject()));
        }
        ui().NotificationText->text.clear();

        Restart(setUp);
        StepSeconds(0.5f);
        EXPECT_EQ(Sent("DayEnded"), 0) << c.name << ": the closing was sent again";
        EXPECT_EQ(Sent("DayEnded_1"), 0) << c.name;
        EXPECT_NE(ui().NotificationText->text, "Arcade Store Closed!") << c.name;
        EXPECT_TRUE(gm().GymTimeEnded) << c.name;
        EXPECT_EQ(ui().EndDayBtn->activeSelf(), c.endDayButton) << c.name;
        // With the 0.5 s above, the screen has 3.5 s to come back; where it must stay away, it is
        // watched for 5.5 s.
        if (c.screenAfterRestart >= 0.f) {
            StepSeconds(c.screenAfterRestart);
            ASSERT_TRUE(ui().DayEndPanel->activeSelf()) << c.name << ": the screen that was open comes back";
            ExpectTheDaysSummary();
        } else {
            StepSeconds(5.f);
            EXPECT_FALSE(ui().DayEndPanel->activeSelf()) << c.name;
        }
        session.reset();
        // Only after the session has gone and saved; otherwise the next case would start from this
        // one's closed day.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    BBInitializer::ResetToDefaults();
}

TEST_F(RestartTest, TheNextDayClosesAgainAfterARestartedDayEnds) {
    Start([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    PlayToClosing();
    Restart();
    ASSERT_TRUE(Tap(ui().EndDayBtn));
    Frames(2);
    ASSERT_TRUE(Tap(&ui().CloseDayButton->gameObject()));
    StepSeconds(5.f);  // past the opening at 8.8 h
    // The opening has to clear the flag, or the check after the second closing would pass on the
    // first day's value.
    EXPECT_FALSE(gm().GymTimeEnded);
    tm().TimeOfDay(17.7f);
    StepSeconds(1.6f);
    EXPECT_TRUE(gm().GymTimeEnded);
    // The first day's closing went to the session before the restart, so this one holds a single
    // closing, sent once plainly and once with the day number.
    EXPECT_EQ(Sent("DayEnded"), 1);
    EXPECT_EQ(Sent("DayEnded_2"), 1);
}

}  // namespace
}  // namespace brass::testing
