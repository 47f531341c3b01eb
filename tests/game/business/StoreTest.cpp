/*
 * Checks how the tablet's station store makes its entries, locks them behind licences and sells
 * them, and how a purchase carries into the next run. A test seeds the saved values, boots a
 * session and steps simulated time past the shop's set-up delay. It then reads each entry through
 * its machine and acts by taps, direct calls or writes to the session's store. The managers are
 * reached through static instances, so a test with several cases resets the session before booting
 * again, and references taken from the old session end there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/LicenseManager.h"
#include "game/business/ShopManager.h"
#include "game/business/TabletHandler.h"
#include "game/customers/GymMachine.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/venue/LevelUpManager.h"

namespace brass::testing {
namespace {

class StoreTest : public GameTest {
protected:
    /// A venue at noon with `cash`, once the store has made its entries.
    void BootStore(float cash, const std::function<void(bh::Store&)>& more = {}) {
        // The lambda fills the saved values before the game starts on them. `more` runs last, so a
        // test can replace the values set here. It is tested first because calling an empty
        // std::function throws.
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("GymCash", cash);
            if (more) more(s);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
        // The extra 0.1 s carries the steps past the delay, so the entries exist when this
        // returns. Tests about the delay itself call Boot instead.
        StepSeconds(ShopManager::kSetupDelay + 0.1f);
    }
    ShopManager& shop() { return *ShopManager::instance; }
    // Type and id must both match, since an id alone does not tell two kinds of station apart. The
    // result is null when no machine fits.
    GymMachine* Station(MachineType t, int id) {
        for (GymMachine* m : gm().Machines)
            if (m->type == t && m->Id == id) return m;
        return nullptr;
    }
    // Finds the entry through its machine, so the result does not depend on the order of the
    // shop's list. Use it only for stations that have an entry, which excludes the pool.
    ShopItem& Entry(MachineType t, int id) {
        GymMachine* m = Station(t, id);
        EXPECT_NE(m, nullptr);
        ShopItem* item = m ? shop().ItemFor(*m) : nullptr;
        EXPECT_NE(item, nullptr) << Name(t) << " has no entry";
        return *item;
    }
    // Counts over the whole session, so callers compare the number before and after a step instead
    // of expecting a fixed total.
    std::size_t Purchases() {
        const auto& events = session->recordedAnalytics()->events();
        return static_cast<std::size_t>(std::count_if(
            events.begin(), events.end(), [](const auto& e) { return e.name == "ItemPurchased"; }));
    }
    std::string LockText(ShopItem& item) {
        return item.LevelLock->GetComponentInChildren<bh::Text>(true)->text;
    }
    /// Barred: lock shown, price hidden, not tappable.
    static bool Barred(const ShopItem& item) {
        // All three signs must agree. A false result therefore shows only that at least one
        // differs, and tests that expect an entry for sale also check its button or price.
        return item.LevelLock->activeSelf() && !item.pricebtn->activeSelf() && !item.button->interactable;
    }
};

TEST_F(StoreTest, OneEntryPerStationButThePoolInListOrderAfterTwoSeconds) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    gm().stopCustomers = true;
    // The pool first in the list: every entry must still sell its own station.
    auto& list = gm().Machines;
    const auto pool = std::find_if(list.begin(), list.end(),
                                   [](GymMachine* m) { return m->type == MachineType::SwimingPool; });
    ASSERT_NE(pool, list.end());
    // Moves the pool to the front and keeps the order of the others: a, b, pool, c becomes pool,
    // a, b, c. The assertion above must come first, as `pool + 1` is invalid when nothing was
    // found.
    std::rotate(list.begin(), pool, pool + 1);
    // The two steps look 0.1 s before and 0.1 s after the delay ends, which pins the moment the
    // entries appear.
    StepSeconds(ShopManager::kSetupDelay - 0.1f);
    EXPECT_TRUE(shop().shopItems.empty()) << "no entries during the first two seconds";
    StepSeconds(0.2f);
    ASSERT_EQ(shop().shopItems.size(), list.size() - 1);
    for (std::size_t i = 0; i < shop().shopItems.size(); ++i) {
        ShopItem* item = shop().shopItems[i]->GetComponent<ShopItem>();
        ASSERT_NE(item, nullptr);
        // Index 0 now holds the pool, which has no entry, so entry 0 belongs to list[1], entry 1
        // to list[2] and so on.
        GymMachine* m = list[i + 1];
        EXPECT_EQ(item->machine, m) << i;
        EXPECT_EQ(item->Name->text, Name(m->type));
        EXPECT_EQ(item->image->sprite, m->UiSprite);
        EXPECT_EQ(item->purchased->activeSelf(), m->isPurchased);
        EXPECT_EQ(&item->transform().parent()->gameObject(), &shop().Grid->gameObject());
    }
    EXPECT_EQ(Entry(MachineType::ArcadeMachine, 1).Price->text, "150$");
    EXPECT_EQ(shop().ItemFor(**list.begin()), nullptr) << "the pool has no entry";
}

// The store's screen switched off within the start-up's wait (the tablet showing another screen, say) must
// not leave the station store empty for good: the wait begins again when it is shown.
TEST_F(StoreTest, AStoreHiddenDuringItsStartUpStillMakesItsEntries) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    gm().stopCustomers = true;
    StepSeconds(ShopManager::kSetupDelay / 2.f);
    bh::GameObject& screen = shop().gameObject();
    screen.SetActive(false);
    // Hidden for twice the full delay with half of it already served: a wait that kept running
    // would have ended by now and made the entries.
    StepSeconds(ShopManager::kSetupDelay * 2.f);
    EXPECT_TRUE(shop().shopItems.empty());
    screen.SetActive(true);
    StepSeconds(ShopManager::kSetupDelay + 0.1f);
    EXPECT_EQ(shop().shopItems.size(), gm().Machines.size() - 1) << "the station store stayed empty";
    // Showing the screen again once the entries exist restarts the same path, which must find them
    // and add none.
    screen.SetActive(false);
    screen.SetActive(true);
    StepSeconds(ShopManager::kSetupDelay + 0.1f);
    EXPECT_EQ(shop().shopItems.size(), gm().Machines.size() - 1) << "the entries were made twice";
}

TEST_F(StoreTest, ALicenceLockHoldsUntilTheStoredFlagIsOne) {
    // Only the exact value 1 counts as bought. The 2 catches a check for any non-zero value, and
    // -1 leaves the key out so that the default is covered too.
    const struct {
        const char* name;
        int stored;  // under "MachinesLvl2License"; -1: nothing stored
        bool barred;
    } cases[] = {
        {"never bought", -1, true}, {"stored 0", 0, true}, {"stored 2", 2, true}, {"stored 1", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BootStore(0.f, [&](bh::Store& s) {
            if (c.stored >= 0) s.SetInt("MachinesLvl2License", c.stored);
        });
        EXPECT_EQ(LicenseManager::IsLicensePurchased(LicensesPrefs::MachinesLvl2License), !c.barred);
        ShopItem& shooter = Entry(MachineType::ArcadeShooter, 0);
        EXPECT_EQ(Barred(shooter), c.barred);
        if (c.barred) {
            EXPECT_EQ(LockText(shooter), "Machines Lvl 2 License") << "the lock names the licence item";
        } else {
            EXPECT_TRUE(shooter.button->interactable && shooter.pricebtn->activeSelf());
        }
        // Re-applying the bought state does not lift a lock.
        shop().checkPurchaseStatus();
        EXPECT_EQ(Barred(shooter), c.barred);
        EXPECT_TRUE(Barred(Entry(MachineType::ArcadeDancing, 0))) << "another licence's station stays barred";
        // Ends this case's session so that the next one boots from its own saved values. `shooter`
        // must not be used after this.
        session.reset();
    }
}

TEST_F(StoreTest, ALevelUpLiftsTheLockOfALicenceBoughtMeanwhile) {
    BootStore(0.f);
    ShopItem& shooter = Entry(MachineType::ArcadeShooter, 0);
    ASSERT_TRUE(Barred(shooter));
    // Written straight to the store, past the purchase code, so nothing tells the entry that its
    // licence is now owned.
    session->store().SetInt("MachinesLvl2License", 1);
    EXPECT_TRUE(Barred(shooter)) << "the entry waits for the tablet's refresh";
    LevelUpManager& levels = *LevelUpManager::instance;
    // A full threshold's worth of experience takes the level from 0 to 1, and the level-up makes
    // the entries read the licence flags again.
    levels.Xp(levels.Threshold(levels.Level()));
    EXPECT_EQ(levels.Level(), 1);
    EXPECT_FALSE(Barred(shooter));
    EXPECT_EQ(shooter.pricebtn->activeSelf(), true);
    EXPECT_EQ(shooter.Price->text, "300$");

    // A licence with no item in the list still tells the player what to buy: its own name.
    LicenseManager::instance->items.clear();
    // Emptying the list does not touch the entries, so the check is run by hand to rewrite the
    // text of the locks that still hold.
    shop().checkLicense();
    EXPECT_EQ(LockText(Entry(MachineType::ArcadeDancing, 0)), "MachinesLvl3License");
}

TEST_F(StoreTest, BuyingFromTheTabletNeedsTheCashAndMarksTheEntryForGood) {
    // 150 is 50 short of the claw machine's 200, so the first attempt must be refused.
    BootStore(150.f);
    ASSERT_TRUE(Tap(ui().TabletButton));
    StepSeconds(0.6f);
    ShopItem& claw = Entry(MachineType::ClawMachine, 1);
    ASSERT_TRUE(claw.button->interactable);
    ASSERT_TRUE(Tap(&claw.gameObject())) << "a tap on the entry opens the purchase panel";
    EXPECT_TRUE(ui().PurchasePanel->activeSelf());
    EXPECT_EQ(ui().nameText->text, "ClawMachine");
    EXPECT_EQ(ui().Price->text, "200.00");

    // Too little cash: the notice, and the tablet turns to the screen that helps earn more.
    ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
    EXPECT_FALSE(claw.machine->isPurchased);
    EXPECT_FLOAT_EQ(gm().Cash(), 150.f);
    EXPECT_TRUE(ui().NotEnoughCashError->activeSelf());
    EXPECT_FALSE(ui().PurchasePanel->activeSelf());
    // The screen is looked up by role, so the test survives a reordered table. An unknown role
    // gives -1, which has to be ruled out before the cast to an unsigned index.
    const int cashScreen = content::TabletScreenFor("notEnoughCash");
    ASSERT_GE(cashScreen, 0);
    EXPECT_TRUE(TabletHandler::Instance->Screens[static_cast<std::size_t>(cashScreen)]->activeSelf());
    EXPECT_FALSE(TabletHandler::Instance->Screens[0]->activeSelf());
    EXPECT_TRUE(claw.button->interactable) << "the entry stays for sale";

    // Enough cash: paid, bought, the entry marked, the task reward earned.
    gm().Cash(250.f);
    // The refusal left another screen showing, so the first tab has to bring the store back before
    // the entry can be tapped.
    ASSERT_TRUE(Tap(&TabletHandler::Instance->HeaderButtons[0]->gameObject()));
    const int xp = LevelUpManager::instance->Xp();
    ASSERT_TRUE(Tap(&claw.gameObject()));
    ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
    EXPECT_TRUE(claw.machine->isPurchased);
    EXPECT_FLOAT_EQ(gm().Cash(), 50.f);
    EXPECT_FALSE(ui().PurchasePanel->activeSelf());
    EXPECT_TRUE(claw.purchased->activeSelf());
    EXPECT_FALSE(claw.button->interactable);
    EXPECT_EQ(LevelUpManager::instance->Xp(), xp + 2 * BBInitializer::TaskReward)
        << "experience counts double";
    shop().checkLicense();
    EXPECT_FALSE(claw.button->interactable) << "the licence check does not reopen a bought entry";

    // The next run shows it bought.
    const int stored = session->store().GetInt("ClawMachine_purchased_1");
    EXPECT_EQ(stored, 1);
    session.reset();
    BootStore(50.f, [&](bh::Store& s) { s.SetInt("ClawMachine_purchased_1", stored); });
    ShopItem& again = Entry(MachineType::ClawMachine, 1);
    EXPECT_TRUE(again.purchased->activeSelf());
    EXPECT_FALSE(again.button->interactable);
}

TEST_F(StoreTest, ABoughtStationIsNeverPaidForAgain) {
    const struct {
        const char* name;
        bool reward;  // the reward offer instead of cash
    } cases[] = {{"cash", false}, {"reward offer", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 1000 pays for the machine several times over, so an unchanged balance later means the
        // sale was refused because it is owned, not for lack of cash.
        BootStore(1000.f);
        ASSERT_TRUE(AdsManagerWrapper::Instance->IsRewardedVideoAvailable());
        GymMachine* claw = Station(MachineType::ClawMachine, 1);
        ui().OpenPurchasePanel(*claw);
        ASSERT_TRUE(c.reward ? Tap(&ui().UnlockWithADBtn->gameObject())
                             : Tap(&ui().PurchaseBtn->gameObject()));
        ASSERT_TRUE(claw->isPurchased);
        // The baselines are taken after the first purchase, so its own cost, reward and event are
        // already in them.
        const float cash = gm().Cash();
        const int xp = LevelUpManager::instance->Xp();
        const std::size_t purchases = Purchases();
        // A panel for it, opened again by whatever means, takes nothing and grants nothing.
        ui().OpenPurchasePanel(*claw);
        // The tap itself must land: this shows that the button was pressed and granted nothing,
        // not that it was out of reach.
        EXPECT_TRUE(c.reward ? Tap(&ui().UnlockWithADBtn->gameObject())
                             : Tap(&ui().PurchaseBtn->gameObject()));
        EXPECT_FLOAT_EQ(gm().Cash(), cash);
        EXPECT_EQ(LevelUpManager::instance->Xp(), xp);
        EXPECT_EQ(Purchases(), purchases);
        EXPECT_FALSE(ui().PurchasePanel->activeSelf());
        // Goes round the panel and calls the machine directly, so the machine must itself ignore a
        // repeated grant.
        claw->Purchase();
        EXPECT_EQ(Purchases(), purchases) << "a second grant is not a second purchase";
        session.reset();
    }
}

}  // namespace
}  // namespace brass::testing
