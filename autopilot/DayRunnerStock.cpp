// The scripted player's product chain: with the shop licence it orders packs on the tablet's product screen
// in the calm before opening, keeping a reserve; while nobody queues it picks up each package, carries it to
// a rack that takes it and taps the place button until it is empty; and it picks up loose garbage (emptied
// packages, the customers' litter) and throws it in the bin. All through the view ray and the HUD's buttons.
#include <algorithm>
#include <cmath>
#include <map>

#include "autopilot/DayRunner.h"
#include "content/data/ContentData.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "game/business/Package.h"
#include "game/business/ShopProductItem.h"
#include "game/business/TabletHandler.h"
#include "game/business/productShopManager.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace brass::content {
namespace {

using bh::Vec2;
using bh::Vec3;

// [game seconds] the longest each step may take before the player gives its target up for the day.
constexpr float kWalkSeconds = 25.f;
constexpr float kSettleSeconds = 1.5f;
constexpr float kPlaceSeconds = 12.f;
constexpr float kOrderGiveUp = 20.f;        // an ordering trip not over by then is ended, the tablet closed
constexpr float kLookRoundSeconds = 0.25f;  // between two looks for packages or garbage while idle
// [m] where the player stands: beyond a package's or a piece of garbage's edge, in front of a rack or the
// bin.
constexpr float kPackageGap = 0.7f;
constexpr float kLitterGap = 0.8f;
constexpr float kRackGap = 1.2f;
constexpr float kBinGap = 0.8f;
constexpr float kRackLookHeight = 0.8f;  // [m] the middle shelf
const Vec2 kPackageHalf{0.25f, 0.2f};
const Vec2 kLitterHalf{0.1f, 0.1f};
const Vec2 kBinHalf{0.3f, 0.3f};

long FramesOf(float seconds) { return static_cast<long>(seconds / bh::Engine::kFixedDt); }
float Flat(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
bool Gone(const bh::Ref<bh::GameObject>& o) { return !o || o->destroying(); }
Vec3 PlayerAt() { return GymManager::instance->PlayerObject->transform().position(); }

struct Tuning {
    float reserve = 0.f;
    int packsPerTrip = 1;
    float tapSeconds = 0.2f;
    int showUnits = 1;  // units of a product on a rack while another has never been sold
};
const Tuning& Tuned() {
    static const Tuning t = [] {
        const nlohmann::json d = LoadJson("runner.json");
        Tuning r;
        r.reserve = std::max(0.f, Num(d, "productReserve", 0.f));
        r.packsPerTrip = std::max(1, Num(d, "packsPerTrip", 1));
        r.tapSeconds = std::max(0.f, Num(d, "placeTapSeconds", 0.2f));
        r.showUnits = std::max(1, Num(d, "showUnits", 1));
        return r;
    }();
    return t;
}

/// Units in the hall's unopened packages, by product.
std::map<StoreItem, int> PendingUnits() {
    std::map<StoreItem, int> out;
    if (!productShopManager::instance) return out;
    for (Package* p : productShopManager::instance->Packages())
        if (p->quantity > 0 && !p->gameObject().destroying()) out[p->item] += p->quantity;
    return out;
}

/// Room left on the racks for `item` once every package waiting has gone on: the free places on the racks
/// holding it, and whole empty racks no other waiting product needs.
int RoomFor(StoreItem item, const std::map<StoreItem, int>& pending) {
    const std::vector<RackItem*>& racks = ItemsManager::instance->racks;
    // Only racks in the hall count: a bought rack still hidden cannot be filled.
    const auto usable = [](const RackItem* r) {
        return r && r->Purchased && r->gameObject().activeInHierarchy();
    };
    const auto own = [&](StoreItem q) {
        int n = 0;
        for (const RackItem* r : racks)
            if (usable(r) && r->itemCount > 0 && r->item == q) n += r->Capacity() - r->itemCount;
        return n;
    };
    int empty = 0;
    for (const RackItem* r : racks)
        if (usable(r) && r->itemCount == 0 && r->Capacity() > 0) ++empty;
    int claimed = 0;
    for (const auto& [q, units] : pending)
        if (q != item && units > own(q))
            claimed += (units - own(q) + RackItem::kMaxUnits - 1) / RackItem::kMaxUnits;
    const auto mine = pending.find(item);
    return own(item) + std::max(0, empty - claimed) * RackItem::kMaxUnits -
           (mine == pending.end() ? 0 : mine->second);
}

int OnRacks(StoreItem item) {
    int n = 0;
    for (const RackItem* r : ItemsManager::instance->racks)
        if (r && r->itemCount > 0 && r->item == item) n += r->itemCount;
    return n;
}

/// A screen lies over play (the day-end, level-up, rating or morning screen): it is closed first, and nothing
/// of the stock is touched meanwhile (its taps and walks would take the hands from the screen's button).
bool ScreenOverPlay() {
    const UIManager* ui = UIManager::instance;
    for (const bh::GameObject* screen :
         {ui->DayEndPanel, ui->levelUpPanel, ui->RateUsPanel, ui->SkipDayScreen})
        if (screen && screen->activeInHierarchy()) return true;
    return false;
}

bool Among(const std::vector<StoreItem>& items, StoreItem item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

std::vector<StoreItem> DayRunner::NeverSold() const {
    std::vector<StoreItem> out;
    if (productShopManager* shop = productShopManager::instance)
        for (const ShopProductItem* e : shop->items)
            // Allowed: its pack orderable, which is what a tappable entry says.
            if (e && e->Button && e->Button->interactable && !Among(soldOnce_, e->ItemType) &&
                !Among(out, e->ItemType))
                out.push_back(e->ItemType);
    return out;
}

ShopProductItem* DayRunner::PackToOrder() const {
    productShopManager* shop = productShopManager::instance;
    GymManager* gm = GymManager::instance;
    if (!shop || !gm || !ItemsManager::instance) return nullptr;
    const std::map<StoreItem, int> pending = PendingUnits();
    const std::vector<StoreItem> unsold = NeverSold();
    if (!unsold.empty()) {
        // Every product is shown before any is restocked: a pack of each one never sold that has no unit on
        // a rack or in a package, whatever room the racks have now (one unit of it goes on a rack once one
        // is free).
        for (ShopProductItem* e : shop->items) {
            if (!e || !e->Button || !e->Button->interactable || e->Price <= 0.f) continue;
            if (!Among(unsold, e->ItemType) || gm->Cash() - e->Price < Tuned().reserve) continue;
            if (OnRacks(e->ItemType) == 0 && pending.find(e->ItemType) == pending.end()) return e;
        }
        return nullptr;
    }
    ShopProductItem* best = nullptr;
    int bestStock = 0;
    for (ShopProductItem* e : shop->items) {
        // Orderable: its licence owned, which is what a tappable entry says.
        if (!e || !e->Button || !e->Button->interactable || e->Price <= 0.f) continue;
        if (gm->Cash() - e->Price < Tuned().reserve) continue;
        if (RoomFor(e->ItemType, pending) < e->Quantity) continue;
        const auto waiting = pending.find(e->ItemType);
        const int stock = OnRacks(e->ItemType) + (waiting == pending.end() ? 0 : waiting->second);
        // Of two as well stocked, the one ordered less often: every product gets its turn on the racks.
        const auto times = [&](const ShopProductItem* x) {
            const auto n = packsOrdered_.find(x->ItemType);
            return n == packsOrdered_.end() ? 0 : n->second;
        };
        if (!best || stock < bestStock || (stock == bestStock && times(e) < times(best))) {
            best = e;
            bestStock = stock;
        }
    }
    return best;
}

bool DayRunner::OrderProducts() {
    TabletHandler* tablet = TabletHandler::Instance;
    UIManager* ui = UIManager::instance;
    if (!tablet || !tablet->Tablet || !productShopManager::instance) return false;
    if (!ordering_) {
        if (orderedOnDay_ == ui->Day() || !CalmMoment() || !PackToOrder()) return false;
        if (productsScreen_ < 0) productsScreen_ = TabletScreenFor("productOrdering");
        if (productsScreen_ < 0 || static_cast<std::size_t>(productsScreen_) >= tablet->Screens.size())
            return false;
        ordering_ = true;
        orderedOnDay_ = ui->Day();
        orderFrames_ = 0;
        packsThisTrip_ = 0;
    }
    const bool over = ++orderFrames_ > FramesOf(kOrderGiveUp) || packsThisTrip_ >= Tuned().packsPerTrip;
    ShopProductItem* want = over ? nullptr : PackToOrder();
    bh::Transform* close = tablet->Tablet->transform().Find("Display/CloseTablet");
    if (const std::optional<bool> step = ToTheTablet(want != nullptr, ordering_)) return *step;
    if (ui->PurchasePanel && ui->PurchasePanel->activeInHierarchy()) {
        // The panel names the pack it sells: pay for the one wanted, close any other.
        if (want && ui->nameText && ui->nameText->text == want->gameObject().name && !ui->tempMach &&
            ui->PurchaseBtn) {
            if (hands_->Tap(&ui->PurchaseBtn->gameObject())) {
                ++packsThisTrip_;
                ++packsOrdered_[want->ItemType];
            }
        } else if (bh::Transform* cancel = ui->PurchasePanel->transform().Find("ClosePurchasePanel")) {
            hands_->Tap(&cancel->gameObject());
        }
        return true;
    }
    if (!want) {
        if (close) hands_->Tap(&close->gameObject());
        return true;
    }
    const auto screen = static_cast<std::size_t>(productsScreen_);
    if (!tablet->Screens[screen]->activeSelf()) {
        if (screen < tablet->HeaderButtons.size() && tablet->HeaderButtons[screen])
            hands_->Tap(&tablet->HeaderButtons[screen]->gameObject());
        return true;
    }
    hands_->Tap(&want->gameObject());
    return true;
}

RackItem* DayRunner::RackFor(StoreItem item) const {
    const std::vector<StoreItem> unsold = NeverSold();
    if (!unsold.empty()) {
        // Showing every product: one rack each, a few units, and a product sold already waits while a
        // package of one never sold could take the rack. One never sold that is on show already needs no
        // rack kept for it: the others go on meanwhile, or the store sells nothing until it sells.
        if (OnRacks(item) > 0) return nullptr;
        if (!Among(unsold, item))
            for (Package* p : productShopManager::instance->Packages())
                if (p->quantity > 0 && !p->gameObject().destroying() && Among(unsold, p->item) &&
                    OnRacks(p->item) == 0)
                    return nullptr;
    }
    RackItem* empty = nullptr;
    for (RackItem* r : ItemsManager::instance->racks) {
        if (!r || !r->gameObject().activeInHierarchy() || !r->Takes(item)) continue;
        if (r->itemCount > 0) return r;  // one holding it already
        if (!empty) empty = r;
    }
    return empty;
}

bool DayRunner::Stock() {
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    PlayerManager* player = PlayerManager::instance;
    if (!player || !ItemsManager::instance || !productShopManager::instance || !gm->PlayerObject)
        return false;
    // Stocking and clearing up belong to opening hours, once the doors are open.
    if (gm->GymTimeEnded || !gm->isShopOpen) {
        if (stockJob_ != StockJob::None) EndStockJob(false);
        return false;
    }
    // A job under way waits, holding the hands still, until the screen is closed.
    if (ScreenOverPlay()) return stockJob_ != StockJob::None;
    if (stockJob_ == StockJob::None) {
        if (chore_ != Chore::None) return false;
        CashCounterManager* counter = CashCounterManager::Instance;
        // The counter comes first: a job waits for a moment with nobody queueing.
        if (((counter && (counter->QueueSize() > 0 || counter->WishShown())) || StoreWaiting()) &&
            !player->Carrying())
            return false;
        // A look round for work now and then, as a person glances up between customers.
        if (--stockLookIn_ > 0) return false;
        stockLookIn_ = FramesOf(kLookRoundSeconds);
        if (!PickStockJob()) return false;
    }
    if (ui->LeaveCounter && ui->LeaveCounter->activeSelf()) {
        hands_->Tap(ui->LeaveCounter);
        return true;
    }
    if (ui->LeaveShopCounter && ui->LeaveShopCounter->activeSelf()) {
        hands_->Tap(ui->LeaveShopCounter);
        return true;
    }
    atCounter_ = strolling_ = atStore_ = false;
    DoStockJob();
    return true;
}

bool DayRunner::PickStockJob() {
    PlayerManager& player = *PlayerManager::instance;
    const Vec3 at = PlayerAt();
    const auto skipped = [&](const bh::GameObject* o) {
        return std::find(stockSkipped_.begin(), stockSkipped_.end(), o) != stockSkipped_.end();
    };
    stockFrames_ = 0;
    sinceTap_ = 0;
    dropFrames_ = 0;
    // A package still in the hands (a job cut short at closing) goes on to a rack.
    if (Package* held = player.package.get()) {
        if (skipped(&held->gameObject())) {
            hands_->Tap(UIManager::instance->DropButton);
            return false;
        }
        stockJob_ = StockJob::Carry;
        stockTarget_ = held->gameObject();
        stockStep_ = StockStep::ToRack;
        return true;
    }
    if (player.Carrying()) return false;
    // A package a rack takes, the nearest first.
    bh::GameObject* package = nullptr;
    for (Package* p : productShopManager::instance->Packages()) {
        bh::GameObject& o = p->gameObject();
        if (p->quantity <= 0 || o.destroying() || o.transform().parent() || !o.CompareTag("Package") ||
            skipped(&o) || !RackFor(p->item))
            continue;
        if (!package || Flat(at, o.transform().position()) < Flat(at, package->transform().position()))
            package = &o;
    }
    if (package) {
        if (!StandBy(package->transform().position(), kPackageHalf, kPackageGap, stockStand_)) {
            stockSkipped_.emplace_back(*package);
            return false;
        }
        stockJob_ = StockJob::Carry;
        stockStep_ = StockStep::ToPackage;
        stockTarget_ = *package;
        return true;
    }
    // Then loose garbage: the customers' litter and emptied packages, the nearest first.
    bh::GameObject* litter = nullptr;
    const auto consider = [&](bh::GameObject* o) {
        if (!o || o->destroying() || o->transform().parent() || !o->CompareTag("GarbageItem") || skipped(o))
            return;
        if (!litter || Flat(at, o->transform().position()) < Flat(at, litter->transform().position()))
            litter = o;
    };
    if (GarbageHandler* mess = GarbageHandler::Instance)
        for (const auto& g : mess->garbages) consider(g.get());
    for (Package* p : productShopManager::instance->Packages()) consider(&p->gameObject());
    if (!litter) return false;
    if (!StandBy(litter->transform().position(), kLitterHalf, kLitterGap, stockStand_)) {
        stockSkipped_.emplace_back(*litter);
        return false;
    }
    stockJob_ = StockJob::Litter;
    stockStep_ = StockStep::ToLitter;
    stockTarget_ = *litter;
    return true;
}

void DayRunner::DoStockJob() {
    UIManager* ui = UIManager::instance;
    PlayerManager& player = *PlayerManager::instance;
    ++stockFrames_;
    const auto next = [&](StockStep step) {
        stockStep_ = step;
        stockFrames_ = 0;
    };
    const auto settled = [&](bh::GameObject* target, bh::GameObject* button) {
        return Looking() == target && button && button->activeInHierarchy();
    };
    switch (stockStep_) {
        case StockStep::ToPackage:
        case StockStep::ToLitter:
            if (Gone(stockTarget_) || stockTarget_->transform().parent()) return EndStockJob(false);
            if (hands_->GoTo(stockStand_, stockTarget_->transform().position()))
                next(stockStep_ == StockStep::ToPackage ? StockStep::PickUp : StockStep::PickLitter);
            else if (stockFrames_ > FramesOf(kWalkSeconds))
                EndStockJob(true);
            return;
        case StockStep::PickUp:
            if (Gone(stockTarget_)) return EndStockJob(false);
            if (player.package && &player.package->gameObject() == stockTarget_.get())
                return next(StockStep::ToRack);
            if (settled(stockTarget_.get(), ui->PickupButton))
                hands_->Tap(ui->PickupButton);
            else if (stockFrames_ > FramesOf(kSettleSeconds))
                EndStockJob(true);
            return;
        case StockStep::ToRack: {
            Package* held = player.package.get();
            if (!held) return EndStockJob(false);
            if (stockFrames_ == 1 || !stockRack_) stockRack_ = RackFor(held->item);
            if (!stockRack_) {
                // No rack takes it today: it is put down and left for tomorrow.
                hands_->Tap(ui->DropButton);
                return EndStockJob(true);
            }
            const Vec3 rack = stockRack_->transform().position();
            const Vec3 front = stockRack_->transform().forward();
            const Vec3 stand{rack.x + front.x * kRackGap, 0.f, rack.z + front.z * kRackGap};
            if (hands_->GoTo(stand, rack + Vec3(0.f, kRackLookHeight, 0.f))) {
                next(StockStep::Place);
            } else if (stockFrames_ > FramesOf(kWalkSeconds)) {
                // The rack cannot be reached: the package is put down here, not carried about all day.
                hands_->Tap(ui->DropButton);
                EndStockJob(true);
            }
            return;
        }
        case StockStep::Place: {
            Package* held = player.package.get();
            // Emptied: it dropped from the hands and is garbage now.
            if (!held) return EndStockJob(false);
            if (!stockRack_ || !stockRack_->Takes(held->item)) {
                stockRack_ = nullptr;
                return next(StockStep::ToRack);
            }
            if (stockRack_->item == held->item && stockRack_->itemCount >= Tuned().showUnits &&
                !NeverSold().empty()) {
                // Enough to show it: the package is put down here for later (the job ends once it has
                // left the hands).
                hands_->Tap(ui->DropButton);
                if (!player.package || ++dropFrames_ > FramesOf(kSettleSeconds)) EndStockJob(false);
                return;
            }
            ++sinceTap_;
            if (settled(&stockRack_->gameObject(), ui->PlaceButton)) {
                if (sinceTap_ >= FramesOf(Tuned().tapSeconds) && hands_->Tap(ui->PlaceButton)) sinceTap_ = 0;
            } else if (stockFrames_ > FramesOf(kSettleSeconds)) {
                hands_->Tap(ui->DropButton);
                return EndStockJob(true);
            }
            if (stockFrames_ > FramesOf(kPlaceSeconds)) {
                hands_->Tap(ui->DropButton);
                EndStockJob(true);
            }
            return;
        }
        case StockStep::PickLitter:
            if (Gone(stockTarget_)) return EndStockJob(false);
            if (player.garbage_item.get() == stockTarget_.get()) {
                // In flight to the can: on to the bin, to throw it in there.
                bh::GameObject* bin = GymManager::instance->gameObject().scene().Find("GarbageBin");
                if (!bin || !StandBy(bin->transform().position(), kBinHalf, kBinGap, stockStand_))
                    return EndStockJob(false);
                return next(StockStep::ToBin);
            }
            if (settled(stockTarget_.get(), ui->GarbageButton))
                hands_->Tap(ui->GarbageButton);
            else if (stockFrames_ > FramesOf(kSettleSeconds))
                EndStockJob(true);
            return;
        case StockStep::ToBin: {
            // Landed in the can already: thrown away.
            if (!player.garbage_item) return EndStockJob(false);
            bh::GameObject* bin = GymManager::instance->gameObject().scene().Find("GarbageBin");
            if (!bin) return EndStockJob(false);
            if (hands_->GoTo(stockStand_, bin->transform().position()) && settled(bin, ui->GarbageButton))
                hands_->Tap(ui->GarbageButton);
            if (stockFrames_ > FramesOf(kSettleSeconds)) EndStockJob(false);
            return;
        }
    }
}

void DayRunner::EndStockJob(bool giveUp) {
    if (giveUp && stockTarget_) stockSkipped_.push_back(stockTarget_);
    stockJob_ = StockJob::None;
    stockStep_ = StockStep::ToPackage;
    stockTarget_.reset();
    stockRack_ = nullptr;
    stockFrames_ = 0;
}

void DayRunner::ReportStock(DayReport& report) {
    report.stock = ItemsManager::instance ? ItemsManager::instance->UnitsOnRacks() : 0;
    const int thrown = PlayerManager::instance ? PlayerManager::instance->GarbageThrown : 0;
    report.thrown = thrownCounted_ < 0 ? 0 : thrown - thrownCounted_;
    thrownCounted_ = thrown;
    stockSkipped_.clear();
}

}  // namespace brass::content
