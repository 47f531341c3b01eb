// The store counter on the real scene: sales from the racks, wrong products, discards, products out of stock,
// the after-hours send-away, the products the licences put on sale, and a customer served only once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "autopilot/DayRunner.h"
#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/TabletHandler.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/counters/productOption.h"
#include "game/customers/Customer.h"
#include "game/player/CameraRaycast.h"
#include "game/venue/LevelUpManager.h"

namespace brass::testing {
namespace {

/// A unit that stands on a rack as an empty object: enough for the racks to take it.
const bh::Prefab kUnit{"TestUnit", [](bh::GameObject&) {}};

struct Product {
    StoreItem item;
    const char* name;
    float price;
};
// The catalogue the tests sell from.
const Product kCatalogue[] = {
    {StoreItem::Water, "Water Bottle", 2.5f},    {StoreItem::PreWorkout, "Pre Workout", 4.f},
    {StoreItem::ProteinBar, "Protein Bar", 3.f}, {StoreItem::PowderGreen, "Green", 6.f},
    {StoreItem::PowderYellow, "Yellow", 7.f},    {StoreItem::Milk, "Milk", 1.5f}};

class GymShopTest : public GameTest {
protected:
    GymShopManager& shop() { return *GymShopManager::Instance; }

    /// Noon on a venue with the store licence and the product licences given; the catalogue above.
    void BootStore(bool lvl2 = false, bool lvl3 = false) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", 12.f);
            s.SetInt("ShopLicense", 1);
            s.SetInt("ProductsLvl2License", lvl2 ? 1 : 0);
            s.SetInt("ProductsLvl3License", lvl3 ? 1 : 0);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;  // only the customers a test brings
        auto& catalogue =
            session->engine().scene().CreateObject("TestCatalogue").AddComponent<ItemsManager>();
        for (const Product& p : kCatalogue)
            catalogue.Items.push_back({p.item, p.name, p.price, "icon/test", kUnit});
        shop().Racks.clear();
    }
    /// A bought rack holding `units` of `item`, last in the store's rack order.
    RackItem& AddRack(StoreItem item, int units) {
        auto& rack = session->engine().scene().CreateObject("TestRack").AddComponent<RackItem>();
        rack.rackId = 900 + static_cast<int>(shop().Racks.size());  // its own store keys
        for (int k = 0; k < RackItem::kMaxUnits; ++k)
            rack.slots.push_back(&session->engine().scene().CreateObject("TestSlot").transform());
        rack.Purchased = true;
        for (int i = 0; i < units; ++i) EXPECT_TRUE(rack.PlaceItem(item));
        shop().Racks.push_back(&rack);
        return rack;
    }
    /// Brings `n` customers in and stands them in the store queue, as customers arriving there do.
    void QueueAtStore(int n) {
        CashCounterManager& members = *CashCounterManager::Instance;
        for (int i = 0; i < n; ++i) {
            gm().GenerateCustomerNow();
            StepSeconds(2.f);
        }
        StepSeconds(20.f);
        ASSERT_EQ(members.QueueSize(), static_cast<std::size_t>(n)) << "customers did not reach the counter";
        for (const auto& c : members.CustomerQueue) {
            c->transform().position(shop().SlotPosition(shop().QueueSize()));
            c->transform().rotation(shop().CustomerQueuePos->rotation());
            shop().CustomerQueue.emplace_back(c);
        }
        members.CustomerQueue.clear();
    }
    /// Opens the counter and leaves and reopens it until the front customer wants `item`.
    void OpenWanting(StoreItem item) {
        shop().StartRegister();
        for (int i = 0; i < 200 && shop().product != item; ++i) {
            shop().CloseRegister();
            shop().StartRegister();
        }
        ASSERT_TRUE(shop().WishShown());
        ASSERT_EQ(shop().product, item);
    }
    productOption& OptionFor(StoreItem item) {
        for (productOption* o : shop().ProductsOption)
            if (o->ItemType == item) return *o;
        ADD_FAILURE() << "no button for " << Name(item);
        return *shop().ProductsOption.front();
    }
    bool TapProduct(StoreItem item) { return Tap(&OptionFor(item).gameObject()); }
};

TEST_F(GymShopTest, ASaleTakesOneUnitFromTheFirstRackThatStillHoldsTheProduct) {
    BootStore();
    // A rack restored empty keeps its product but has nothing to give.
    RackItem& restored = AddRack(StoreItem::Water, 0);
    restored.item = StoreItem::Water;
    RackItem& first = AddRack(StoreItem::Water, 3);
    AddRack(StoreItem::PreWorkout, 1);
    RackItem& last = AddRack(StoreItem::Water, 2);
    QueueAtStore(3);
    Customer* front = shop().CustomerQueue[0].get();
    OpenWanting(StoreItem::Water);
    EXPECT_EQ(shop().popUpText->text, "Water Bottle");
    EXPECT_EQ(shop().popupIcon->sprite, "icon/test");
    EXPECT_EQ(OptionFor(StoreItem::Water).QuantityText->text, "5");
    EXPECT_EQ(OptionFor(StoreItem::Water).SellingPriceText->text, "02.50$");
    EXPECT_EQ(OptionFor(StoreItem::PreWorkout).QuantityText->text, "1");
    const float cash = gm().Cash();
    const int xp = LevelUpManager::instance->Xp();

    ASSERT_TRUE(TapProduct(StoreItem::Water));
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 2.5f);
    EXPECT_EQ(LevelUpManager::instance->Xp(), xp + 2 * BBInitializer::TaskReward);
    EXPECT_EQ(session->recordedAnalytics()->events().back().name, "ProductSold:2.5");
    EXPECT_EQ(shop().ProductsSold(), 1);
    EXPECT_EQ(first.itemCount, 2) << "the first rack with stock gives the unit";
    EXPECT_EQ(last.itemCount, 2);
    EXPECT_EQ(restored.itemCount, 0);
    EXPECT_EQ(OptionFor(StoreItem::Water).QuantityText->text, "4");
    // The front went on at once to a station; the others move up and the next wish is drawn.
    ASSERT_EQ(shop().QueueSize(), 2u);
    EXPECT_NE(shop().CustomerQueue[0].get(), front);
    EXPECT_FALSE(front->leaving());
    EXPECT_TRUE(front->canDetectDistance) << "the served customer walks on";
    EXPECT_TRUE(shop().WishShown());
    StepSeconds(0.55f);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(glm::distance(shop().CustomerQueue[k]->transform().position(), shop().SlotPosition(k)),
                    0.f, 0.01f)
            << "slot " << k;
}

TEST_F(GymShopTest, AWrongProductAngersTheCustomerAndTheWishStays) {
    BootStore();
    AddRack(StoreItem::Water, 2);
    AddRack(StoreItem::PreWorkout, 2);
    QueueAtStore(1);
    Customer* front = shop().CustomerQueue[0].get();
    OpenWanting(StoreItem::Water);
    const float cash = gm().Cash();
    ASSERT_TRUE(TapProduct(StoreItem::PreWorkout));
    EXPECT_FLOAT_EQ(gm().Cash(), cash);
    EXPECT_EQ(front->animator->TriggerCount("Angry"), 1);
    EXPECT_TRUE(front->AngryEmote->activeSelf()) << "the anger shows over the customer";
    EXPECT_TRUE(shop().WishShown());
    EXPECT_EQ(shop().Stock(StoreItem::PreWorkout), 2);
    // A later right tap is paid normally.
    ASSERT_TRUE(TapProduct(StoreItem::Water));
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 2.5f);
    EXPECT_EQ(shop().QueueSize(), 0u);
}

TEST_F(GymShopTest, DiscardSendsTheFrontOnUnpaidAndNeedsSomeoneThere) {
    for (const int queued : {0, 2}) {
        BootStore();
        AddRack(StoreItem::Water, 2);
        AddRack(StoreItem::PreWorkout, 2);
        if (queued > 0) QueueAtStore(queued);
        Customer* front = queued > 0 ? shop().CustomerQueue[0].get() : nullptr;
        shop().StartRegister();
        ASSERT_TRUE(ui().DiscardCustomer->activeSelf());
        const float cash = gm().Cash();
        ASSERT_TRUE(Tap(ui().DiscardCustomer));
        EXPECT_FLOAT_EQ(gm().Cash(), cash) << queued;
        EXPECT_EQ(shop().Stock(StoreItem::Water) + shop().Stock(StoreItem::PreWorkout), 4) << queued;
        EXPECT_EQ(shop().QueueSize(), static_cast<std::size_t>(queued > 0 ? queued - 1 : 0)) << queued;
        if (front) {
            EXPECT_TRUE(front->canDetectDistance) << "the discarded customer goes on to a station";
            EXPECT_FALSE(front->leaving());
            EXPECT_TRUE(shop().WishShown()) << "the next customer is asked";
        } else {
            EXPECT_FALSE(shop().WishShown());
            EXPECT_TRUE(shop().IsOpen());
        }
        session.reset();
    }
}

TEST_F(GymShopTest, AProductOutOfStockOpensTheOrderingScreenAndClosesTheCounter) {
    // Through its button, and through a sale asked for with no unit left (an empty rack never sells).
    for (const bool viaButton : {true, false}) {
        BootStore();
        RackItem& empty = AddRack(StoreItem::Water, 0);
        empty.item = StoreItem::Water;
        AddRack(StoreItem::PreWorkout, 2);
        QueueAtStore(1);
        Customer* front = shop().CustomerQueue[0].get();
        OpenWanting(StoreItem::Water);
        const float cash = gm().Cash();
        if (viaButton)
            ASSERT_TRUE(TapProduct(StoreItem::Water));
        else
            shop().SelectProduct(StoreItem::Water);
        EXPECT_FLOAT_EQ(gm().Cash(), cash) << viaButton;
        EXPECT_FALSE(shop().IsOpen()) << viaButton;
        EXPECT_FALSE(ui().LeaveShopCounter->activeSelf());
        EXPECT_TRUE(ui().FPController->activeSelf());
        EXPECT_TRUE(shop().TouchProtection->activeSelf());
        TabletHandler& tablet = *TabletHandler::Instance;
        EXPECT_TRUE(tablet.IsOpen());
        ASSERT_EQ(shop().ProductOrderingScreen, content::TabletScreenFor("productOrdering"));
        ASSERT_EQ(shop().ProductOrderingScreen, 6);
        EXPECT_TRUE(tablet.Screens[6]->activeSelf()) << "the product-ordering screen is shown";
        ASSERT_EQ(shop().QueueSize(), 1u);
        EXPECT_EQ(shop().CustomerQueue[0].get(), front) << "the customer waits at the front";
        EXPECT_EQ(shop().ProductsSold(), 0);
        session.reset();
    }
}

TEST_F(GymShopTest, AfterHoursTheQueueIsSentOutOneByOneAndClosesUp) {
    BootStore();
    QueueAtStore(3);
    std::vector<Customer*> queued;
    for (const auto& c : shop().CustomerQueue) queued.push_back(c.get());
    HoldClockAt(18.5f);
    shop().StartRegister();
    // The first goes at once, the next a frame later, and so on; nobody is asked for a wish.
    EXPECT_EQ(shop().QueueSize(), 2u);
    EXPECT_TRUE(queued[0]->leaving());
    EXPECT_FALSE(queued[1]->leaving());
    Frames(1);
    EXPECT_EQ(shop().QueueSize(), 1u);
    EXPECT_TRUE(queued[1]->leaving());
    EXPECT_EQ(shop().CustomerQueue[0].get(), queued[2]);
    Frames(1);
    EXPECT_EQ(shop().QueueSize(), 0u);
    EXPECT_TRUE(queued[2]->leaving());
    EXPECT_FALSE(shop().WishShown());
    EXPECT_FALSE(shop().PopUpMessage->activeSelf());
    // The counter keeps polling its empty queue once a second.
    StepSeconds(3.f);
    EXPECT_TRUE(shop().IsOpen());
    EXPECT_TRUE(shop().WaitingScreen->activeSelf());
}

TEST_F(GymShopTest, TheLicencesDecideTheProductsOnSaleAndWished) {
    const struct {
        bool lvl2, lvl3;
        std::set<StoreItem> onSale;
    } cases[] = {
        {false, false, {StoreItem::Water, StoreItem::PreWorkout}},
        {true,
         false,
         {StoreItem::Water, StoreItem::PreWorkout, StoreItem::ProteinBar, StoreItem::PowderGreen}},
        {true,
         true,
         {StoreItem::Water, StoreItem::PreWorkout, StoreItem::ProteinBar, StoreItem::PowderGreen,
          StoreItem::PowderYellow, StoreItem::Milk}},
    };
    for (const auto& c : cases) {
        BootStore(c.lvl2, c.lvl3);
        EXPECT_EQ(shop().Rack2->activeSelf(), c.lvl2);
        EXPECT_EQ(shop().Rack3->activeSelf(), c.lvl3);
        QueueAtStore(1);
        shop().StartRegister();
        std::set<StoreItem> shown, wished;
        for (productOption* o : shop().ProductsOption)
            if (o->gameObject().activeSelf()) shown.insert(o->ItemType);
        EXPECT_EQ(shown, c.onSale) << c.lvl2 << c.lvl3;
        for (int i = 0; i < 300; ++i) {
            shop().CloseRegister();
            shop().StartRegister();
            wished.insert(shop().product);
        }
        EXPECT_EQ(wished, c.onSale) << "every product on sale is wished for, and no other";
        session.reset();
    }
}

TEST_F(GymShopTest, CustomersQueueAtTheStoreOnlyWithItsLicence) {
    for (const bool licence : {false, true}) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", 12.f);
            s.SetInt("ShopLicense", licence ? 1 : 0);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
        CashCounterManager& members = *CashCounterManager::Instance;
        members.StartRegister();
        // Serve membership after membership; one customer in five goes on to the store.
        int served = 0;
        for (int i = 0; i < 14; ++i) {
            gm().GenerateCustomerNow();
            StepSeconds(12.f);
            // A level-up screen stops the game until it is closed.
            if (ui().levelUpPanel->activeSelf()) {
                Tap(&ui().CloseLevelButton->gameObject());
                // The licence lesson of the first level-up takes the player off the counter: back to it.
                members.StartRegister();
            }
            if (!members.WishShown()) continue;
            members.SelectSubsciption(members.sub);
            StepSeconds(1.1f);
            ++served;
        }
        StepSeconds(15.f);
        EXPECT_GE(served, 10);
        if (licence) {
            ASSERT_GT(shop().QueueSize(), 0u) << "with the licence some customers queue at the store";
            for (std::size_t k = 0; k < shop().QueueSize(); ++k)
                EXPECT_NEAR(
                    glm::distance(shop().CustomerQueue[k]->transform().position(), shop().SlotPosition(k)),
                    0.f, 0.01f);
            EXPECT_LE(shop().QueueSize(), 4u) << "nobody joins a queue of four";
        } else {
            EXPECT_EQ(shop().QueueSize(), 0u) << "without the licence nobody goes to the store";
        }
        session.reset();
    }
}

TEST_F(GymShopTest, AStoreCustomerIsServedOnceWhateverTheViewDoes) {
    BootStore();
    AddRack(StoreItem::Water, 5);
    AddRack(StoreItem::PreWorkout, 5);
    QueueAtStore(2);
    // Up to the desk as a player: the view ray offers the counter.
    content::DirectHands hands;
    const bh::Vec3 desk = gm().ProteinShopThings->transform().Find("ShopCounter")->position();
    ASSERT_TRUE(hands.GoTo({desk.x, 0.f, desk.z + 1.2f}, desk));
    Frames(1);
    ASSERT_TRUE(Tap(ui().interactButton));
    ASSERT_TRUE(shop().IsOpen());
    EXPECT_FALSE(ui().interactButton->activeSelf()) << "no interact button while the counter view is up";
    Customer* first = shop().CustomerQueue[0].get();
    const StoreItem wish = shop().product;
    const float cash = gm().Cash();
    ASSERT_TRUE(TapProduct(wish));
    // A second tap, and leaving and coming back at once, find the next customer, never the one served.
    EXPECT_FALSE(Tap(ui().interactButton));
    shop().CloseRegister();
    Frames(1);
    EXPECT_TRUE(ui().interactButton->activeSelf()) << "back in the hall the counter offers itself again";
    ASSERT_TRUE(Tap(ui().interactButton));
    ASSERT_EQ(shop().QueueSize(), 1u);
    EXPECT_NE(shop().CustomerQueue[0].get(), first);
    EXPECT_TRUE(shop().WishShown());
    EXPECT_EQ(shop().ProductsSold(), 1);
    EXPECT_FLOAT_EQ(gm().Cash(), cash + (wish == StoreItem::Water ? 2.5f : 4.f));
}

TEST_F(GymShopTest, TheClosingTakesTheWishDownAndTheNextDayDrawsAnew) {
    BootStore();
    AddRack(StoreItem::Water, 5);
    AddRack(StoreItem::PreWorkout, 5);
    QueueAtStore(1);
    shop().StartRegister();
    ASSERT_TRUE(shop().WishShown());
    const StoreItem old = shop().product;
    gm().ClearCustomers();
    EXPECT_FALSE(shop().WishShown());
    EXPECT_FALSE(shop().PopUpMessage->activeSelf());
    const float cash = gm().Cash();
    shop().SelectProduct(old);
    EXPECT_FLOAT_EQ(gm().Cash(), cash);
    // The next customer is asked afresh while the counter stays open.
    QueueAtStore(1);
    StepSeconds(1.1f);
    EXPECT_TRUE(shop().WishShown());
    EXPECT_TRUE(shop().PopUpMessage->activeSelf());
    // A customer who is gone takes their wish with them.
    bh::Destroy(shop().CustomerQueue[0]->gameObject());
    Frames(2);
    EXPECT_FALSE(shop().WishShown());
    EXPECT_FALSE(shop().PopUpMessage->activeSelf());
    EXPECT_TRUE(shop().WaitingScreen->activeSelf());
}

}  // namespace
}  // namespace brass::testing
