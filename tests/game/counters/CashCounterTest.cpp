/*
 * Checks the membership counter: customers queue, the front one is given a wish, and the matching
 * button earns cash and experience. Tests boot at noon with no arrivals of their own, bring in
 * customers, then open the counter view and choose memberships. A correct choice is paid at once,
 * but the customer leaves the queue about a second later, and many tests probe what can happen in
 * that second. The stored level decides which memberships can be wished for and which buttons are
 * unlocked. Other tests cover the time-skip offers, the zoomed view and the clearing of the queue
 * at closing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "autopilot/DayRunner.h"
#include "game/GameFixture.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/Customer.h"
#include "game/venue/LevelUpManager.h"

namespace brass::testing {
namespace {

class CashCounterTest : public GameTest {
protected:
    CashCounterManager& counter() { return *CashCounterManager::Instance; }
    /// Brings `n` customers in and lets them walk to the queue.
    void Queue(int n) {
        for (int i = 0; i < n; ++i) {
            gm().GenerateCustomerNow();
            StepSeconds(2.f);
        }
        StepSeconds(20.f);
        ASSERT_EQ(counter().QueueSize(), static_cast<std::size_t>(n)) << "customers did not reach the queue";
    }
    // `level` is the stored level, which counts from 0; the number shown to the player is one
    // higher.
    void BootAtNoon(int level = 0) {
        Boot([&](bh::Store& s) {
            s.SetInt("level", level);
            s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", 12.f);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;  // only the customers a test brings
    }
};

TEST_F(CashCounterTest, WishOddsFollowTheLevel) {
    // Each row's shares add up to 1, as in 1/2 + 1/3 + 1/6 for level 4. The last row has a level
    // high enough for every membership, yet the tutorial limits the wishes to the first.
    const struct {
        int level;
        bool tutorial;
        double economy, ultimate, premium;
    } cases[] = {{0, false, 1, 0, 0},
                 {1, false, 1, 0, 0},
                 {2, false, 0.6, 0.4, 0},
                 {3, false, 0.6, 0.4, 0},
                 {4, false, 0.5, 1.0 / 3, 1.0 / 6},
                 {6, true, 1, 0, 0}};
    for (const auto& c : cases) {
        BootAtNoon(c.level);
        // Set after booting and before the counter is opened, since the wishes counted below are
        // drawn on each opening.
        gm().IsTutorial = c.tutorial;
        Queue(1);
        std::map<int, int> seen;
        const int draws = 600;
        for (int i = 0; i < draws; ++i) {
            counter().StartRegister();  // leaving and coming back draws the wish again
            ASSERT_TRUE(counter().WishShown());
            ++seen[counter().sub];
            counter().CloseRegister();
        }
        const double n = draws;
        // The margins allow for chance. With 600 draws, a share of 0.6 has a standard deviation of
        // about 0.02, so 0.07 is some 3.5 deviations; for 1/6 it is about 0.015, so 0.05 is just
        // over three. Fewer draws would need wider margins. A membership that was never drawn
        // reads as 0 from the map.
        EXPECT_NEAR(seen[0] / n, c.economy, 0.07) << "level " << c.level;
        EXPECT_NEAR(seen[1] / n, c.ultimate, 0.07) << "level " << c.level;
        EXPECT_NEAR(seen[2] / n, c.premium, 0.05) << "level " << c.level;
        session.reset();
    }
}

TEST_F(CashCounterTest, WrongTapKeepsTheWishAndTheRightOnePaysAndMovesTheQueueUp) {
    BootAtNoon(0);
    Queue(3);
    Customer* front = counter().CustomerQueue[0].get();
    counter().StartRegister();
    ASSERT_TRUE(counter().WishShown());
    // At level 0 the first membership is the only possible wish, so choice 2 below is certain to
    // be wrong and choice 0 certain to be right.
    ASSERT_EQ(counter().sub, 0);
    const float cash = gm().Cash();
    const int xp = LevelUpManager::instance->Xp();

    counter().SelectSubsciption(2);
    EXPECT_TRUE(counter().WishShown()) << "a wrong membership leaves the wish in place";
    EXPECT_FLOAT_EQ(gm().Cash(), cash);
    EXPECT_EQ(front->animator->TriggerCount("Angry"), 1);

    counter().SelectSubsciption(0);
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 50.f);
    EXPECT_EQ(LevelUpManager::instance->Xp(), xp + 2 * BBInitializer::TaskReward)
        << "experience gains count double";
    EXPECT_EQ(ui().CustomersPerDay(), 1);
    EXPECT_EQ(ui().CustomersPerLevel(), 1);
    EXPECT_EQ(front->animator->TriggerCount("Happy"), 1);
    EXPECT_TRUE(counter().TouchProtection->activeSelf()) << "no second choice for the same customer";
    // The served customer is still at the front for about a second. A repeated right choice in
    // that time must not pay again, even though it is called directly and so bypasses the touch
    // protection.
    counter().SelectSubsciption(0);
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 50.f);
    // The last event is still the single sale of 50, so the ignored second choice recorded nothing
    // after it.
    EXPECT_EQ(session->recordedAnalytics()->events().back().name, "subscription:50");

    // Just over the second the served customer stays. The queue is already one shorter here, but
    // the others are still moving up, and the further 0.55 s lets them reach their slots.
    StepSeconds(1.05f);
    ASSERT_EQ(counter().QueueSize(), 2u);
    EXPECT_NE(counter().CustomerQueue[0].get(), front);
    EXPECT_FALSE(counter().TouchProtection->activeSelf());
    StepSeconds(0.55f);
    for (std::size_t k = 0; k < 2; ++k) {
        bh::Transform& t = counter().CustomerQueue[k]->transform();
        // Customers must stand on the slot of their new place, not the one they walked to first:
        // the former second is now measured against slot 0.
        EXPECT_NEAR(glm::distance(t.position(), counter().SlotPosition(k)), 0.f, 0.01f) << "slot " << k;
        EXPECT_LT(bh::Angle(t.rotation(), gm().CashCounterQueue->rotation()), 0.5f);
    }
    // The next wish is drawn for the new front.
    EXPECT_TRUE(counter().WishShown());
}

TEST_F(CashCounterTest, TapsWithNobodyAtTheFrontAreIgnored) {
    BootAtNoon(0);
    counter().StartRegister();
    EXPECT_FALSE(counter().WishShown());
    const float cash = gm().Cash();
    // Tries all three choices, so one of them would match whatever value the wish index holds
    // while nobody is there.
    for (int i = 0; i < 3; ++i) counter().SelectSubsciption(i);
    EXPECT_FLOAT_EQ(gm().Cash(), cash);
    EXPECT_TRUE(counter().WaitingScreen->activeSelf());
}

TEST_F(CashCounterTest, MembershipButtonsUnlockByLevel) {
    BootAtNoon(0);
    // The levels come in pairs around each unlock: 1 and 2 for the second membership, 3 and 4 for
    // the third.
    const struct {
        int level;
        bool ultimate, premium;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, false}, {4, true, true}};
    for (const auto& c : cases) {
        // The level is changed in the store without a new session, so the update call must read it
        // afresh each time.
        session->store().SetInt("level", c.level);
        counter().updateMemberShip();
        EXPECT_EQ(counter().membershipButton[1]->interactable, c.ultimate) << c.level;
        EXPECT_EQ(counter().membershipButton[2]->interactable, c.premium) << c.level;
        // The first membership has no lock, so the lock array is one shorter and shifted: lock 0
        // belongs to button 1, lock 1 to button 2.
        EXPECT_EQ(counter().membershipButtonlock[0]->activeSelf(), !c.ultimate) << c.level;
        EXPECT_EQ(counter().membershipButtonlock[1]->activeSelf(), !c.premium) << c.level;
        EXPECT_TRUE(counter().membershipButton[0]->interactable);
    }
}

TEST_F(CashCounterTest, SkipOffersShowInTheirWindows) {
    BootAtNoon(0);
    // The skip-time window runs over midnight, from just after 18 to 8.4. Between the two windows
    // neither button shows, as at 8.41 or 17.5.
    const struct {
        float t;
        bool wait, skip;
        // The float hour 8.4 lies just below the double 8.4 it is compared with, so it still offers the skip.
    } cases[] = {{8.3f, false, true},  {8.4f, false, true},   {8.41f, false, false}, {9.f, true, false},
                 {17.4f, true, false}, {17.5f, false, false}, {18.f, false, false},  {18.1f, false, true}};
    for (const auto& c : cases) {
        tm().TimeOfDay(c.t);
        // The buttons follow the clock in the per-frame update, so a frame has to pass before they
        // are read.
        Frames(1);
        EXPECT_EQ(counter().SkipWaitBtn->gameObject().activeSelf(), c.wait) << c.t;
        EXPECT_EQ(counter().SkipTimeBtn->gameObject().activeSelf(), c.skip) << c.t;
        // The text depends on the waiting window alone. At 17.5 it already says the shop is
        // closed, although the skip to morning is not offered until after 18.
        EXPECT_EQ(counter().NextCustomerTimer->term, c.wait ? "waiting for customers" : "shop closed") << c.t;
    }
}

}  // namespace
}  // namespace brass::testing

namespace brass::testing {
namespace {

TEST_F(CashCounterTest, TheCounterViewOffersItsZoomAndClosingPutsEverythingBack) {
    BootAtNoon(0);
    counter().StartRegister();
    Frames(1);
    ASSERT_TRUE(ui().ZoomButton->activeSelf()) << "opening the counter view offers the zoom";
    ASSERT_TRUE(Tap(ui().ZoomButton));
    EXPECT_TRUE(counter().ZoomedCamera->activeSelf());
    EXPECT_TRUE(ui().UnZoomButton->activeSelf());
    EXPECT_FALSE(ui().FPController->activeSelf()) << "no walking while at the counter";
    // Closed straight from the zoomed view, without unzooming first, so this one call must undo
    // both the zoom and the counter view.
    counter().CloseRegister();
    EXPECT_FALSE(counter().ZoomedCamera->activeSelf());
    EXPECT_FALSE(counter().CounterCamera->activeSelf());
    EXPECT_FALSE(ui().ZoomButton->activeSelf());
    EXPECT_TRUE(ui().FPController->activeSelf());
    EXPECT_TRUE(counter().TouchProtection->activeSelf());
}

}  // namespace
}  // namespace brass::testing

namespace brass::testing {
namespace {

TEST_F(CashCounterTest, TheVenueManagerEmptiesTheQueueAfterClosing) {
    BootAtNoon(0);
    Queue(2);
    // Called directly, so the test does not have to run the clock on to closing time.
    gm().ClearCustomers();
    EXPECT_EQ(counter().QueueSize(), 0u);
}

}  // namespace
}  // namespace brass::testing

namespace brass::testing {
namespace {

// A customer is served once: the counter's button is gone while its view is up, and neither a second
// opening nor leaving and coming back in the second before the served customer goes asks that customer
// again or sends the next one on unasked.
TEST_F(CashCounterTest, ACustomerIsServedOnceWhateverTheViewDoesInTheSecondBeforeLeaving) {
    // UseAgain opens the counter a second time with its view still up. LeaveAndReopen closes the
    // view first and comes back through the interact button.
    enum class Then { UseAgain, LeaveAndReopen };
    for (const Then then : {Then::UseAgain, Then::LeaveAndReopen}) {
        BootAtNoon(0);
        Queue(2);
        // Both customers are remembered before the sale, because their places shift once the first
        // leaves. Comparing against `second` later shows that exactly one person went.
        Customer* first = counter().CustomerQueue[0].get();
        Customer* second = counter().CustomerQueue[1].get();
        content::DirectHands hands;
        const bh::Vec3 desk = counter().transform().position();
        // Stands 1.2 units in front of the desk at floor height and looks at it, so that the view
        // ray meets the counter and the interact button appears.
        ASSERT_TRUE(hands.GoTo({desk.x, 0.f, desk.z - 1.2f}, desk));
        Frames(1);
        ASSERT_TRUE(Tap(ui().interactButton)) << "the view ray offers the counter";
        EXPECT_FALSE(ui().interactButton->activeSelf()) << "no interact button while the counter view is up";
        ASSERT_TRUE(counter().WishShown());
        const float cash = gm().Cash();
        // Passing the wish itself back is always the right choice, whichever membership was drawn.
        counter().SelectSubsciption(counter().sub);
        ASSERT_FLOAT_EQ(gm().Cash(), cash + 50.f);
        if (then == Then::UseAgain) {
            EXPECT_FALSE(Tap(ui().interactButton));
            counter().StartRegister();  // whatever opens it again
        } else {
            counter().CloseRegister();
            Frames(1);
            EXPECT_TRUE(ui().interactButton->activeSelf())
                << "back in the hall the counter offers itself again";
            ASSERT_TRUE(Tap(ui().interactButton));
        }
        EXPECT_FALSE(counter().WishShown()) << "the customer served is not asked again";
        // At level 0 every wish is 0, so this would be a paid choice if the served customer were
        // still being asked.
        counter().SelectSubsciption(0);
        EXPECT_FLOAT_EQ(gm().Cash(), cash + 50.f);
        EXPECT_EQ(ui().CustomersPerDay(), 1);

        // Long enough for one departure only. Had the reopening started a second one, the queue
        // would be empty here.
        StepSeconds(1.05f);
        ASSERT_EQ(counter().QueueSize(), 1u) << "only the customer served has gone";
        EXPECT_EQ(counter().CustomerQueue[0].get(), second);
        EXPECT_TRUE(counter().WishShown()) << "the next customer is asked";
        EXPECT_TRUE(first->canDetectDistance);
        counter().SelectSubsciption(counter().sub);
        EXPECT_FLOAT_EQ(gm().Cash(), cash + 100.f);
        EXPECT_EQ(ui().CustomersPerDay(), 2);
        session.reset();
    }
}

TEST_F(CashCounterTest, TheSkipTimeOfferJumpsToTheMorning) {
    BootAtNoon(0);
    tm().TimeOfDay(19.f);
    Frames(1);
    ASSERT_TRUE(counter().SkipTimeBtn->gameObject().activeSelf());
    ASSERT_TRUE(Tap(&counter().SkipTimeBtn->gameObject()));
    // 8.5 lies past the 8.4 at which the skip offer ends, so the jump lands outside its own
    // window.
    EXPECT_FLOAT_EQ(tm().TimeOfDay(), 8.5f);
}

TEST_F(CashCounterTest, LocksAndLevelUpMessagesNameTheLevelThatUnlocks) {
    BootAtNoon(0);
    // Relies on the label being a direct child with this name; the lookup result is used without a
    // check, so renaming the child breaks the test here.
    const auto lockText = [](bh::GameObject* lock) {
        return lock->transform().Find("LockLabel")->gameObject().GetComponent<bh::Text>()->text;
    };
    const struct {
        std::size_t button;
        const char* message;
    } memberships[] = {{1, "Ultimate membership unlocked"}, {2, "Premium membership unlocked"}};
    for (const auto& m : memberships) {
        int unlocksAt = -1;
        // Searches for the lowest level that enables the button instead of naming it, so the test
        // follows a changed unlock level. It stays at -1 if none of the levels 0 to 7 unlocks it.
        for (int level = 0; level < 8 && unlocksAt < 0; ++level) {
            session->store().SetInt("level", level);
            counter().updateMemberShip();
            if (counter().membershipButton[m.button]->interactable) unlocksAt = level;
        }
        ASSERT_GT(unlocksAt, 0) << m.message;
        // The label counts from 1 and the stored level from 0: a membership unlocked at stored
        // level 2 must read "LEVEL 3". The loop below then requires its message at that stored
        // level and at no other, so an announcement that is early, late or repeated fails.
        EXPECT_EQ(lockText(counter().membershipButtonlock[m.button - 1]),
                  "LEVEL " + std::to_string(unlocksAt + 1));
        // The level-up screen of a stored level shows that level's message.
        for (std::size_t level = 0; level < ui().LicencesMsgs.size(); ++level)
            EXPECT_EQ(ui().LicencesMsgs[level].find(m.message) != std::string::npos,
                      static_cast<int>(level) == unlocksAt)
                << m.message << " announced at stored level " << level;
    }
}

TEST_F(CashCounterTest, TheClosingTakesTheWishDownAndTheNextCustomerIsAskedAfresh) {
    // At level 2 the wish may be either of the first two memberships, so the old wish can differ
    // from the only one possible at level 0.
    BootAtNoon(2);
    Queue(1);
    counter().StartRegister();
    ASSERT_TRUE(counter().WishShown());
    const int old = counter().sub;
    gm().ClearCustomers();
    EXPECT_FALSE(counter().WishShown());
    EXPECT_FALSE(counter().PopUpMessage->activeSelf());
    // The next day's first customer is asked before anything can be sold to them.
    session->store().SetInt("level", 0);
    gm().GenerateCustomerNow();
    int frames = 0;
    const float cash = gm().Cash();
    // Gives the new customer up to 1800 frames, about 30 s at 60 frames a second, to reach the
    // counter. The cap stops an endless loop, and the assertion after it reports a wish that never
    // came.
    while (!counter().WishShown() && frames++ < 60 * 30) {
        // Tries the old choice on every frame from joining the queue until the new wish appears,
        // so even a single frame in which the old wish still counts would raise the cash.
        if (counter().QueueSize() > 0) counter().SelectSubsciption(old);
        Frames(1);
    }
    ASSERT_TRUE(counter().WishShown());
    EXPECT_FLOAT_EQ(gm().Cash(), cash) << "nothing sold against the old wish";
    EXPECT_EQ(counter().sub, 0) << "the wish is drawn for the new customer at the new level";
    EXPECT_TRUE(counter().PopUpMessage->activeSelf());
}

TEST_F(CashCounterTest, AServeFinishedAfterLeavingKeepsTheBubbleDownUntilTheNextOpening) {
    BootAtNoon(0);
    Queue(2);
    counter().StartRegister();
    counter().SelectSubsciption(counter().sub);
    // Leaves the view before the second is over. The departure must run on without it, and must
    // not bring up the next customer's bubble while nobody is at the counter.
    counter().CloseRegister();
    StepSeconds(3.f);
    EXPECT_EQ(counter().QueueSize(), 1u) << "the served customer still goes";
    EXPECT_FALSE(counter().PopUpMessage->activeSelf()) << "no bubble with the counter closed";
    EXPECT_FALSE(counter().WishShown());
    EXPECT_TRUE(counter().TouchProtection->activeSelf());
    // The second customer has been at the front unasked since the first one left, so opening the
    // counter is what draws their wish.
    counter().StartRegister();
    EXPECT_TRUE(counter().WishShown());
}

TEST_F(CashCounterTest, AWrongMembershipShowsTheCustomersAngerForAMoment) {
    BootAtNoon(0);
    Queue(1);
    Customer* front = counter().CustomerQueue[0].get();
    counter().StartRegister();
    ASSERT_NE(front->AngryEmote, nullptr);
    EXPECT_FALSE(front->AngryEmote->activeSelf());
    counter().SelectSubsciption(1);
    EXPECT_EQ(front->animator->TriggerCount("Angry"), 1);
    EXPECT_TRUE(front->AngryEmote->activeSelf()) << "the anger shows over the customer's head";
    // Measured from the customer's own position, so the check holds wherever in the queue they
    // stand.
    EXPECT_GT(front->AngryEmote->transform().position().y, front->transform().position().y + 1.5f);
    // The duration is read from the customer, so the test follows a changed display time.
    StepSeconds(front->emoteSeconds + 0.1f);
    EXPECT_FALSE(front->AngryEmote->activeSelf()) << "for a moment only";
    EXPECT_TRUE(counter().WishShown());
}

}  // namespace
}  // namespace brass::testing
