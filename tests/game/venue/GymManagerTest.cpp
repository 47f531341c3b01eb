/*
 * Runs a booted game session and checks how the venue manager handles arrivals, opening hours,
 * cash, the doors, the end of the day and resumed saves. The tests seed the store through the
 * callback given to Boot, set or hold the clock, step frames, and read the outcome from the
 * manager, the screens and the store. Tests that loop over cases reset the session after each
 * case, so no state carries over to the next boot. The BBInitializer flags are static and outlive
 * a session, so the tests that change them set them back at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/core/Formats.h"
#include "game/customers/Customer.h"
#include "platform/render/Color.h"
#include "platform/scene/Time.h"

namespace brass::testing {
namespace {

class GymManagerTest : public GameTest {
protected:
    /// Seconds from now until the next customer arrives (or -1 after `limit` seconds).
    float SecondsToNextArrival(float limit) {
        // An arrival is seen only as growth past this size, so the result holds only while no
        // customer drops off the list during the wait.
        const std::size_t before = gm().CustomersSpawned.size();
        const double start = bh::Time::time();
        // The limit is in game time and is checked before each frame. An arrival in the frame that
        // crosses the limit is therefore still returned, as a value slightly above it.
        while (bh::Time::time() - start < limit) {
            Frames(1);
            if (gm().CustomersSpawned.size() > before) return static_cast<float>(bh::Time::time() - start);
        }
        return -1.f;
    }
};

TEST_F(GymManagerTest, ArrivalCadenceFollowsTheBillboards) {
    const struct {
        float billboards;
        // Each billboard takes 1.5 s off the 15 s delay: four give 15 - 4 * 1.5 = 9 s, and ten
        // would bring it to zero.
        float seconds;
    } cases[] = {{0.f, 15.f}, {4.f, 9.f}};
    for (const auto& c : cases) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("CustomerMultiplier", c.billboards);
        });
        HoldClockAt(12.f);
        SecondsToNextArrival(20.f);  // line up with a pass
        // Only a wait that begins at an arrival spans a whole delay. The first one started partway
        // through, so its result is dropped.
        EXPECT_NEAR(SecondsToNextArrival(20.f), c.seconds, 0.05f) << c.billboards << " billboards";
        session.reset();
    }
    // Ten or more billboards leave no delay: a customer every frame until the venue is full.
    Boot([](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetFloat("CustomerMultiplier", 12.f);
    });
    HoldClockAt(12.f);
    // One customer a frame would make twelve, so a count of exactly ten shows the cap at work as
    // well as the missing delay.
    Frames(12);
    EXPECT_EQ(gm().CustomerCount(), 10);
}

TEST_F(GymManagerTest, OpeningHoursEndAtCloseTimeExactly) {
    Boot([](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetInt("MartTutorial", 1);
    });
    HoldClockAt(17.99f);
    EXPECT_GT(SecondsToNextArrival(16.f), 0.f) << "17.99 h is still open";
    tm().TimeOfDay(18.f);
    // The limit is just over the 15 s delay, so one pass is sure to fall inside the wait and find
    // the venue closed.
    EXPECT_LT(SecondsToNextArrival(15.5f), 0.f) << "18.0 h is closed";
    tm().TimeOfDay(12.f);
    // The closed pass waits 5 s more before its next delay of 15 s.
    EXPECT_GT(SecondsToNextArrival(30.f), 19.f);
}

TEST_F(GymManagerTest, AFullVenueSkipsArrivalsButStillStartsTheDay) {
    Boot();
    HoldClockAt(12.f);
    for (int i = 0; i < 10; ++i) gm().GenerateCustomerNow();
    // Both flags are cleared once the venue is full, so only a pass of the arrival loop can set
    // them again. The 16 s step is long enough for one pass.
    gm().StartedcalledOnce = false;
    gm().isGymReallyOpen = false;
    StepSeconds(16.f);
    EXPECT_EQ(gm().CustomerCount(), 10);
    EXPECT_TRUE(gm().StartedcalledOnce);
    EXPECT_TRUE(gm().isGymReallyOpen);
}

TEST_F(GymManagerTest, RewardCustomerComesAtOnceWhateverTheHourOrCrowd) {
    Boot();
    HoldClockAt(3.f);
    gm().stopCustomers = true;
    // Three things would hold back an ordinary arrival here: the hour, the stop flag and the cap
    // of ten. The direct call ignores them all, hence eleven customers.
    for (int i = 0; i < 11; ++i) gm().GenerateCustomerNow();
    EXPECT_EQ(gm().CustomerCount(), 11);
    for (const auto& c : gm().CustomersSpawned)
        EXPECT_EQ(c->gameObject().name, gm().CustomersPrefabs[0].name);
}

TEST_F(GymManagerTest, CashSetterShowsTheSignedChangeAndGrowsTheTotals) {
    Boot([](bh::Store& s) { s.SetFloat("GymCash", 100.f); });
    // The rows build on each other and must stay in order: each starts from the cash the previous
    // one left, and the totals add up. The last goes from 92.5 to -7.5, which adds 100 to the 20
    // already spent and shows that the balance may drop below zero.
    const struct {
        float to;
        const char* text;
        bh::Color color;
        float spent, earnedDay, earnedLevel;
    } cases[] = {{80.f, "-20", bh::Color::Red(), 20.f, 0.f, 0.f},
                 {92.5f, "+12.5", bh::Color::Green(), 20.f, 12.5f, 12.5f},
                 {92.5f, "+0", bh::Color::Green(), 20.f, 12.5f, 12.5f},
                 {-7.5f, "-100", bh::Color::Red(), 120.f, 12.5f, 12.5f}};
    // Hidden first, so that finding it active after the first change proves the setter shows it.
    ui().CashTransectionText->gameObject().SetActive(false);
    for (const auto& c : cases) {
        gm().Cash(c.to);
        EXPECT_EQ(ui().CashTransectionText->text, c.text);
        EXPECT_EQ(ui().CashTransectionText->color, c.color) << c.text;
        EXPECT_TRUE(ui().CashTransectionText->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(ui().SpentPerDay(), c.spent);
        EXPECT_FLOAT_EQ(ui().EarningPerDay(), c.earnedDay);
        EXPECT_FLOAT_EQ(ui().EarningPerLevel(), c.earnedLevel);
        EXPECT_FLOAT_EQ(session->store().GetFloat("GymCash"), c.to);
        EXPECT_EQ(ui().CashBarText->text, FormatMoney(c.to));
    }
}

TEST_F(GymManagerTest, AStoredCashThatIsNotANumberReadsAsNothingAndLeavesTheTotalsClean) {
    for (const float stored :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        // Capture has to begin before Boot, because the stored cash is read and reported while
        // booting.
        bh::LogCapture log;
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("GymCash", stored);
        });
        EXPECT_EQ(log.Count("stored cash is not a number"), 1) << stored;
        EXPECT_FLOAT_EQ(gm().Cash(), 0.f) << stored;
        // The new amount is built on the getter's result. Had the bad value survived there, the
        // sum and the day's totals would be spoiled too.
        gm().Cash(gm().Cash() + 10.f);
        EXPECT_FLOAT_EQ(ui().EarningPerDay(), 10.f) << stored;
        EXPECT_FLOAT_EQ(ui().SpentPerDay(), 0.f) << stored;
        EXPECT_EQ(ui().CashBarText->text, "10.00") << stored;
        gm().Cash(stored);
        EXPECT_FLOAT_EQ(gm().Cash(), 10.f) << "an amount that is not a number is refused";
        session.reset();
    }
}

TEST_F(GymManagerTest, TutorialRunsForANewPlayerOnly) {
    Boot();
    EXPECT_TRUE(gm().IsTutorial) << "a new player gets the tutorial";
    session.reset();
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    EXPECT_FALSE(gm().IsTutorial);
    session.reset();
    // The store has no tutorial key here, so the flag alone is what turns the tutorial off.
    Boot([](bh::Store&) { BBInitializer::ShowTutorial = 0; });
    EXPECT_FALSE(gm().IsTutorial);
    BBInitializer::ShowTutorial = 1;
}

TEST_F(GymManagerTest, DoorsOpenAndRefuseToCloseOnCustomers) {
    Boot();
    EXPECT_TRUE(gm().CloseSign->activeSelf());
    gm().ShopStatus(true);
    StepSeconds(1.1f);
    EXPECT_TRUE(gm().isShopOpen);
    EXPECT_TRUE(gm().OpenSign->activeSelf());
    EXPECT_FALSE(gm().CloseSign->activeSelf());
    EXPECT_NEAR(gm().DoorLeft->transform().localEulerAngles().y, 135.f, 0.1f);
    // The doors swing in mirrored directions: a turn of -135 degrees reads as 360 - 135 = 225.
    EXPECT_NEAR(gm().DoorRight->transform().localEulerAngles().y, 225.f, 0.1f);
    gm().GenerateCustomerNow();
    gm().ShopStatus(false);
    EXPECT_TRUE(gm().isShopOpen) << "closing is refused while customers are inside";
}

TEST_F(GymManagerTest, ClosingWaitsForThePlayerAndTheNextDayBeginsAt8h30) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    tm().TimeOfDay(17.5f);
    gm().GenerateCustomerNow();
    StepSeconds(4.6f);  // 17.5 h + 0.3 h: the closing event fires at 17.8 h
    ASSERT_TRUE(gm().GymTimeEnded);
    EXPECT_FALSE(tm().IsDayCycleOn);
    // The event fires at 17.8 h, yet the clock reads 18: closing moves it to the full hour and
    // stops it there.
    EXPECT_FLOAT_EQ(tm().TimeOfDay(), 18.f);
    EXPECT_EQ(ui().NotificationText->text, "Arcade Store Closed!");
    EXPECT_FALSE(ui().skipTimeBtn->activeSelf());
    EXPECT_EQ(gm().CustomerCount(), 0) << "every customer leaves at the end of the day";
    EXPECT_FALSE(gm().StartedcalledOnce);
    // At 15 s to the game hour, a running clock would have moved on two hours by the end of this
    // step.
    StepSeconds(30.f);
    EXPECT_FLOAT_EQ(tm().TimeOfDay(), 18.f) << "the clock stands at closing until the player ends the day";
    // The play time is reported on its own every 15 s; the closing sends its two events once.
    std::vector<std::string> closing;
    for (const auto& e : session->recordedAnalytics()->events())
        if (e.name != "PlayTime") closing.push_back(e.name);
    EXPECT_EQ(closing, (std::vector<std::string>{"DayEnded", "DayEnded_1"}));

    ASSERT_TRUE(Tap(ui().EndDayBtn));
    Frames(2);
    EXPECT_TRUE(ui().DayEndPanel->activeSelf());
    // The summary screen stops game time, so stepping would not move the clock on until the close
    // button sets the scale back to 1.
    EXPECT_EQ(bh::Time::timeScale(), 0.f);
    ASSERT_TRUE(ui().CloseDayButton->Click());
    EXPECT_EQ(bh::Time::timeScale(), 1.f);
    EXPECT_EQ(ui().Day(), 2);
    EXPECT_EQ(ui().dayText->text, "Day 2 :");
    EXPECT_FLOAT_EQ(tm().TimeOfDay(), 8.5f);
    EXPECT_TRUE(ui().SkipDayScreen->activeSelf());
    StepSeconds(5.f);  // 8.83 h: the re-armed opening event has fired
    EXPECT_FALSE(gm().GymTimeEnded);
    EXPECT_EQ(ui().NotificationText->text, "Arcade Store Opened!");
}

TEST_F(GymManagerTest, SelfRunningDayEndOpensTheScreenAfterThreeSeconds) {
    BBInitializer::DayEnd = 0;
    Boot([](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetInt("MartTutorial", 1);
    });
    BBInitializer::DayEnd = 0;
    tm().TimeOfDay(17.7f);
    // 1.6 s is a little over 0.1 h, which takes the clock from 17.7 h just past the closing event
    // at 17.8 h.
    StepSeconds(1.6f);
    ASSERT_TRUE(gm().GymTimeEnded);
    // The reverse of the closing that waits for the player: the clock runs on, and the skip button
    // is offered in place of the end-day button.
    EXPECT_TRUE(tm().IsDayCycleOn);
    EXPECT_TRUE(ui().skipTimeBtn->activeSelf());
    EXPECT_FALSE(ui().EndDayBtn->activeSelf());
    EXPECT_FALSE(ui().DayEndPanel->activeSelf());
    StepSeconds(3.1f);
    EXPECT_TRUE(ui().DayEndPanel->activeSelf());
    ui().CloseDayButton->Click();
    EXPECT_EQ(ui().Day(), 1) << "with the self-running day end only skipping the night counts a day";
    BBInitializer::DayEnd = 1;
}

TEST_F(GymManagerTest, ASaveResumedInOpeningHoursOpensTheVenueAsTheOpeningWould) {
    const struct {
        const char* name;
        float time;
        int dayState;
        bool tutorial;
        bool open;
    } cases[] = {
        {"resumed at 10:06, the day running", 10.1f, GymManager::kDayOpen, false, true},
        {"resumed at the opening hour", 9.f, GymManager::kDayOpen, false, true},
        {"resumed before the opening", 8.5f, GymManager::kDayOpen, false, false},
        {"resumed at the closing hour", 18.f, GymManager::kDayOpen, false, false},
        {"resumed in hours after the day was closed", 10.1f, GymManager::kDayOver, false, false},
        {"resumed inside the tutorial", 10.1f, GymManager::kDayOpen, true, false},
    };
    for (const auto& c : cases) {
        Boot([&](bh::Store& s) {
            if (!c.tutorial) s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", c.time);
            s.SetInt(GymManager::kDayStateKey, c.dayState);
        });
        // Held where it was, so the clock's own opening event does not open it instead.
        HoldClockAt(c.time);
        // Gives the doors time to finish turning before their angle is read.
        StepSeconds(1.1f);
        EXPECT_EQ(gm().isShopOpen, c.open) << c.name;
        EXPECT_EQ(gm().OpenSign->activeSelf(), c.open) << c.name;
        EXPECT_NEAR(gm().DoorLeft->transform().localEulerAngles().y, c.open ? 135.f : 0.f, 0.1f) << c.name;
        if (c.open) {
            // Customers come that day: the arrival loop runs and the first of them opens it for business.
            EXPECT_GT(SecondsToNextArrival(60.f), 0.f) << c.name;
            EXPECT_TRUE(gm().isGymReallyOpen) << c.name;
        }
        session.reset();
    }
}

TEST_F(GymManagerTest, CloudsShowForTheNightHours) {
    // The shown range wraps past midnight, so a plain "between" test on the hour would not do. The
    // cases pin its edges: shown at 19 and at 5, hidden at 18.9 and at 5.5.
    const struct {
        float t;
        bool shown;
    } cases[] = {{19.f, true},  {23.f, true},  {3.f, true},   {5.f, true},
                 {5.5f, false}, {12.f, false}, {18.9f, false}};
    for (const auto& c : cases) {
        Boot([&](bh::Store& s) { s.SetFloat("Time", c.t); });
        EXPECT_EQ(gm().clouds->activeSelf(), c.shown) << c.t;
        session.reset();
    }
}

}  // namespace
}  // namespace brass::testing
