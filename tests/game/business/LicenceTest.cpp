/*
 * Plays the licence list as a player does, through the tablet and the purchase panel, and checks
 * what each licence costs, opens in the venue and leaves in the store. The fixture keeps its save
 * in a real file, so a test can drop the session and start a second one from what the first wrote.
 * Start fills the store before the scene loads, ShowLicences and Buy tap their way to a payment,
 * and the small readers fetch the meter, the mess lists and the stored flags for comparison.
 * Effects are checked right after the purchase and again after a restart, because the two reach
 * the same venue by different paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/LicenseManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/counters/productOption.h"
#include "game/customers/GymMachine.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/LevelUpManager.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/ui/Text.h"

namespace brass::testing {
namespace {

/// The venue at noon with no customers coming, on a save file, so a test can quit and start again.
class LicenceTest : public GameTest {
protected:
    // The folder name holds the process id and the test name, so test processes running side by
    // side do not share a save. A parameterised test's name contains a slash, which makes the path
    // one level deeper; create_directories makes that parent too.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("brasshall-licence-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is cleared first;
        // otherwise its save would be loaded as this test's.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The base drops the session first, so nothing still uses the save file when its folder is
        // removed.
        GameTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    /// Starts from the save; `cash` and the stored `level` (0 for the first) when given, every licence item
    /// for sale at the first level unless `keepLevels`.
    void Start(float cash = -1.f, int level = -1, const std::function<void(bh::Store&)>& more = {}) {
        bh::Log::SetMinLevel(bh::LogLevel::Warning);
        content::SessionOptions options;
        options.saveFile = dir / "brasshall.db";
        session = std::make_unique<content::GameSession>(options);
        bh::Store& s = session->store();
        s.SetInt("MartTutorial", 1);
        // A negative number means "leave what is stored", since 0 is a real amount and a real
        // level. That is what lets Restart call this with the defaults and find the cash and level
        // of the session before.
        if (cash >= 0.f) s.SetFloat("GymCash", cash);
        if (level >= 0) s.SetInt(LevelUpManager::kLevelKey, level);
        // Runs after the values above, so a test can replace them, and before the session starts,
        // so the venue is built from what it wrote.
        if (more) more(s);
        // A fatal check in a helper returns from the helper alone; the test that called it goes on
        // to its next line.
        ASSERT_TRUE(session->Start());
        session->Step();
        // Noon with the day cycle and the timed events off, and no customers: nothing but the
        // test's own steps should move cash, mess or the hour.
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    void Restart() {
        // The old session has to be gone before the next is made. A plain assignment in Start
        // would build the new one while the old still lived, with both on one save file and both
        // behind the same static instances.
        session.reset();
        Start();
    }
    LicenseManager& licences() { return *LicenseManager::instance; }
    GarbageHandler& mess() { return *GarbageHandler::Instance; }
    LicenseItem& Item(LicensesPrefs pref) {
        LicenseItem* item = licences().GetLicenseItemData(pref);
        EXPECT_NE(item, nullptr) << Name(pref) << " has no item on the licence list";
        return *item;
    }
    // The store key is the licence's own name, such as "ExpansionLicense". A key not yet written
    // reads as 0, the same as not bought.
    int Stored(LicensesPrefs pref) { return session->store().GetInt(std::string(Name(pref)), 0); }
    bool PanelOpen() { return ui().PurchasePanel->activeSelf(); }
    /// The tablet open on the licence list, once a cinematic under way has ended.
    void ShowLicences() {
        // Waits at most 20 steps of half a second, ten seconds of game time, so a cinematic that
        // did not end would show as a failed tap below instead of an endless loop.
        for (int i = 0; i < 20 && gm().InCinematic(); ++i) StepSeconds(0.5f);
        TabletHandler& tablet = *TabletHandler::Instance;
        const int screen = content::TabletScreenFor("licences");
        ASSERT_GE(screen, 0);
        // Asks for the whole hierarchy, because a screen can be active in itself while the tablet
        // around it is closed. With the list already in view there is nothing to tap.
        if (tablet.Screens[static_cast<std::size_t>(screen)]->activeInHierarchy()) return;
        if (!tablet.IsOpen()) {
            ASSERT_TRUE(Tap(ui().TabletButton));
            // The opening takes openSeconds; the extra tenth puts the next tap clearly after it.
            StepSeconds(tablet.openSeconds + 0.1f);
        }
        // Header buttons and screens share one index, so the tab for a screen is found by the
        // screen's own number.
        ASSERT_TRUE(Tap(&tablet.HeaderButtons[static_cast<std::size_t>(screen)]->gameObject()));
    }
    /// Taps the item on the licence list and, when the panel offers it, pays.
    void Buy(LicensesPrefs pref) {
        // Each step depends on the one before: the list must be in view for the item to be tapped,
        // and the item's tap must have opened the panel before its button is pressed. The last tap
        // only has to be accepted; whether the payment went through is for the caller to check.
        ShowLicences();
        ASSERT_TRUE(Tap(&Item(pref).gameObject())) << Name(pref) << " is not for sale";
        ASSERT_TRUE(PanelOpen()) << Name(pref);
        ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
    }
    GymMachine* Pool() {
        for (GymMachine* m : gm().Machines)
            if (m->type == MachineType::SwimingPool) return m;
        return nullptr;
    }
    float Meter() { return ui().GarbageFill->fillAmount; }
    static bool Listed(const std::vector<bh::Ref<bh::GameObject>>& list, const bh::Ref<bh::GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    }
    // Counts the entries instead of asking whether there is one, so an area listed twice shows up
    // as 2.
    int AreaCount(const bh::GameObject* area) {
        return static_cast<int>(std::count(mess().areas.begin(), mess().areas.end(), area));
    }
    /// The shape of the venue a licence touches: what a second purchase must leave as it is.
    struct Venue {
        float cash;
        std::size_t dirts, smells, garbages, areas, bought;
        float meter;
        bool gymWall, poolWall, shopThings, shopCanvas;
        // Compares member by member, floats exactly, which fits a check that nothing changed at
        // all. A new member joins the comparison by itself, but Now fills the struct by position
        // and must list its values in the same order.
        bool operator==(const Venue&) const = default;
    };
    Venue Now() {
        return {gm().Cash(),
                mess().dirts.size(),
                mess().smells.size(),
                mess().garbages.size(),
                mess().areas.size(),
                gm().PurchasedMachines.size(),
                Meter(),
                gm().GymWall->activeSelf(),
                gm().PoolWall->activeSelf(),
                gm().ProteinShopThings->activeSelf(),
                gm().ProteinShopCanvas->activeSelf()};
    }

    std::filesystem::path dir;
};

// --- The item's states ------------------------------------------------------------------------------------

struct LockCase {
    // Stored levels count from 0 and shown ones from 1, so stored 2 is the level the player sees
    // as 3.
    int storedLevel;
    bool forSale;
};
class LicenceLockTest : public LicenceTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LicenceLockTest, AnItemOfShownLevelThreeIsForSaleFromStoredLevelTwo) {
    Start(0.f, GetParam().storedLevel);
    LicenseItem& item = Item(LicensesPrefs::MachinesLvl2License);
    // The requirement is changed after the items were set up at the start, so SetupItems must run
    // again for the lock and the button to follow it.
    item.levelToUnlock = 3;
    licences().SetupItems();
    EXPECT_EQ(item.Lock->activeSelf(), !GetParam().forSale);
    EXPECT_EQ(item.Button->interactable, GetParam().forSale);
    // Cash is 0 in each case, so being for sale depends on the level and not on whether the player
    // can pay.
    if (GetParam().forSale) {
        EXPECT_TRUE(item.BuyButton->activeSelf());
        EXPECT_FALSE(item.PurchasedButton->activeSelf());
    }
}
// Stored 1 is the last locked level and stored 2 the first open one. A comparison that mixed up
// stored and shown levels would fail at one of these two.
INSTANTIATE_TEST_SUITE_P(Levels, LicenceLockTest,
                         ::testing::Values(LockCase{0, false}, LockCase{1, false}, LockCase{2, true}));

TEST_F(LicenceTest, TheListHoldsEveryLicenceOnItsScreenWithItsPriceInShortForm) {
    Start();
    ShowLicences();
    Frames(1);  // the items start once their screen is shown
    const int screen = content::TabletScreenFor("licences");
    ASSERT_EQ(licences().items.size(), 9u);
    // Walks the enum by number from 1 up to ExpansionLicense, so a licence given a higher value
    // than that one would not be visited here.
    for (int i = 1; i <= static_cast<int>(LicensesPrefs::ExpansionLicense); ++i) {
        const auto pref = static_cast<LicensesPrefs>(i);
        LicenseItem& item = Item(pref);
        EXPECT_TRUE(item.transform().IsChildOf(TabletHandler::Instance->Screens[screen]->transform()))
            << Name(pref);
        EXPECT_EQ(item.BuyButton->GetComponentInChildren<bh::Text>(true)->text,
                  FormatShortest(item.Price) + "$");
    }
}

// --- Buying
// -------------------------------------------------------------------------------------------------

TEST_F(LicenceTest, ExactlyThePriceInCashBuysTheLicenceAndLeavesNothing) {
    // Stored level 10 takes the level locks out of the way, and the cash is set afterwards because
    // the price is read from the item, which exists once the scene has loaded.
    Start(0.f, 10);
    LicenseItem& item = Item(LicensesPrefs::MachinesLvl2License);
    gm().Cash(item.Price);
    ShowLicences();
    ASSERT_TRUE(Tap(&item.gameObject()));
    EXPECT_EQ(ui().nameText->text, item.gameObject().name) << "the panel names the licence by its title";
    ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
    // Exact equality holds here: the same float is taken from itself, which leaves 0 with no
    // rounding.
    EXPECT_EQ(gm().Cash(), 0.f);
    EXPECT_EQ(Stored(LicensesPrefs::MachinesLvl2License), 1);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(item.PurchasedButton->activeSelf());
    EXPECT_FALSE(item.BuyButton->activeSelf());
    EXPECT_FALSE(item.Button->interactable);
}

TEST_F(LicenceTest, TooLittleCashStoresNothingAndKeepsThePanelsOwnNotice) {
    Start(0.f, 10);
    LicenseItem& item = Item(LicensesPrefs::ExpansionLicense);
    // Half a unit under the price, so a check that rounded to whole amounts would let the purchase
    // through.
    gm().Cash(item.Price - 0.5f);
    Buy(LicensesPrefs::ExpansionLicense);
    EXPECT_EQ(Stored(LicensesPrefs::ExpansionLicense), 0);
    // The refused payment must leave the amount untouched, so it is compared exactly with the same
    // expression that set it.
    EXPECT_EQ(gm().Cash(), item.Price - 0.5f);
    EXPECT_TRUE(ui().NotEnoughCashError->activeSelf());
    EXPECT_FALSE(PanelOpen()) << "the notice hides the panel";
    EXPECT_TRUE(gm().GymWall->activeSelf());
}

TEST_F(LicenceTest, TheStoreLicenceWaitsForTheExpansion) {
    Start(100000.f, 10);
    LicenseItem& store = Item(LicensesPrefs::ShopLicense);
    ShowLicences();
    // The tap is accepted even though the licence cannot be bought yet: the item is not locked,
    // and the refusal comes as an error text in place of the panel.
    ASSERT_TRUE(Tap(&store.gameObject()));
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(ui().ErrorText->gameObject().activeSelf());
    EXPECT_EQ(ui().ErrorText->text, "Expantion License Needed!");
    EXPECT_EQ(Stored(LicensesPrefs::ShopLicense), 0);
    Buy(LicensesPrefs::ExpansionLicense);
    // The expansion's purchase closes the tablet and starts a cinematic; this waits for its end
    // and opens the list again before the second tap.
    ShowLicences();
    ASSERT_TRUE(Tap(&store.gameObject()));
    EXPECT_TRUE(PanelOpen()) << "with the expansion owned the same tap offers the store licence";
    EXPECT_EQ(ui().nameText->text, store.gameObject().name);
}

TEST_F(LicenceTest, AStoredTwoIsNotOwnedAndBuyingStoresOne) {
    // Owned means stored as exactly 1. A test for "not 0" would open the wall at the start and
    // take the item off sale.
    Start(100000.f, 10, [](bh::Store& s) { s.SetInt("ExpansionLicense", 2); });
    EXPECT_TRUE(gm().GymWall->activeSelf());
    LicenseItem& item = Item(LicensesPrefs::ExpansionLicense);
    EXPECT_TRUE(item.Button->interactable);
    EXPECT_TRUE(item.BuyButton->activeSelf());
    Buy(LicensesPrefs::ExpansionLicense);
    // The purchase replaces the odd value with 1 instead of adding to it, so the next start sees
    // the licence as owned.
    EXPECT_EQ(Stored(LicensesPrefs::ExpansionLicense), 1);
    EXPECT_FALSE(gm().GymWall->activeSelf());
}

// --- The expansion
// ------------------------------------------------------------------------------------------

struct MeterCase {
    // The mess adds 0.55: from 0 the meter goes to 0.55, and from 0.6 it would reach 1.15 and
    // stops at 1.
    float before;  // the stored meter the venue starts with
    float after;   // the meter once the expansion is open
};
class ExpansionMessTest : public LicenceTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(ExpansionMessTest, TheExpansionListsItsMessAndRaisesTheMeterCappedAtOne) {
    Start(100000.f, 10, [](bh::Store& s) { s.SetFloat("Garbage", GetParam().before); });
    // Counted after the start, because a stored meter above 0 brings its own mess into the lists;
    // only the growth belongs to the expansion.
    const std::size_t dirts = mess().dirts.size(), smells = mess().smells.size(),
                      garbages = mess().garbages.size();
    ASSERT_FALSE(gm().expansionDirts.empty());
    ASSERT_FALSE(gm().expansionSmells.empty());
    ASSERT_FALSE(gm().expansionTrash.empty());
    EXPECT_EQ(AreaCount(mess().ExpansionArea), 0);
    Buy(LicensesPrefs::ExpansionLicense);
    EXPECT_EQ(mess().dirts.size(), dirts + gm().expansionDirts.size());
    EXPECT_EQ(mess().smells.size(), smells + gm().expansionSmells.size());
    EXPECT_EQ(mess().garbages.size(), garbages + gm().expansionTrash.size());
    for (const auto& piece : gm().expansionDirts) EXPECT_TRUE(Listed(mess().dirts, piece));
    for (const auto& piece : gm().expansionSmells) EXPECT_TRUE(Listed(mess().smells, piece));
    for (const auto& piece : gm().expansionTrash) EXPECT_TRUE(Listed(mess().garbages, piece));
    EXPECT_TRUE(gm().ExpansionGarbage->activeInHierarchy());
    EXPECT_FLOAT_EQ(Meter(), GetParam().after);
    // The stored meter must follow the shown one, since a restart rebuilds the mess from the
    // store.
    EXPECT_FLOAT_EQ(session->store().GetFloat("Garbage", 0.f), GetParam().after);
    EXPECT_EQ(AreaCount(mess().ExpansionArea), 1);
    // The pre-placed mess is worth what it adds to the meter, piece by piece.
    const std::size_t pieces =
        gm().expansionDirts.size() + gm().expansionSmells.size() + gm().expansionTrash.size();
    // Keeps two constants and the scene in step: pieces times the worth of one must equal the lump
    // added to the meter. If a piece were placed in the scene without changing the lump, cleaning
    // up everything would no longer match what was added.
    EXPECT_FLOAT_EQ(static_cast<float>(pieces) * GarbageHandler::kItemWorth,
                    LicenseManager::kExpansionMessWorth);
}
INSTANTIATE_TEST_SUITE_P(Meters, ExpansionMessTest,
                         ::testing::Values(MeterCase{0.f, 0.55f}, MeterCase{0.6f, 1.f}));

TEST_F(LicenceTest, TheExpansionsTimelinePlaysWhileTheHudStaysHiddenThroughTheTabletsClosing) {
    Start(100000.f, 10);
    auto* director = gm().GymExpansionTimeline->GetComponent<bh::PlayableDirector>();
    ASSERT_NE(director, nullptr);
    // The half second stepped below must fall well inside the timeline, or the checks on the
    // hidden HUD would run after its end.
    ASSERT_GT(director->duration, 1.f);
    // As a player does: the tablet, the licence tab, the item, the panel's button.
    TabletHandler& tablet = *TabletHandler::Instance;
    Buy(LicensesPrefs::ExpansionLicense);
    EXPECT_TRUE(director->playing());
    StepSeconds(0.5f);
    ASSERT_FALSE(tablet.Tablet->activeSelf()) << "the purchase closes the tablet";
    EXPECT_FALSE(ui().PlayerCanvas->activeSelf()) << "the tablet's closing must not bring the HUD back";
    EXPECT_FALSE(ui().MainCanvas->activeSelf());
    // Half a second has already passed, so this steps the rest of the duration and a tenth beyond
    // it.
    StepSeconds(director->duration - 0.5f + 0.1f);
    EXPECT_FALSE(director->playing());
    EXPECT_TRUE(ui().PlayerCanvas->activeSelf()) << "the HUD is back when the cinematic ends";
    EXPECT_TRUE(ui().MainCanvas->activeSelf());
    EXPECT_TRUE(ui().TabletButton->activeInHierarchy());
    EXPECT_TRUE(ui().HygieneMeter->activeInHierarchy());
}

TEST_F(LicenceTest, OverlappingCinematicsKeepTheHudHiddenToTheEndOfTheLastOne) {
    Start();
    ASSERT_TRUE(ui().PlayerCanvas->activeSelf());
    // The first cinematic runs from 0 to 1 s and the second from 0.5 to 1.5 s. The checks fall at
    // 1.2 s, when only the second is running, and at 1.6 s, after both. If each one restored the
    // HUD by itself, it would show at 1.2 s; if the second remembered the hidden HUD as the state
    // to restore, it would stay hidden at 1.6 s.
    licences().StartRoutine(gm().Level3Anim(1.f));
    StepSeconds(0.5f);
    licences().StartRoutine(gm().Level3Anim(1.f));
    StepSeconds(0.7f);
    EXPECT_FALSE(ui().PlayerCanvas->activeSelf()) << "the first one's end must not show the HUD";
    EXPECT_FALSE(ui().MainCanvas->activeSelf());
    StepSeconds(0.4f);
    EXPECT_TRUE(ui().PlayerCanvas->activeSelf()) << "the HUD as it was before the first one";
    EXPECT_TRUE(ui().MainCanvas->activeSelf());
}

TEST_F(LicenceTest, AScreenThatPausesTheGameDuringACinematicStillGetsTheHudBack) {
    // A level-up reached as the expansion opens pauses the game under the hidden HUD: the cinematic must end
    // all the same, or the screen's close button is never seen again.
    Start();
    licences().StartRoutine(gm().Level3Anim(1.f));
    // With the scale at 0 scaled time stands still, so a one-second cinematic can end within the
    // 1.2 s stepped here only if it waits on unscaled time.
    bh::Time::timeScale(0.f);
    StepSeconds(1.2f);
    EXPECT_TRUE(ui().MainCanvas->activeSelf());
    EXPECT_TRUE(ui().PlayerCanvas->activeSelf());
    // The scale is set through a static call and not on the session, so it is put back for
    // whatever runs next.
    bh::Time::timeScale(1.f);
}

// --- Every licence: its effect once, after a restart, and never twice -------------------------------------

struct EffectCase {
    // One licence and the venue expected once it is owned. The venue includes the expansion that
    // the other cases start with, which is why no row still has the gym wall.
    const char* name;
    LicensesPrefs licence;
    bool gymWall, poolWall, shopThings;  // shown once it is owned
    bool poolBought;
    bool expansionArea;
    bool rack2 = false, rack3 = false;    // the store's further racks
    int rackId = 0;                       // the catalogue's rack the licence opens, if any
    StoreItem product = StoreItem::none;  // a product that rack then holds
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure; without it
// the struct would be shown as raw bytes. It has to stay in the same namespace as EffectCase.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class LicenceEffectTest : public LicenceTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    // Used with the same expectations after the purchase and after the restart, so what the
    // purchase does live and what the start rebuilds from the store cannot drift apart. `when`
    // tells the two apart in a failure.
    void ExpectOwnedVenue(const char* when) {
        const EffectCase& c = GetParam();
        EXPECT_EQ(gm().GymWall->activeSelf(), c.gymWall) << when;
        EXPECT_EQ(gm().PoolWall->activeSelf(), c.poolWall) << when;
        EXPECT_EQ(gm().ProteinShopThings->activeSelf(), c.shopThings) << when;
        // The canvas is the counterpart of the store's things: one is shown exactly when the other
        // is not.
        EXPECT_EQ(gm().ProteinShopCanvas->activeSelf(), !c.shopThings) << when;
        EXPECT_EQ(Pool()->isPurchased, c.poolBought) << when;
        EXPECT_EQ(AreaCount(mess().ExpansionArea), c.expansionArea ? 1 : 0) << when;
        ASSERT_NE(GymShopManager::Instance, nullptr);
        EXPECT_EQ(GymShopManager::Instance->Rack2->activeSelf(), c.rack2) << when;
        EXPECT_EQ(GymShopManager::Instance->Rack3->activeSelf(), c.rack3) << when;
    }
    /// The catalogue's rack `rackId` (racks 2 and 3 are the store's Rack2 and Rack3).
    RackItem* CatalogueRack(int rackId) {
        // Searches by rackId and not by position, so the order of the list does not matter, and
        // skips empty entries.
        for (RackItem* r : ItemsManager::instance->racks)
            if (r && r->rackId == rackId) return r;
        return nullptr;
    }
    /// The licence's rack is the catalogue's own: in the hall, bought, counted by the store counter, holding
    /// `units` of the product with its button selling them.
    void ExpectRackOnSale(int units, const char* when) {
        const EffectCase& c = GetParam();
        GymShopManager& store = *GymShopManager::Instance;
        RackItem* rack = CatalogueRack(c.rackId);
        ASSERT_NE(rack, nullptr) << when;
        EXPECT_EQ(&rack->gameObject(), c.rackId == 2 ? store.Rack2 : store.Rack3)
            << when << ": the licence shows an object that is not the catalogue's rack";
        EXPECT_TRUE(rack->gameObject().activeInHierarchy()) << when;
        EXPECT_TRUE(rack->Purchased) << when << ": a rack the licence opens can be stocked";
        EXPECT_NE(std::find(store.Racks.begin(), store.Racks.end(), rack), store.Racks.end()) << when;
        EXPECT_EQ(rack->itemCount, units) << when;
        EXPECT_EQ(store.Stock(c.product), units) << when;
        // Refreshes the counter's options from the racks first, so the button and quantity read
        // below belong to the current stock.
        store.updateProduct();
        for (productOption* o : store.ProductsOption)
            if (o->ItemType == c.product) {
                EXPECT_TRUE(o->gameObject().activeSelf()) << when;
                EXPECT_EQ(o->Quantity, units) << when;
            }
    }
};

TEST_P(LicenceEffectTest, OpensOnceStaysOpenAfterARestartAndIsNeverPaidForTwice) {
    const EffectCase& c = GetParam();
    // The licences that need it find the expansion owned; its own case starts without it.
    Start(100000.f, 10, [&](bh::Store& s) {
        if (c.licence != LicensesPrefs::ExpansionLicense) s.SetInt("ExpansionLicense", 1);
    });
    StepSeconds(0.1f);
    // Price and cash are read before the purchase, so the difference can be checked against the
    // amount asked at that moment.
    const float pricePaid = Item(c.licence).Price;
    const float before = gm().Cash();
    Buy(c.licence);
    EXPECT_EQ(Stored(c.licence), 1);
    EXPECT_FLOAT_EQ(gm().Cash(), before - pricePaid) << "the licence's price and nothing else";
    ExpectOwnedVenue("once bought");
    // A product licence's rack takes the products it opens; a sale takes one off it.
    constexpr int kPlaced = 3;
    if (c.rackId != 0) {
        RackItem* rack = CatalogueRack(c.rackId);
        ASSERT_NE(rack, nullptr);
        // Three units go on and one comes off, so the save must hold two. A restart that brought
        // back the placed number, or an empty rack, would be noticed.
        for (int i = 0; i < kPlaced; ++i) EXPECT_TRUE(rack->PlaceItem(c.product)) << "unit " << i;
        ExpectRackOnSale(kPlaced, "stocked");
        rack->RemoveItem();
    }

    // A second purchase, by any path, takes no cash and opens nothing again.
    const Venue owned = Now();
    LicenseItem& item = Item(c.licence);
    ShowLicences();
    EXPECT_FALSE(Tap(&item.gameObject())) << "an owned licence is not for sale";
    // The button is dead by now, so the three steps behind it are called directly: opening the
    // offer, paying, and applying the effect. Each has to refuse an owned licence by itself,
    // because each can be reached without the one before.
    licences().Purchase(item);
    EXPECT_FALSE(PanelOpen());
    licences().PayWithCash(item);
    licences().Purchased(item);
    EXPECT_TRUE(Now() == owned) << "a second purchase replayed the licence's effect or took cash";

    StepSeconds(5.f);
    Restart();
    StepSeconds(0.1f);
    EXPECT_EQ(Stored(c.licence), 1);
    ExpectOwnedVenue("after a restart");
    if (c.rackId != 0) {
        // For rack 2 the keys are "rack_2_Item", the product as a number, and
        // "rack_2_ItemQuantity", here 3 - 1 = 2.
        const std::string key = "rack_" + std::to_string(c.rackId) + "_";
        EXPECT_EQ(session->store().GetInt(key + "Item", 0), static_cast<int>(c.product));
        EXPECT_EQ(session->store().GetInt(key + "ItemQuantity", 0), kPlaced - 1);
        ExpectRackOnSale(kPlaced - 1, "after a restart");
    }
    // The start restores the result of a licence, not the event: walls, racks and areas come back,
    // while the mess and both timelines stay off.
    EXPECT_FALSE(gm().ExpansionGarbage->activeSelf()) << "the pre-placed mess is not shown again";
    EXPECT_FALSE(gm().GymExpansionTimeline->activeSelf());
    EXPECT_FALSE(gm().PoolExpansionTimeline->activeSelf());
    EXPECT_FALSE(Item(c.licence).Button->interactable);
    EXPECT_TRUE(Item(c.licence).PurchasedButton->activeSelf());
}
// The four flags after the licence are gym wall, pool wall, store things and pool bought. The
// pool's row is the one where the pool wall goes, and the store's the one where its things appear.
// The product rows also name the rack they open and a product to stock it with: rack 2 with
// ProteinBar, rack 3 with Milk.
INSTANTIATE_TEST_SUITE_P(
    Licences, LicenceEffectTest,
    ::testing::Values(
        EffectCase{"Expansion", LicensesPrefs::ExpansionLicense, false, true, false, false, true},
        EffectCase{"Pool", LicensesPrefs::SwimingPoolLicense, false, false, false, true, true},
        EffectCase{"Store", LicensesPrefs::ShopLicense, false, true, true, false, true},
        EffectCase{"MachinesLvl2", LicensesPrefs::MachinesLvl2License, false, true, false, false, true},
        EffectCase{"MachinesLvl3", LicensesPrefs::MachinesLvl3License, false, true, false, false, true},
        EffectCase{"MachinesLvl4", LicensesPrefs::MachinesLvl4License, false, true, false, false, true},
        EffectCase{"Workers", LicensesPrefs::WorkersLicense, false, true, false, false, true},
        EffectCase{"ProductsLvl2", LicensesPrefs::ProductsLvl2License, false, true, false, false, true, true,
                   false, 2, StoreItem::ProteinBar},
        EffectCase{"ProductsLvl3", LicensesPrefs::ProductsLvl3License, false, true, false, false, true, false,
                   true, 3, StoreItem::Milk}),
    [](const ::testing::TestParamInfo<EffectCase>& p) { return std::string(p.param.name); });

TEST_F(LicenceTest, AnOwnedPoolLicenceGrantsTheStationAtStartWhenItsFlagIsMissing) {
    // The licence is stored as owned but the station's own flag is not set, so the start has to
    // work out the purchase from the licence.
    Start(0.f, 10, [](bh::Store& s) {
        s.SetInt("ExpansionLicense", 1);
        s.SetInt("SwimingPoolLicense", 1);
    });
    StepSeconds(0.1f);
    ASSERT_NE(Pool(), nullptr);
    EXPECT_TRUE(Pool()->isPurchased);
    EXPECT_EQ(session->store().GetInt(Pool()->purchasedPref, 0), 1);
    EXPECT_EQ(gm().Cash(), 0.f) << "the pool comes with its licence, free of charge";
    // Exactly one entry: being granted at the start must not list the station a second time.
    EXPECT_EQ(std::count(gm().PurchasedMachines.begin(), gm().PurchasedMachines.end(), Pool()), 1);
}

TEST_F(LicenceTest, ARestartBringsBackWhatIsLeftOfTheExpansionsMessAndNotWhatWasCleaned) {
    Start(100000.f, 10);
    Buy(LicensesPrefs::ExpansionLicense);
    // Three pieces cleaned up, as the tools and the bin do it.
    for (int i = 0; i < 3; ++i) {
        // Holds its own reference, because the list's entry goes before the object does. Taking it
        // off first means the list does not keep a piece that is being destroyed.
        bh::Ref<bh::GameObject> piece = mess().dirts.back();
        mess().dirts.pop_back();
        piece->scene().Destroy(*piece);
        // The piece is already off its list, so no object is passed; the call is here to take one
        // piece's worth off the meter.
        mess().RemoveGarbage(nullptr);
    }
    Frames(1);
    const float left = Meter();
    // Eleven pieces at 0.05 give 0.55, and three cleaned take off 0.15, which leaves 0.4.
    EXPECT_NEAR(left, 0.4f, 1e-5f);
    Restart();
    // Half a piece of tolerance, 0.025, allows for rounding but still catches a difference of one
    // whole piece.
    EXPECT_NEAR(Meter(), left, GarbageHandler::kItemWorth * 0.5f);
    // 0.4 divided by 0.05 is 8 pieces. They are new objects made to fit the meter, so the scene's
    // own expansion pieces must stay off the lists, as checked below, or the same mess would count
    // twice.
    EXPECT_EQ(mess().MessCount(), 8) << "what was left, re-created through the meter";
    EXPECT_FALSE(gm().ExpansionGarbage->activeInHierarchy());
    for (const auto& piece : gm().expansionDirts) EXPECT_FALSE(Listed(mess().dirts, piece));
    for (const auto& piece : gm().expansionTrash) EXPECT_FALSE(Listed(mess().garbages, piece));
    EXPECT_EQ(AreaCount(mess().ExpansionArea), 1) << "the expansion hall takes mess from now on";
}

}  // namespace
}  // namespace brass::testing
