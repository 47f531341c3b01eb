/*
 * Follows ordered goods from the product screen to packages in the hall and through a restart. An
 * order goes from a licensed entry to the purchase panel, then to payment, and ends as a package
 * at the spawn point. Other tests feed the store directly, with licences or with package records,
 * and check what the game makes of them. Entries, racks and packages belong to the running
 * session, so what a test needs after a restart is copied or looked up again.
 */
#include <gtest/gtest.h>

#include "game/StockFixture.h"
#include "game/business/ShopProductItem.h"
#include "game/business/TabletHandler.h"
#include "platform/storage/Store.h"
#include "platform/ui/Text.h"

namespace brass::testing {
namespace {

class ProductOrderTest : public StockTest {
protected:
    void BootLicensed(const std::function<void(bh::Store&)>& more = {}) {
        BootHere([&](bh::Store& s) {
            s.SetInt("ShopLicense", 1);
            if (more) more(s);
        });
    }
    // Gives the first entry that sells `item` and throws when there is none, which ends the test
    // instead of handing back a bad reference.
    ShopProductItem& Entry(StoreItem item) {
        for (ShopProductItem* e : productShopManager::instance->items)
            if (e->ItemType == item) return *e;
        throw std::runtime_error("no entry");
    }
    /// Opens the tablet on the product screen and taps the entry; true when the purchase panel came up.
    bool TapEntry(StoreItem item) {
        // The tablet is opened by a direct call here, not by a tap, and the 0.6 s step gives it
        // time to open. The panel is looked at only if the tap succeeded, so false can mean either
        // that the entry could not be tapped or that no panel came up.
        TabletHandler& tablet = *TabletHandler::Instance;
        if (!tablet.IsOpen()) tablet.OpenTablet();
        StepSeconds(0.6f);
        tablet.ShowScreen(6);
        return TapShown(&Entry(item).gameObject()) && Shown(ui().PurchasePanel);
    }
};

TEST_F(ProductOrderTest, AnOrderIsPaidOnceAndLandsAsAPackageAtTheSpawnPoint) {
    BootLicensed();
    ShopProductItem& water = Entry(StoreItem::Water);
    EXPECT_EQ(water.sellingPrice->text, "02.50");
    EXPECT_EQ(water.packprice->text, "15.00") << "a pack costs six units, whatever it holds";
    // The pack costs 2.50 x 6 = 15.00. So 10 is too little and stays 10, 100 becomes 85, and the
    // reward offer leaves 10 untouched yet still delivers.
    const struct {
        const char* name;
        float cash;
        bool withAd;
        float cashAfter;
        std::size_t packages;
    } table[] = {
        {"too little cash", 10.f, false, 10.f, 0},
        {"enough cash", 100.f, false, 85.f, 1},
        {"the reward offer", 10.f, true, 10.f, 1},
    };
    for (const auto& row : table) {
        // Clears the package of the row before; the frame lets the removal take effect, so the
        // count below covers this row alone.
        for (Package* p : Packages()) scene().Destroy(p->gameObject());
        Frames(1);
        gm().Cash(row.cash);
        ASSERT_TRUE(TapEntry(StoreItem::Water)) << row.name;
        EXPECT_EQ(ui().nameText->text, "Water Pack") << row.name;
        EXPECT_EQ(ui().Price->text, "15.00") << row.name;
        ASSERT_TRUE(
            TapShown(row.withAd ? &ui().UnlockWithADBtn->gameObject() : &ui().PurchaseBtn->gameObject()))
            << row.name;
        Frames(2);
        EXPECT_FLOAT_EQ(gm().Cash(), row.cashAfter) << row.name;
        const std::vector<Package*> made = Packages();
        ASSERT_EQ(made.size(), row.packages) << row.name;
        EXPECT_FALSE(Shown(ui().PurchasePanel)) << row.name;
        if (row.packages == 0) {
            // Short of cash: the notice, and the tablet turns to the screen that earns more.
            EXPECT_TRUE(Shown(ui().NotEnoughCashError)) << row.name;
            EXPECT_TRUE(Shown(TabletHandler::Instance->Screens[3])) << row.name;
            // Nothing was made in this row, so `made.front()` below must not be reached.
            continue;
        }
        const Package& p = *made.front();
        EXPECT_EQ(p.item, StoreItem::Water);
        EXPECT_EQ(p.quantity, 12);
        EXPECT_EQ(p.NameText->text, "Water");
        EXPECT_EQ(p.QuantityText->text, "x12");
        // The package is already falling after two frames, hence a tolerance of 5 cm and not an
        // exact match.
        EXPECT_LT(
            glm::length(p.transform().position() - productShopManager::instance->PackageSpawn->position()),
            0.05f)
            << "made at the spawn point (and falling from it)";
    }
    // A smaller pack from the layout holds fewer units at the same price.
    water.Quantity = 6;
    gm().Cash(100.f);
    ASSERT_TRUE(TapEntry(StoreItem::Water));
    ASSERT_TRUE(TapShown(&ui().PurchaseBtn->gameObject()));
    EXPECT_FLOAT_EQ(gm().Cash(), 85.f);
    // The package from the last table row is still lying there, so packages are counted by their
    // quantity of 6 and not in total.
    int six = 0;
    for (Package* p : Packages()) six += p->quantity == 6 ? 1 : 0;
    EXPECT_EQ(six, 1);
}

TEST_F(ProductOrderTest, AnEntryOpensWithItsLicenceAtOnce) {
    BootHere();
    // The rows share one session and licences add up. When the second row starts, `ShopLicense` is
    // already set, so its locked checks also show that the basic licence does not open a level-2
    // product.
    const struct {
        const char* name;
        StoreItem item;
        const char* licence;
    } table[] = {
        {"a basic product", StoreItem::Water, "ShopLicense"},
        {"a level-2 product", StoreItem::ProteinBar, "ProductsLvl2License"},
        {"a level-3 product", StoreItem::Milk, "ProductsLvl3License"},
    };
    TabletHandler::Instance->OpenTablet();
    TabletHandler::Instance->ShowScreen(6);
    for (const auto& row : table) {
        ShopProductItem& e = Entry(row.item);
        EXPECT_TRUE(Shown(e.Lock)) << row.name;
        EXPECT_FALSE(Shown(e.BuyButton)) << row.name;
        EXPECT_FALSE(TapEntry(row.item)) << row.name << ": a locked entry cannot be tapped";
        EXPECT_FALSE(Shown(ui().PurchasePanel)) << row.name;
        // Calls the order directly, past the locked button, to show that the licence is checked
        // there too.
        productShopManager::instance->Purchase(e);
        EXPECT_FALSE(Shown(ui().PurchasePanel)) << row.name << ": nor ordered any other way";
        session->store().SetInt(row.licence, 1);
        // The entries are set up again from the store while the tablet stays open.
        TabletHandler::Instance->SetupAllTabItems();
        EXPECT_FALSE(Shown(e.Lock)) << row.name;
        EXPECT_TRUE(Shown(e.BuyButton)) << row.name;
        EXPECT_TRUE(TapEntry(row.item)) << row.name << ": the licence unlocks the entry without reopening";
        // A panel left open would fail the next row's check that none is showing.
        ui().ClosePurchasePanel();
    }
}

TEST_F(ProductOrderTest, UnopenedPackagesSurviveARestartWithTheirUnitsAndPlaces) {
    BootLicensed();
    gm().Cash(100.f);
    ASSERT_TRUE(TapEntry(StoreItem::Water));
    ASSERT_TRUE(TapShown(&ui().PurchaseBtn->gameObject()));
    Package& milk = NewPackage(StoreItem::Milk, 12, {-8.f, 0.3f, 0.f});
    Package& empty = NewPackage(StoreItem::PreWorkout, 1, {-7.f, 0.3f, -1.f});
    // Gives the packages time to come to rest before the milk's position is recorded.
    StepSeconds(1.f);
    // Three units of milk onto the rack, and the last unit of the other package.
    RackItem& rack = Rack(1);
    // Each unit is put on the rack and taken out of the package, which leaves 12 - 3 = 9 in the
    // package and 3 on the rack.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(rack.PlaceItem(StoreItem::Milk));
        milk.RemoveItem();
    }
    empty.RemoveItem();
    // A copy, because `milk` refers to an object of the session that the restart ends.
    const bh::Vec3 milkAt = milk.transform().position();
    RestartKeeping({"ShopLicense", "rack_1_Item", "rack_1_ItemQuantity"}, {Package::kPackagesKey});
    std::vector<std::pair<StoreItem, int>> found;
    for (Package* p : Packages()) found.emplace_back(p->item, p->quantity);
    // Sorting makes the comparison independent of the order in which packages are restored. Pairs
    // sort by item value first, so `expected` has to list its items in enum order.
    std::sort(found.begin(), found.end());
    const std::vector<std::pair<StoreItem, int>> expected{{StoreItem::Water, 12}, {StoreItem::Milk, 9}};
    EXPECT_EQ(found, expected) << "the paid packs come back with their units; the emptied one does not";
    for (Package* p : Packages()) {
        if (p->item == StoreItem::Milk) {
            EXPECT_LT(glm::length(p->transform().position() - milkAt), 0.05f) << "where it lay";
        }
    }
    EXPECT_EQ(Rack(1).itemCount, 3);
    EXPECT_EQ(Packages().front()->QuantityText->text.front(), 'x');
}

TEST_F(ProductOrderTest, DamagedPackageRecordsAreLeftOut) {
    // One fault per record: text that does not parse, item values 0 and 99, a negative quantity,
    // and 13 units where a pack holds at most 12.
    const char* records[] = {
        "not json",
        R"({"packages":[{"item":0,"quantity":5,"x":0,"y":1,"z":0}]})",
        R"({"packages":[{"item":99,"quantity":5,"x":0,"y":1,"z":0}]})",
        R"({"packages":[{"item":1,"quantity":-3,"x":0,"y":1,"z":0}]})",
        R"({"packages":[{"item":1,"quantity":13,"x":0,"y":1,"z":0}]})",  // more than a pack holds
    };
    for (const char* r : records) {
        session.reset();
        BootHere([&](bh::Store& s) { s.SetString(Package::kPackagesKey, r); });
        EXPECT_TRUE(Packages().empty()) << r;
    }
    session.reset();
    BootHere([&](bh::Store& s) {
        // Item and quantity are valid here, so the package is kept and only its place is replaced.
        // 1e30 is still a finite float, so a test for infinity alone would let it through.
        s.SetString(Package::kPackagesKey, R"({"packages":[{"item":2,"quantity":4,"x":1e30,"y":1,"z":0}]})");
    });
    ASSERT_EQ(Packages().size(), 1u);
    EXPECT_LT(glm::length(Packages().front()->transform().position() -
                          productShopManager::instance->PackageSpawn->position()),
              1e-3f)
        << "a package stored far outside the venue comes back at the spawn point";

    // Thousands of stored packages are damage: no more than play could leave lie in the hall, and those
    // stored at one point are set out apart rather than piled into one another.
    std::string many = R"({"packages":[)";
    // The comma goes before every record except the first, which keeps the text valid JSON, so it
    // is the number of records that is tested and not the parsing.
    for (int i = 0; i < 3000; ++i)
        many += std::string(i ? "," : "") + R"({"item":2,"quantity":4,"x":0,"y":1,"z":0})";
    many += "]}";
    session.reset();
    BootHere([&](bh::Store& s) { s.SetString(Package::kPackagesKey, many); });
    const std::vector<Package*> restored = Packages();
    // At least two packages must come back, or the pairwise check below would pass without
    // comparing anything.
    EXPECT_GT(restored.size(), 1u);
    EXPECT_LE(restored.size(), 64u);
    // Starting `b` at `a + 1` compares each pair once; with 64 packages that is 64 x 63 / 2 = 2016
    // distances.
    for (std::size_t a = 0; a < restored.size(); ++a)
        for (std::size_t b = a + 1; b < restored.size(); ++b)
            EXPECT_GT(glm::length(restored[a]->transform().position() - restored[b]->transform().position()),
                      0.25f)
                << "packages " << a << " and " << b << " overlap";
}

}  // namespace
}  // namespace brass::testing
