/*
 * Checks what the player sees on the heads-up display: cash and day labels, the satisfaction face,
 * the purchase panels, the sprint button and the short-lived notices. Each test boots a game with
 * its clock held at noon and no new customers, calls the display or the cash setter directly, then
 * steps game time and reads the widgets back. Much of it concerns timers: when a notice or bounce
 * ends, and what a second one does to the first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameFixture.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/venue/LevelUpManager.h"

namespace brass::testing {
namespace {

class HudTest : public GameTest {
protected:
    void BootAtNoon(float cash = 0.f) {
        Boot([cash](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("GymCash", cash);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    // Type and Id together pick out a station. The result is nullptr when none matches, so it has
    // to be checked before use.
    GymMachine* Station(MachineType t, int id) {
        for (GymMachine* m : gm().Machines)
            if (m->type == t && m->Id == id) return m;
        return nullptr;
    }
};

TEST_F(HudTest, CashBarDayLabelAndOpeningHoursHint) {
    BootAtNoon();
    // Amounts have two decimals and at least two digits before the point, with the sign in front
    // of the padding: -3.5 becomes -03.50. Large sums are neither shortened nor grouped.
    const struct {
        float cash;
        const char* text;
    } cases[] = {{7.5f, "07.50"}, {0.f, "00.00"}, {100000.f, "100000.00"}, {-3.5f, "-03.50"}};
    for (const auto& c : cases) {
        gm().Cash(c.cash);
        EXPECT_EQ(ui().CashBarText->text, c.text);
    }
    EXPECT_EQ(ui().dayText->text, "Day 1 :");
    EXPECT_EQ(ui().customerTimingText->text, "\t\t\t     (9:00AM - 6:00PM)");
    // The hint is hidden from 8.5 h up to, but not including, 18 h, so both edges are tested along
    // with a value just before each.
    const struct {
        float t;
        bool shown;
    } hours[] = {{8.4f, true}, {8.5f, false}, {12.f, false}, {17.99f, false}, {18.f, true}};
    for (const auto& h : hours) {
        tm().TimeOfDay(h.t);
        Frames(1);
        EXPECT_EQ(ui().customerTimingText->gameObject().activeSelf(), h.shown) << h.t;
    }
}

TEST_F(HudTest, SatisfactionStepsStayInRangeAndTheFaceSettlesAfterTheBounce) {
    BootAtNoon();
    // One step is worth 0.02, so 0.76 becomes 0.78. Ten steps down from 0.05 stop at 0 and three
    // up from 0.99 stop at 1. At 0.7 the middle face still shows; 0.78 already has the top one.
    const struct {
        float start;
        int steps;  // positive: satisfied steps
        float want;
        int face;
    } cases[] = {{0.05f, -10, 0.f, 0}, {0.76f, 1, 0.78f, 2}, {0.68f, 1, 0.7f, 1}, {0.99f, 3, 1.f, 2}};
    for (const auto& c : cases) {
        // Written straight to the store, so each case starts from its own value and not from where
        // the last one ended.
        session->store().SetFloat("Satisfaction", c.start);
        for (int i = 0; i < std::abs(c.steps); ++i)
            c.steps > 0 ? ui().CustomerSatisfied() : ui().CustomerUnSatisfied();
        EXPECT_NEAR(ui().Satisfaction(), c.want, 1e-6f) << c.start;
        EXPECT_NEAR(ui().SatisfySlider->value(), c.want, 1e-6f);
        StepSeconds(2.1f);  // the bounce: out and back, a second each way
        EXPECT_EQ(ui().Emoji->sprite, ui().emojis[static_cast<std::size_t>(c.face)]) << c.start;
    }
}

TEST_F(HudTest, QuickStepsBounceTheFaceFromItsOwnSizeAndItReturnsToIt) {
    BootAtNoon();
    StepSeconds(2.1f);  // the start-up bounce
    // Read only once the start-up bounce is over; a size taken in mid-bounce would spoil the
    // comparisons below.
    const bh::Vec3 rest = ui().Emoji->transform().localScale();
    // A bounce takes 2 s, one out and one back. All three gaps are shorter, so each new step meets
    // a running bounce: the first two on its way out, 1.2 s on its way back.
    const struct {
        const char* name;
        float apart;  // [game seconds] between two steps
    } cases[] = {
        {"a step every frame", 1.f / 60.f}, {"a step every 0.3 s", 0.3f}, {"a step every 1.2 s", 1.2f}};
    for (const auto& c : cases) {
        float biggest = 0.f;
        for (int i = 0; i < 8; ++i) {
            i % 2 ? ui().CustomerSatisfied() : ui().CustomerUnSatisfied();
            for (float t = 0.f; t < c.apart; t += 1.f / 60.f) {
                Frames(1);
                biggest = std::max(biggest, ui().Emoji->transform().localScale().x);
            }
        }
        // If each bounce started from the size the face had just then, eight steps would add up
        // and pass this margin.
        EXPECT_LT(biggest, rest.x + 0.3f) << c.name << ": the bounces piled up";
        StepSeconds(2.1f);
        const bh::Vec3 after = ui().Emoji->transform().localScale();
        EXPECT_NEAR(after.x, rest.x, 1e-4f) << c.name << ": the face did not return to its size";
        EXPECT_NEAR(after.y, rest.y, 1e-4f) << c.name;
        EXPECT_EQ(ui().Emoji->sprite, ui().tempEmoji) << c.name << ": the last bounce shows the mood";
    }
}

TEST_F(HudTest, GenericPurchasePanelOffersTheRightButtons) {
    BootAtNoon();
    // The ad button needs both the setting at 1 and a reward callback. In the other three cases
    // the free-cash button takes its place, so exactly one of the two shows.
    const struct {
        int purchaseWithAd;
        bool reward;
        bool freeCash, unlock;
    } cases[] = {
        {1, true, false, true}, {1, false, true, false}, {0, true, true, false}, {0, false, true, false}};
    for (const auto& c : cases) {
        BBInitializer::PurchaseWithAd = c.purchaseWithAd;
        int bought = 0, rewarded = 0;
        // Switched on each time, so that finding it hidden below is the work of this opening and
        // not left over from the last.
        ui().PlayerCanvas->SetActive(true);
        ui().OpenPurchasePanel(
            "BillBoard1", 12.5f, [&] { ++bought; },
            c.reward ? std::function<void()>([&] { ++rewarded; }) : nullptr);
        EXPECT_TRUE(ui().PurchasePanel->activeSelf());
        EXPECT_FALSE(ui().PlayerCanvas->activeSelf());
        EXPECT_EQ(ui().Price->text, "12.50");
        EXPECT_EQ(ui().nameText->text, "BillBoard1");
        EXPECT_EQ(ui().FreeCashBtn->gameObject().activeSelf(), c.freeCash) << c.purchaseWithAd << c.reward;
        EXPECT_EQ(ui().UnlockWithADBtn->gameObject().activeSelf(), c.unlock) << c.purchaseWithAd << c.reward;
        // Cash is 0 and the price 12.50, yet the callback runs: this form of the panel leaves
        // paying to its caller, unlike the station form.
        ui().PurchaseBtn->Click();
        EXPECT_EQ(bought, 1);
        if (c.unlock) {
            ui().UnlockWithADBtn->Click();
            EXPECT_EQ(rewarded, 1);
        }
        ui().ClosePurchasePanel();
        EXPECT_FALSE(ui().PurchasePanel->activeSelf());
    }
    // The setting outlasts the session, so it is put back to 1 for the tests that follow in the
    // same process.
    BBInitializer::PurchaseWithAd = 1;
}

TEST_F(HudTest, StationPurchaseNeedsTheCash) {
    BootAtNoon(150.f);
    GymMachine* claw = Station(MachineType::ClawMachine, 1);
    ASSERT_NE(claw, nullptr);
    // The first try has 150 against a price of 200 and must fail. The second has 250 and leaves
    // 50.
    ASSERT_FLOAT_EQ(claw->PurchasePrice, 200.f);
    ui().OpenPurchasePanel(*claw);
    EXPECT_EQ(ui().nameText->text, "ClawMachine");
    EXPECT_EQ(ui().Price->text, "200.00");
    ui().PurchaseBtn->Click();
    EXPECT_FALSE(claw->isPurchased);
    EXPECT_TRUE(ui().NotEnoughCashError->activeSelf());
    EXPECT_FALSE(ui().PurchasePanel->activeSelf()) << "the notice hides the panel";
    EXPECT_EQ(ui().tempMach, claw) << "the panel keeps its station";
    StepSeconds(1.05f);
    EXPECT_FALSE(ui().NotEnoughCashError->activeSelf());

    gm().Cash(250.f);
    // Read after the refused try and just before the purchase, so the gain checked below belongs
    // to the purchase alone.
    const int xp = LevelUpManager::instance->Xp();
    ui().OpenPurchasePanel(*claw);
    ui().PurchaseBtn->Click();
    EXPECT_TRUE(claw->isPurchased);
    EXPECT_FLOAT_EQ(gm().Cash(), 50.f);
    EXPECT_FALSE(ui().PurchasePanel->activeSelf());
    EXPECT_EQ(ui().tempMach, nullptr);
    EXPECT_EQ(LevelUpManager::instance->Xp(), xp + 2 * BBInitializer::TaskReward);
}

TEST_F(HudTest, SprintLocksItsButtonForThreeMinutesThenWalkingSpeedIsFour) {
    BootAtNoon();
    ui().movementController->walkSpeed = 5.f;  // whatever it was, the sprint ends at 4
    ui().ShowSprintAdPanel();
    ui().SprintAd();
    EXPECT_FLOAT_EQ(ui().movementController->walkSpeed, 8.f);
    EXPECT_FALSE(ui().SprintPanel->activeSelf());
    EXPECT_TRUE(ui().SprintTimer->gameObject().activeSelf());
    EXPECT_FALSE(ui().SprintButton->Click()) << "no second sprint while one runs";
    // The sprint lasts 180 s: after 90 s the timer image is half filled, and 90.1 s more go just
    // past the end.
    StepSeconds(90.f);
    EXPECT_NEAR(ui().SprintTimer->fillAmount, 0.5f, 0.01f);
    StepSeconds(90.1f);
    EXPECT_FLOAT_EQ(ui().movementController->walkSpeed, 4.f);
    EXPECT_TRUE(ui().SprintButton->interactable);
    EXPECT_FALSE(ui().SprintTimer->gameObject().activeSelf());
}

TEST_F(HudTest, OverlappingErrorsShareTheLineAndTheFirstTimerHidesIt) {
    BootAtNoon();
    gm().StartRoutine(ui().ShowError("No Machines Available!"));
    StepSeconds(1.f);
    gm().StartRoutine(ui().ShowError("exerciseDone!"));
    EXPECT_EQ(ui().ErrorText->text, "exerciseDone!");
    // An error stays 2 s. At 2.05 s the first one's time is up, and the line goes although the
    // second message has been there for only 1.05 s.
    StepSeconds(1.05f);
    EXPECT_FALSE(ui().ErrorText->gameObject().activeSelf())
        << "the first message's timer hides the shared line";
}

TEST_F(HudTest, ErrorsAndTheCashNoticeGoAwayWhateverHappensToWhoeverShowedThem) {
    BootAtNoon();
    const struct {
        const char* name;
        std::function<void(Customer&)> befall;
    } fates[] = {{"whose routines the day end stopped", [](Customer& c) { c.StopAllRoutines(); }},
                 {"who was destroyed", [](Customer& c) { bh::Destroy(c.gameObject()); }},
                 {"who was hidden", [](Customer& c) { c.gameObject().SetActive(false); }}};
    // Each entry makes a new routine per call, because every fate needs its own showing on its own
    // customer.
    const struct {
        const char* name;
        std::function<bh::Routine()> show;
        std::function<bh::GameObject*()> notice;
        float seconds;
    } notices[] = {{"the error line", [this] { return ui().ShowError("exerciseDone!"); },
                    [this] { return &ui().ErrorText->gameObject(); }, 2.f},
                   {"the not-enough-cash notice", [this] { return ui().ShowCashError(); },
                    [this] { return ui().NotEnoughCashError; }, 1.f}};
    for (const auto& n : notices)
        for (const auto& f : fates) {
            gm().GenerateCustomerNow();
            Customer& customer = *gm().CustomersSpawned.back();
            // The notice must be up as soon as the routine is started, before any frame has run.
            // The routine belongs to the customer, so hiding the notice again must not depend on
            // that customer still running it.
            customer.StartRoutine(n.show());
            ASSERT_TRUE(n.notice()->activeSelf()) << n.name;
            // The checks fall at 0.9 and 1.1 of the notice's time: for the 2 s error line, still
            // shown at 1.8 s and gone at 2.2 s.
            StepSeconds(n.seconds * 0.5f);
            f.befall(customer);
            StepSeconds(n.seconds * 0.4f);
            EXPECT_TRUE(n.notice()->activeSelf()) << n.name << " keeps its time";
            StepSeconds(n.seconds * 0.2f);
            EXPECT_FALSE(n.notice()->activeSelf()) << n.name << " shown by a customer " << f.name;
        }
}

TEST_F(HudTest, TheCashChangeAndTheBannerStayTheirTimeFromTheLatestShowing) {
    BootAtNoon(100.f);
    bh::GameObject& change = ui().CashTransectionText->gameObject();
    // The whole banner is the parent of its text, so that is the object whose visibility counts.
    bh::GameObject& banner = ui().NotificationText->transform().parent()->gameObject();
    const struct {
        const char* name;
        std::function<void()> show;
        bh::GameObject* notice;
        float seconds;
    } cases[] = {
        {"the cash change", [this] { gm().Cash(gm().Cash() + 5.f); }, &change, ui().transactionSeconds},
        {"the banner", [this] { ui().showNotification("Arcade Store Opened!"); }, &banner,
         ui().notificationSeconds}};
    // Unlike the error line, these start their time anew. The second showing comes at 0.6 of the
    // time; at 1.2 the first timer would have run out but the notice must still be up, and at 1.7,
    // which is 1.1 after the second showing, it must be gone.
    for (const auto& c : cases) {
        c.show();
        StepSeconds(c.seconds * 0.6f);
        c.show();  // again before the first has gone: the time runs from here
        StepSeconds(c.seconds * 0.6f);
        EXPECT_TRUE(c.notice->activeSelf()) << c.name << " was hidden by the earlier showing's timer";
        StepSeconds(c.seconds * 0.5f);
        EXPECT_FALSE(c.notice->activeSelf()) << c.name << " outlived its time";
    }
}

}  // namespace
}  // namespace brass::testing
