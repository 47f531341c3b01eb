#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/BillsHandler.h"
#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/customers/GymMachine.h"
#include "game/venue/LevelUpManager.h"

namespace brass::testing {
namespace {

class BillsTest : public GameTest {
protected:
    /// The venue on day `day` with `stored` bill keys, at noon with nobody coming.
    void BootOn(int day, const std::map<std::string, float>& prices = {}, const std::vector<int>& paid = {},
                float cash = 0.f) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetInt("Day", day);
            s.SetFloat("GymCash", cash);
            for (const auto& [key, value] : prices) s.SetFloat(key, value);
            for (int d : paid) s.SetInt("BillStatus " + std::to_string(d), 1);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    BillsHandler& bills() { return *BillsHandler::instance; }
    /// The listed days, top of the list first (as the player sees them).
    std::vector<int> ListedDays() {
        std::vector<int> days;
        for (const auto& child : bills().Grid->children())
            if (auto* item = child->gameObject().GetComponent<BillItem>();
                item && child->gameObject().activeSelf() && !child->gameObject().destroying())
                days.push_back(item->day);
        return days;
    }
    BillItem* Entry(int day) {
        for (const auto& b : bills().Bills)
            if (auto* item = b ? b->GetComponent<BillItem>() : nullptr; item && item->day == day) return item;
        return nullptr;
    }
    int Xp() { return LevelUpManager::instance->Xp(); }
    static std::map<std::string, float> Prices(std::initializer_list<std::pair<int, float>> days) {
        std::map<std::string, float> out;
        for (const auto& [d, p] : days) out["BillPrice " + std::to_string(d)] = p;
        return out;
    }
};

TEST_F(BillsTest, StartListsTheUnpaidEarlierDaysNewestFirstWithTheirFrozenAmounts) {
    struct Case {
        const char* name;
        int day;
        std::map<std::string, float> prices;
        std::vector<int> paid;
        std::vector<int> listed;  // top first
        bool tabLit;
        std::vector<int> repriced = {};  // days whose stored amount is damage, worked out again
    } cases[] = {
        {"days 2 and 4 paid on day 5", 5, Prices({{1, 60}, {2, 70}, {3, 80}, {4, 90}}), {2, 4}, {3, 1}, true},
        {"everything paid", 3, Prices({{1, 60}, {2, 70}}), {1, 2}, {}, false},
        {"a new player's first day", 1, {}, {}, {}, false},
        // A save from before bills: its last seven days, the ones before never billed.
        {"a save from before bills", 12, {}, {}, {11, 10, 9, 8, 7, 6, 5}, true},
        {"a bill of today or later is not listed", 3, Prices({{1, 60}, {3, 70}, {9, 1}}), {}, {1}, true},
        // A negative amount would pay the player; one that is not a number could never be paid.
        {"damaged amounts are worked out again",
         5,
         Prices({{1, -1e9f},
                 {2, std::numeric_limits<float>::quiet_NaN()},
                 {3, std::numeric_limits<float>::infinity()},
                 {4, 1e30f}}),
         {},
         {4, 3, 2, 1},
         true,
         {1, 2, 3, 4}},
        {"a day written otherwise is no second bill",
         9,
         {{"BillPrice 1", 60.f}, {"BillPrice 007", 70.f}, {"BillPrice +2", 80.f}, {"BillPrice 3 ", 90.f}},
         {},
         {1},
         true},
    };
    for (const Case& c : cases) {
        BootOn(c.day, c.prices, c.paid);
        Frames(1);
        EXPECT_EQ(ListedDays(), c.listed) << c.name;
        EXPECT_EQ(bills().UnpaidCount(), static_cast<int>(c.listed.size())) << c.name;
        EXPECT_EQ(ui().UnPaidBillTab->activeSelf(), c.tabLit) << c.name;
        for (int d : c.listed) {
            const auto stored = c.prices.find("BillPrice " + std::to_string(d));
            // A stored amount is shown as it was fixed; a bill first listed now is priced now and stored.
            const bool repriced = std::find(c.repriced.begin(), c.repriced.end(), d) != c.repriced.end();
            const float expected =
                stored != c.prices.end() && !repriced ? stored->second : bills().calculateBill();
            ASSERT_NE(Entry(d), nullptr) << c.name << " day " << d;
            EXPECT_EQ(Entry(d)->PriceText->text, FormatShortest(expected) + "$") << c.name << " day " << d;
            EXPECT_FLOAT_EQ(session->store().GetFloat("BillPrice " + std::to_string(d), 0.f), expected)
                << c.name;
        }
        session.reset();
    }
}

TEST_F(BillsTest, TheEndedDaysBillIsPricedOnceAndKeepsItsAmountAsStationsAreBought) {
    BootOn(1, {}, {}, 10000.f);
    bills().GymRent = 100.f;
    bills().IncrementPerMach = 25.f;
    const std::size_t owned = gm().PurchasedMachines.size();
    ASSERT_GE(owned, 1u);
    const float first = 100.f + 25.f * static_cast<float>(owned);
    ui().NewDay();
    EXPECT_EQ(ui().Day(), 2);
    ASSERT_EQ(ListedDays(), std::vector<int>{1});
    EXPECT_EQ(Entry(1)->PriceText->text, FormatShortest(first) + "$");
    EXPECT_TRUE(ui().UnPaidBill->activeSelf());
    // One more station: the next bill costs more, the old one keeps its amount.
    for (GymMachine* m : gm().Machines)
        if (!m->isPurchased && m->License == LicensesPrefs::none) {
            m->Purchase();
            break;
        }
    ASSERT_EQ(gm().PurchasedMachines.size(), owned + 1);
    ui().NewDay();
    EXPECT_EQ(ListedDays(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Entry(1)->PriceText->text, FormatShortest(first) + "$");
    EXPECT_EQ(Entry(2)->PriceText->text, FormatShortest(first + 25.f) + "$");
    // Listed again at the next start, from the store, whatever the venue owns by then.
    bills().Bills.clear();
    bills().GenerateBill(1);
    EXPECT_FLOAT_EQ(BillsHandler::price(1), first);
}

TEST_F(BillsTest, PayingThroughThePanelWithCashOrTheOfferAndNeverTwice) {
    struct Case {
        const char* name;
        float cash;
        bool offer;      // the reward offer instead of cash
        float cashLeft;  // after the payment
        bool paid;
    } cases[] = {
        {"cash to spare", 500.f, false, 380.f, true},
        {"exactly the amount", 120.f, false, 0.f, true},
        {"too little cash", 119.f, false, 119.f, false},
        {"the reward offer", 10.f, true, 10.f, true},
    };
    for (const Case& c : cases) {
        BootOn(3, Prices({{1, 50.f}, {2, 120.f}}), {1}, c.cash);
        const int xp = Xp();
        BillItem* bill = Entry(2);
        ASSERT_NE(bill, nullptr) << c.name;
        TabletHandler::Instance->OpenTablet();
        TabletHandler::Instance->ShowScreen(content::TabletScreenFor("bills"));
        // The entry's pay button opens the panel for this bill.
        ASSERT_TRUE(Tap(&bill->button->gameObject())) << c.name;
        ASSERT_TRUE(ui().PurchasePanel->activeSelf()) << c.name;
        EXPECT_EQ(ui().nameText->text, "Bill 2") << c.name;
        EXPECT_EQ(ui().Price->text, "120.00") << c.name;
        ASSERT_TRUE(Tap(c.offer ? &ui().UnlockWithADBtn->gameObject() : &ui().PurchaseBtn->gameObject()))
            << c.name;
        Frames(1);
        EXPECT_FLOAT_EQ(gm().Cash(), c.cashLeft) << c.name;
        EXPECT_EQ(BillsHandler::isPaid(2), c.paid) << c.name;
        EXPECT_EQ(session->store().GetInt("BillStatus 2", 0), c.paid ? 1 : 0) << c.name;
        // The task reward, which the venue counts double.
        EXPECT_EQ(Xp(), xp + (c.paid ? 2 * BBInitializer::TaskReward : 0)) << c.name;
        EXPECT_EQ(ListedDays(), c.paid ? std::vector<int>{} : std::vector<int>{2}) << c.name;
        // The last unpaid bill paid puts the marker out.
        EXPECT_EQ(ui().UnPaidBillTab->activeSelf(), !c.paid) << c.name;
        if (c.paid)
            EXPECT_FALSE(ui().PurchasePanel->activeSelf()) << c.name;
        else
            EXPECT_TRUE(ui().NotEnoughCashError->activeSelf()) << c.name;
        session.reset();
    }
}

TEST_F(BillsTest, ASecondPaymentOfOneBillTakesNothingAndPaysNothing) {
    BootOn(2, Prices({{1, 40.f}}), {}, 100.f);
    BillItem* bill = Entry(1);
    ASSERT_NE(bill, nullptr);
    bills().PayWithCash(*bill);
    const int xp = Xp();
    // The panel's actions still hold the entry until it goes at the end of the frame.
    bills().PayWithCash(*bill);
    bills().PayWithAd(*bill);
    bills().billPaid(*bill);
    EXPECT_FLOAT_EQ(gm().Cash(), 60.f);
    EXPECT_EQ(Xp(), xp);
    EXPECT_EQ(bills().UnpaidCount(), 0);
    // A bill stored as paid is never listed again.
    bills().GenerateBill(1);
    Frames(1);
    EXPECT_EQ(ListedDays(), std::vector<int>{});
}

}  // namespace
}  // namespace brass::testing
