/*
 * Turns spendings into promises about the hall, each with a test against the live game, and counts
 * the kept and the broken. OnCash only queues a debit; the next Watch makes the promises for it,
 * so a purchase is judged after it has taken effect. Watched promises are tested in every Watch,
 * the others at the closing in SettleDay, where one still open on its due day breaks. The tests
 * read records such as used_, placed_ and sold_, which the watching fills as play goes on. Beside
 * the promises, timers catch a customer, worker, panel, job or door that stays in one state too
 * long and report each stay once.
 */
#include "autopilot/PromiseLedger.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "content/hud/Tablet.h"
#include "game/business/BillsHandler.h"
#include "game/business/LicenseManager.h"
#include "game/business/Package.h"
#include "game/business/ShopManager.h"
#include "game/business/ShopProductItem.h"
#include "game/business/TabletHandler.h"
#include "game/business/productShopManager.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/MechanicHandler.h"
#include "game/upkeep/WorkersManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/scene/Time.h"

namespace brass::content {
namespace {

// WatchArrivals expects a new customer only while fewer than this are present. A number above the
// venue's real limit would make it report a full hall as one where nobody comes.
constexpr int kMaxCustomers = 10;  // in the venue at once: a full venue brings nobody more

// The states of a figure's state table the ledger tells apart. A customer: walking (to the queue, to a
// station, to a waiting area, out), waiting in a waiting area for its retry, queueing at either counter,
// playing, leaving. A worker: on a task
// (walking to it or working on it), idle while work of its kind waits, idle with nothing to do (no limit:
// resting is not a stay that has to end), leaving.
enum FigureState {
    kWalking = 0,
    kMembershipQueue,
    kStoreQueue,
    kPlaying,
    kLeaving,
    kOnTask,
    kIdleWithWork,
    kIdle,
    kWaiting,
};
// Indexed by FigureState, so the order must follow the enum: kWaiting is 8 and reads the ninth
// entry. The text for kIdle keeps the places aligned, though WatchFigures returns before it could
// print it.
constexpr const char* kFigureStateNames[] = {"walking",
                                             "queueing at the membership counter",
                                             "queueing at the store counter",
                                             "playing on a station",
                                             "leaving",
                                             "on a task",
                                             "idle with work waiting",
                                             "idle",
                                             "waiting for a free station"};

// The index of the matching name becomes the enum value, so a match at index 2 gives the
// enumerator whose value is 2. The table must therefore list the names in the enum's order, from 0
// and without gaps. When nothing matches, out keeps what the caller put there, so the return value
// has to be checked first.
template <class E, std::size_t N>
bool Named(const std::string& name, const std::array<std::string_view, N>& table, E& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// Null counts as not shown, which lets the tests below pass an object that may not be there
// without a check of their own.
bool Shown(const bh::GameObject* o) { return o && o->activeInHierarchy(); }

// Compares by identity, so a customer is found only through a reference to that very object; empty
// references in the queue match nobody as long as c is not null.
bool InQueue(const std::vector<bh::Ref<Customer>>& queue, const Customer* c) {
    for (const auto& q : queue)
        if (q.get() == c) return true;
    return false;
}

/// Racks in the hall the player can stock: bought and shown.
int UsableRacks() {
    int n = 0;
    if (ItemsManager* items = ItemsManager::instance)
        for (const RackItem* r : items->racks)
            if (r && r->Purchased && r->gameObject().activeInHierarchy()) ++n;
    return n;
}

// Looks through all Machines, not just PurchasedMachines, so that PromiseStation can tell a
// station that does not exist from one that exists but is not standing there as bought.
GymMachine* StationByKey(const std::string& key) {
    if (GymManager* gm = GymManager::instance)
        for (GymMachine* m : gm->Machines)
            if (m && GymMachine::PurchaseKey(*m) == key) return m;
    return nullptr;
}

// A piece already being destroyed is no longer work, even while its list still holds it. One
// remaining piece in any of the three lists is enough.
bool MessWaiting() {
    GarbageHandler* mess = GarbageHandler::Instance;
    if (!mess) return false;
    for (const auto* list : {&mess->garbages, &mess->dirts, &mess->smells})
        for (const auto& m : *list)
            if (m && !m->destroying()) return true;
    return false;
}

// Health of zero or less is what broken means here, the same bound WatchStaffWork uses for the
// jobs it times.
bool BrokenStationWaiting() {
    if (GymManager* gm = GymManager::instance)
        for (const GymMachine* m : gm->PurchasedMachines)
            if (m && m->health() <= 0) return true;
    return false;
}

}  // namespace

// The listener holds a bare this, so the ledger has to stay at one address for as long as it is
// registered.
PromiseLedger::PromiseLedger() {
    listener_ = CashFlowListeners::Add([this](const CashChange& change) { OnCash(change); });
}

// Without the removal, the next change of cash would call into a ledger that no longer exists.
PromiseLedger::~PromiseLedger() { CashFlowListeners::Remove(listener_); }

// Gives 0 when there is no UIManager. Watch returns early in that case, so the 0 never becomes the
// start day.
int PromiseLedger::Today() const { return UIManager::instance ? UIManager::instance->Day() : 0; }

// A whole day of 24 in-game hours lasts CycleDuration seconds. With a cycle of 360, two hours come
// to 2 * 360 / 24 = 30 seconds; 360 is also the length assumed while there is no TimeManager.
double PromiseLedger::HoursToSeconds(float hours) const {
    const float cycle = TimeManager::instance ? TimeManager::instance->CycleDuration : 360.f;
    return static_cast<double>(hours) * static_cast<double>(cycle) / 24.0;
}

// Runs inside the change of cash itself, so it only counts and queues. Sales are counted here
// because income leaves no entry in fresh_ and sold_ is their only trace.
void PromiseLedger::OnCash(const CashChange& change) {
    if (change.kind == CashFlow::Product) {
        StoreItem item = StoreItem::none;
        if (Named(change.what, enum_names::kStoreItem, item)) ++sold_[item];
    }
    // Income and changes of zero end here; from this point on the change is a spending.
    if (change.amount() >= 0.f) return;
    CashChange debit = change;
    // What the purchase is measured against, as it stood before the purchase took effect: the racks a
    // licence opens, the wait a billboard shortens.
    if (change.kind == CashFlow::Licence)
        debit.before = static_cast<float>(UsableRacks());
    else if (change.kind == CashFlow::Billboard && GymManager::instance)
        debit.before = GymManager::instance->ArrivalDelay();
    // Judging waits for the next Watch: at this moment the code that took the money may not yet
    // have placed or unlocked what was paid for.
    fresh_.push_back(std::move(debit));
}

// The test outlives this call and may run days later, so it must capture its values by copy, with
// this as the only pointer to the ledger. Watched means tested in every Watch and suits effects
// that show at once; the others wait for a closing, which gives the game time to bring them about.
void PromiseLedger::Promise_(std::string what, int dueDay, bool watched,
                             std::function<Verdict(std::string&)> test) {
    promises_.push_back(Promise{std::move(what), dueDay, watched, std::move(test)});
}

void PromiseLedger::Keep() { ++kept_; }

// The count and the line are kept apart: TakeBroken empties the lines, while the total in Summary
// goes on growing.
void PromiseLedger::Break(const std::string& what) {
    ++broken_;
    brokenLines_.push_back("broken: " + what);
}

// The swap hands the lines over and leaves the member empty, so each broken line is given out
// once.
std::vector<std::string> PromiseLedger::TakeBroken() {
    std::vector<std::string> out;
    out.swap(brokenLines_);
    return out;
}

// Counts promises only. A stay, a panel or a job whose timer is still running is not among them.
int PromiseLedger::Open() const { return static_cast<int>(promises_.size()); }

std::string PromiseLedger::Summary() const {
    return fmt::format("promises kept {}  broken {}  open {}", kept_, broken_, Open());
}

// Goes through the list once and removes what is settled. During the day unwatched promises are
// passed over without running their tests; at the closing every one is tested.
void PromiseLedger::Test(std::vector<Promise>& list, bool dayEnd, int day) {
    for (auto it = list.begin(); it != list.end();) {
        if (!dayEnd && !it->watched) {
            ++it;
            continue;
        }
        std::string why;
        Verdict v = it->test(why);
        // An open verdict turns into a broken one only at a closing on or after the due day. A
        // promise due on day 5 stays open at the closing of day 4 and breaks at that of day 5.
        // Because the comparison is not an equality, one whose closing was missed breaks at the
        // next closing. A test that returns Broken itself does not wait for the due day.
        if (v == Verdict::Open && dayEnd && day >= it->dueDay) {
            v = Verdict::Broken;
            // A reason the test has written is kept, as it tells more than the missed day does.
            if (why.empty()) why = fmt::format("not by the closing of day {}", day);
        }
        if (v == Verdict::Open) {
            ++it;
            continue;
        }
        if (v == Verdict::Kept)
            Keep();
        else
            Break(it->what + (why.empty() ? "" : ": " + why));
        // Erasing makes the verdict final: a settled promise is never tested again, and its effect
        // may later vanish without a report. The returned iterator is the next element, hence no
        // increment on this path.
        it = list.erase(it);
    }
}

// One look at the hall, and its order matters. The records are brought up to date first, then the
// queued debits become promises that take their starting counts from those records, then the
// watched promises are tested, and the timers come last.
void PromiseLedger::Watch() {
    GymManager* gm = GymManager::instance;
    if (!gm || !UIManager::instance) return;
    // Zero means the ledger has not started. The block runs in the first Watch that finds both
    // managers, and startDay_ later tells SettleDay whether the run began on a new save.
    if (startDay_ == 0) {
        startDay_ = Today();
        // What was owned before the ledger began must be in the hall all the same.
        for (int i = 1; i <= static_cast<int>(LicensesPrefs::ExpansionLicense); ++i)
            if (LicenseManager::IsLicensePurchased(static_cast<LicensesPrefs>(i)))
                PromiseLicence(static_cast<LicensesPrefs>(i), startDay_, false);
    }
    // Comes before the debits are handled, so units already on a rack belong to the count
    // PromisePack starts from and cannot keep the promise of a pack bought just now.
    WatchStock();
    // Use is noted the moment it is seen, since by the closing, when the station's promise is
    // tested, its customer may be long gone.
    for (GymMachine* m : gm->Machines)
        if (m && m->isOccupied && m->isPurchased) used_.insert(GymMachine::PurchaseKey(*m));
    // The same holds for the workers: that one came and that it finished a task is remembered
    // here, because it may be away again when PromiseHire's test asks.
    if (CleanerHandler* c = CleanerHandler::instance)
        if (c->isWorking) {
            workersSeen_.insert(static_cast<int>(WorkerType::Cleaner));
            if (c->tasksDone > 0) tasksSeen_[static_cast<int>(WorkerType::Cleaner)] = 1;
        }
    if (MechanicHandler* m = MechanicHandler::instance)
        if (m->isWorking) {
            workersSeen_.insert(static_cast<int>(WorkerType::Mechanic));
            if (m->tasksDone > 0) tasksSeen_[static_cast<int>(WorkerType::Mechanic)] = 1;
        }
    // The purchases of the last frame, now that each has run to its end.
    std::vector<CashChange> debits;
    // The queue is emptied before the loop, so a debit recorded while these are handled would wait
    // for the next Watch and not grow the list being walked.
    debits.swap(fresh_);
    const int day = Today();
    for (const CashChange& d : debits) {
        switch (d.kind) {
            case CashFlow::Station:
                PromiseStation(d.what, day);
                break;
            case CashFlow::Licence: {
                const LicensesPrefs licence = LicenceNamed(d.what);
                if (licence == LicensesPrefs::none) {
                    // With nothing named there is no effect to wait for, so the spending is broken
                    // on the spot and no promise is made. Packs and staff below are treated alike.
                    Break(fmt::format("a spending of {} names no licence ({})", -d.amount(), d.what));
                    break;
                }
                PromiseLicence(licence, day, true);
                break;
            }
            case CashFlow::Pack: {
                StoreItem item = StoreItem::none;
                // The name of none is refused too: it matches the table but is no product that
                // could arrive or be stocked.
                if (!Named(d.what, enum_names::kStoreItem, item) || item == StoreItem::none) {
                    Break(fmt::format("a spending of {} names no product ({})", -d.amount(), d.what));
                    break;
                }
                PromisePack(item, day);
                break;
            }
            case CashFlow::Staff: {
                WorkerType kind = WorkerType::Cleaner;
                if (!Named(d.what, enum_names::kWorkerType, kind)) {
                    Break(fmt::format("a spending of {} names no worker ({})", -d.amount(), d.what));
                    break;
                }
                PromiseHire(kind, day);
                break;
            }
            case CashFlow::Billboard: {
                // The board number counts from zero and is printed one higher, so a text of 0 is
                // reported as billboard 1.
                const int board = std::atoi(d.what.c_str());
                // For a billboard, before holds the arrival delay OnCash read at the debit, not a
                // sum of money. It is kept per board, because the promise's test has only the
                // board number to look it up by.
                delayBefore_[board] = d.before;
                PromiseBillboard(board, day);
                break;
            }
            case CashFlow::Bill:
                PromiseBill(std::atoi(d.what.c_str()), day);
                break;
            case CashFlow::Tutorial:
                // What the tutorial takes, it takes on the way to its end.
                Promise_(
                    fmt::format("the tutorial's {} on day {} leads to its end", d.what, day), day + 1, false,
                    [](std::string&) { return TutorialManager::Running() ? Verdict::Open : Verdict::Kept; });
                break;
            // A kind of spending without a case above is reported each time it occurs, so a new
            // kind needs its own case and promise.
            default:
                Break(fmt::format("a spending of {} on day {} names nothing it bought ({} {})", -d.amount(),
                                  day, Name(d.kind), d.what));
                break;
        }
    }
    // Runs after the new promises are in the list, so a bill or billboard whose effect already
    // shows is settled in the same Watch that picked up its debit.
    Test(promises_, false, day);
    WatchStaffWork();
    WatchArrivals();
    WatchFigures();
    WatchPanels();
    WatchTutorial();
}

// Learns of stocking by comparing each rack's count with that of the last look. A rack seen for
// the first time only sets its starting count, so goods that were there before the ledger began
// are not taken for placed ones.
void PromiseLedger::WatchStock() {
    ItemsManager* items = ItemsManager::instance;
    if (!items) return;
    for (const RackItem* r : items->racks) {
        if (!r) continue;
        const auto seen = rackCounts_.find(r->rackId);
        // Units that came onto a rack since the last frame: placed from a package.
        if (seen != rackCounts_.end() && r->itemCount > seen->second && r->item != StoreItem::none)
            placed_[r->item] += r->itemCount - seen->second;
        // The count is stored when it falls as well. A rack going from 10 to 7 through sales adds
        // nothing, and a refill to 10 then adds 10 - 7 = 3.
        rackCounts_[r->rackId] = r->itemCount;
    }
}

// Two things are promised with different patience. A station that is missing or not standing as
// bought breaks at the first closing, while one nobody has used stays open until kUseDays have
// passed.
void PromiseLedger::PromiseStation(const std::string& key, int day) {
    Promise_(fmt::format("station {} bought on day {} is placed and used by customers", key, day),
             day + kUseDays, false, [this, key](std::string& why) {
                 GymMachine* m = StationByKey(key);
                 GymManager* gm = GymManager::instance;
                 // Assignment binds tighter than the comma, so this stores the reason and then
                 // returns the verdict. The other tests use the same form.
                 if (!m || !gm) return why = "no such station in the hall", Verdict::Broken;
                 const bool listed = std::find(gm->PurchasedMachines.begin(), gm->PurchasedMachines.end(),
                                               m) != gm->PurchasedMachines.end();
                 if (!m->isPurchased || !listed || !Shown(m->Model))
                     return why = "it is not standing in the hall as bought", Verdict::Broken;
                 // used_ holds only stations seen occupied while purchased, so one such sighting
                 // since the ledger began is enough, and it is checked after the standing in the
                 // hall.
                 if (used_.count(key)) return Verdict::Kept;
                 why = "no customer has used it";
                 return Verdict::Open;
             });
}

// Makes up to two promises: that the licence changes the hall, judged at a closing, and that the
// products it opens are sold, with kUseDays to do so. The flag bought is false for licences owned
// when the ledger started, which changes the wording and whether sales are expected.
void PromiseLedger::PromiseLicence(LicensesPrefs licence, int day, bool bought) {
    const std::string name(Name(licence));
    const std::string what = bought ? fmt::format("licence {} bought on day {}", name, day)
                                    : fmt::format("licence {} owned", name);
    // Its effect in the hall, at the closing of the day it was bought.
    Promise_(what + " takes effect", day, false, [licence](std::string& why) {
        GymManager* gm = GymManager::instance;
        if (!LicenseManager::IsLicensePurchased(licence)) return why = "it is not owned", Verdict::Broken;
        if (!gm) return Verdict::Open;
        switch (licence) {
            case LicensesPrefs::ExpansionLicense:
                if (Shown(gm->GymWall))
                    return why = "the expansion area is still walled off", Verdict::Broken;
                break;
            case LicensesPrefs::SwimingPoolLicense: {
                if (Shown(gm->PoolWall)) return why = "the pool is still walled off", Verdict::Broken;
                bool pool = false;
                for (const GymMachine* m : gm->PurchasedMachines)
                    pool = pool || (m && m->type == MachineType::SwimingPool);
                if (!pool) return why = "the pool is not among the bought stations", Verdict::Broken;
                break;
            }
            case LicensesPrefs::ShopLicense:
                if (!Shown(gm->ProteinShopThings))
                    return why = "the store counter is not in the hall", Verdict::Broken;
                if (UsableRacks() == 0) return why = "no rack to stock in the hall", Verdict::Broken;
                break;
            case LicensesPrefs::ProductsLvl2License:
            case LicensesPrefs::ProductsLvl3License: {
                // Each product licence stands one more rack in the store, beside the first.
                const int want = 1 + LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl2License) +
                                 LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl3License);
                // Each licence adds 0 or 1 to want, so with both owned it is 1 + 1 + 1 = 3. When
                // both are bought on one day, both promises ask for three racks at the closing,
                // since the racks are counted together and not per licence.
                if (UsableRacks() < want)
                    return why = fmt::format("no new rack to stock in the hall ({} racks, {} wanted)",
                                             UsableRacks(), want),
                           Verdict::Broken;
                if (productShopManager* shop = productShopManager::instance)
                    for (const ShopProductItem* e : shop->items)
                        if (e && e->licenceReq == licence && !(e->Button && e->Button->interactable))
                            return why = fmt::format("its product {} cannot be ordered", Name(e->ItemType)),
                                   Verdict::Broken;
                break;
            }
            case LicensesPrefs::WorkersLicense:
                if (WorkersManager* staff = WorkersManager::instance)
                    for (WorkerType kind : {WorkerType::Cleaner, WorkerType::Mechanic}) {
                        const auto i = static_cast<std::size_t>(kind);
                        // Either state will do: a worker already hired need not have an entry that
                        // can still be pressed, and one not hired must have it.
                        const bool hired = WorkersManager::IsHired(kind);
                        const bool hireable =
                            i < staff->Items.size() && staff->Items[i] && staff->Items[i]->interactable;
                        if (!hired && !hireable)
                            return why = fmt::format("the {} cannot be hired", Name(kind)), Verdict::Broken;
                    }
                break;
            case LicensesPrefs::MachinesLvl2License:
            case LicensesPrefs::MachinesLvl3License:
            case LicensesPrefs::MachinesLvl4License: {
                ShopManager* store = ShopManager::instance;
                // The station store makes its entries once its screen has first been shown: until then there
                // is nothing to judge (a returning player's tablet may open on another screen all day).
                if (!store || store->shopItems.empty()) break;
                // Stations already bought are passed over, as only those still for sale need a
                // working entry in the store.
                for (GymMachine* m : gm->Machines) {
                    if (!m || m->License != licence || m->isPurchased) continue;
                    const ShopItem* item = store->ItemFor(*m);
                    // The checks run from the missing entry to the missing button to the locked
                    // one, so nothing null is read. The reason below follows the same order, which
                    // leaves the licence lock as its last case.
                    if (!item || !item->button || !item->button->interactable || Shown(item->LevelLock))
                        return why = fmt::format("station {} it unlocks cannot be bought ({})",
                                                 GymMachine::PurchaseKey(*m),
                                                 !item                         ? "not in the store"
                                                 : !item->button               ? "no button"
                                                 : !item->button->interactable ? "its button is locked"
                                                                               : "its licence lock shows"),
                               Verdict::Broken;
                }
                break;
            }
            case LicensesPrefs::none:
                break;
        }
        // Reached by every case that found nothing amiss, including those with nothing to judge
        // yet. The verdict is final, so the licence is not looked at again at later closings.
        return Verdict::Kept;
    });
    // The racks it opens are stocked with the products it allows, and they sell.
    std::vector<StoreItem> range;
    if (productShopManager* shop = productShopManager::instance)
        for (const ShopProductItem* e : shop->items)
            if (e && e->licenceReq == licence) range.push_back(e->ItemType);
    // A licence owned from the start sells through the store counter only once that is licensed too.
    const bool store = bought || LicenseManager::IsLicensePurchased(LicensesPrefs::ShopLicense);
    // A licence that opens no products makes no promise of sales, since nothing could ever keep
    // it.
    if (!range.empty() && store) PromiseRangeSold(licence, range, day);
}

// The range is judged as a whole against the sales at this moment. With 3 and 2 sold of its two
// products, before is 5, and one more sale of either makes 6 and keeps the promise. The range is
// captured by copy, as the caller's list is gone by the time the test runs.
void PromiseLedger::PromiseRangeSold(LicensesPrefs licence, const std::vector<StoreItem>& range, int day) {
    int before = 0;
    for (StoreItem item : range) before += sold_[item];
    Promise_(
        fmt::format("licence {} bought on day {}: its products are stocked and sold", Name(licence), day),
        day + kUseDays, false, [this, range, before](std::string& why) {
            int sold = 0, placed = 0;
            for (StoreItem item : range) sold += sold_[item], placed += placed_[item];
            if (sold > before) return Verdict::Kept;
            why = placed > 0 ? "stocked but none sold" : "none on a rack, none sold";
            return Verdict::Open;
        });
}

void PromiseLedger::PromisePack(StoreItem item, int day) {
    // The pack becomes a package in the hall at once.
    int packages = 0;
    if (productShopManager* shop = productShopManager::instance)
        for (Package* p : shop->Packages())
            if (p && p->item == item && p->quantity > 0) ++packages;
    // The pack size comes from the first shop entry for the item. It only feeds the total named in
    // the reason, so the 0 for a missing entry does not change a verdict.
    const int quantity = [&] {
        if (productShopManager* shop = productShopManager::instance)
            for (const ShopProductItem* e : shop->items)
                if (e && e->ItemType == item) return e->Quantity;
        return 0;
    }();
    const std::string what = fmt::format("pack of {} bought on day {}", Name(item), day);
    // Without a package there is nothing to put on a rack, so the second promise is not made and
    // the one failure is not reported twice.
    if (packages == 0) {
        Break(what + ": no package of it came");
        return;
    }
    Keep();
    // Then its units go onto a rack. The player may hold some back for a while (to give the racks to a
    // product never sold), so the promise is that units of it come onto a rack, not that all of them do.
    ordered_[item] += quantity;
    // The mark the test compares with: if 12 units had been placed by now, the 13th keeps the
    // promise.
    const int before = placed_[item];
    Promise_(what + " goes onto a rack", day + kUseDays, true, [this, item, before](std::string& why) {
        if (placed_[item] > before) return Verdict::Kept;
        why =
            fmt::format("none of its units came onto a rack ({} units of it ordered so far)", ordered_[item]);
        return Verdict::Open;
    });
}

// Being seen at work and finishing a task are told apart only in the reason; both leave the
// promise open until its due day. A worker no longer hired at a closing breaks it at once.
void PromiseLedger::PromiseHire(WorkerType kind, int day) {
    Promise_(fmt::format("the {} hired on day {} works", Name(kind), day), day + kUseDays, false,
             [this, kind](std::string& why) {
                 if (!WorkersManager::IsHired(kind)) return why = "not hired", Verdict::Broken;
                 const int k = static_cast<int>(kind);
                 if (!workersSeen_.count(k)) {
                     why = "never came to work";
                     return Verdict::Open;
                 }
                 if (tasksSeen_[k] > 0) return Verdict::Kept;
                 why = "came to work but finished no task";
                 return Verdict::Open;
             });
}

// Due on the day of renting and watched, so it is kept in the first Watch that finds the delay
// strictly below the one stored at the debit: from 20 s to 15 s keeps it, still 20 s at the
// closing breaks it.
void PromiseLedger::PromiseBillboard(int board, int day) {
    Promise_(fmt::format("billboard {} rented on day {} shortens the arrival wait", board + 1, day), day,
             true, [this, board](std::string& why) {
                 GymManager* gm = GymManager::instance;
                 if (!gm) return Verdict::Open;
                 const float before = delayBefore_[board];
                 if (gm->ArrivalDelay() < before) return Verdict::Kept;
                 why = fmt::format("the wait is {} s, as before", gm->ArrivalDelay());
                 return Verdict::Open;
             });
}

// Only the first debit for a bill makes a promise. A second raises the count to 2 and is reported
// as a double payment, and the promise from the first stands as it was.
void PromiseLedger::PromiseBill(int billDay, int day) {
    if (++billDebits_[billDay] > 1) {
        Break(fmt::format("the bill of day {} was paid {} times", billDay, billDebits_[billDay]));
        return;
    }
    Promise_(
        fmt::format("the bill of day {} paid on day {} is marked paid", billDay, day), day, true,
        [billDay](std::string&) { return BillsHandler::isPaid(billDay) ? Verdict::Kept : Verdict::Open; });
}

// Returns true once per stay, on the first call past the limit. A change of state or of target
// starts a new stay with a fresh clock, and the target is only compared, never read, so it may
// point to something already gone.
bool PromiseLedger::Overstayed(Timer& timer, int state, const void* target, float limitHours) {
    const double now = bh::Time::time();
    if (timer.state != state || timer.target != target) {
        timer.state = state;
        timer.target = target;
        timer.since = now;
        timer.reported = false;
        return false;
    }
    if (timer.reported || now - timer.since <= HoursToSeconds(limitHours)) return false;
    timer.reported = true;
    return true;
}

// Works out one state for each figure in the hall, times it, and afterwards settles the figures
// that are no longer there. The set present links the two halves: whatever is not entered in it
// during this pass counts as gone.
void PromiseLedger::WatchFigures() {
    GymManager* gm = GymManager::instance;
    std::set<const void*> present;
    const auto figure = [&](const void* who, const std::function<std::string()>& name, int state, float limit,
                            const void* target) {
        present.insert(who);
        Timer& t = figures_[who];
        // Idle has no limit, so Overstayed is not asked. Storing the state still matters: it makes
        // the next state a change, which starts that stay's clock at zero.
        if (state == kIdle) {
            t.state = kIdle;
            t.since = bh::Time::time();
            return;
        }
        if (Overstayed(t, state, target, limit)) {
            // Kept apart from the timer, whose reported flag is cleared when the next state
            // begins. Otherwise a customer who had queued too long and then left in time would
            // count as kept.
            overstayed_.insert(who);
            Break(fmt::format("{} stayed over {} in-game hours {} (day {})", name(), kStateLimitHours,
                              kFigureStateNames[state], Today()));
        }
    };
    const CashCounterManager* counter = CashCounterManager::Instance;
    const GymShopManager* store = GymShopManager::Instance;
    for (const auto& ref : gm->CustomersSpawned) {
        const Customer* c = ref.get();
        if (!c) continue;
        int state = kWalking;
        float limit = kStateLimitHours;
        // The first match wins, so leaving comes before everything else: a customer on the way out
        // is timed as leaving even if still tied to a station or a queue. Walking is what remains
        // when nothing matches.
        if (c->leaving())
            state = kLeaving;
        else if (c->currentMach)
            state = kPlaying, limit += kStateGraceHours;
        else if (counter && InQueue(counter->CustomerQueue, c))
            state = kMembershipQueue;
        else if (store && InQueue(store->CustomerQueue, c))
            state = kStoreQueue;
        else if (c->waitingArea && !c->canDetectDistance) {
            // Standing in a waiting area until the retry, which comes after the venue's waiting time.
            state = kWaiting;
            // The reverse of HoursToSeconds: a waiting time of 60 s in a cycle of 360 is 60 * 24 /
            // 360 = 4 hours. The limit then takes the longer of this and the usual one, plus the
            // grace, so an ordinary wait for the retry is not reported.
            const float wait = gm->waitingTimeOfCustomers * 24.f /
                               (TimeManager::instance ? TimeManager::instance->CycleDuration : 360.f);
            limit = std::max(limit, wait) + kStateGraceHours;
        }
        // Passed as a function so that the text is put together only for a report, not for every
        // customer in every Watch.
        const auto name = [c] {
            const bh::Vec3 at = c->transform().position();
            return fmt::format("a customer ({}, at {:.1f}, {:.1f})", c->gameObject().name, at.x, at.z);
        };
        figure(c, name, state, limit, nullptr);
    }
    // Whether work waits is asked only of a worker in the hall between tasks (it reads every station).
    const auto worker = [&](const WalkingWorker* w, const char* name, bool (*workWaiting)(),
                            const void* task) {
        if (!w) return;
        // An absent worker is not entered in present, so the loop at the end closes its record
        // like that of a departed customer, and its next arrival starts a new one.
        if (!w->isWorking && !w->leaving()) return;  // away: not in the hall
        int state = kIdle;
        if (w->leaving())
            state = kLeaving;
        else if (w->isPerformingTask)
            state = kOnTask;
        else if (!w->isWaitingAtIdle && workWaiting())
            state = kIdleWithWork;
        figure(
            w, [name] { return std::string(name); }, state, kStateLimitHours,
            state == kOnTask ? task : nullptr);
    };
    // A worker on one task after another is on a new stay with each task.
    CleanerHandler* cleaner = CleanerHandler::instance;
    MechanicHandler* mechanic = MechanicHandler::instance;
    worker(cleaner, "the cleaner", MessWaiting, cleaner ? cleaner->currentTask().get() : nullptr);
    worker(mechanic, "the mechanic", BrokenStationWaiting, mechanic ? mechanic->currentTask() : nullptr);
    // A figure gone from the hall: its stay there ended, each state within its limit unless reported.
    for (auto it = figures_.begin(); it != figures_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        // The erase returns 0 for a figure never reported, which counts its whole visit as one
        // kept promise; for a reported one it clears the mark, so a later figure at the same
        // address starts clean.
        if (!overstayed_.erase(it->first)) Keep();
        it = figures_.erase(it);
    }
}

void PromiseLedger::WatchPanels() {
    UIManager* ui = UIManager::instance;
    // The object's address is the key of its timer. A panel that does not exist is null and reads
    // as closed, so it never gets a timer.
    const std::pair<const bh::GameObject*, const char*> panels[] = {
        {ui->PurchasePanel, "the purchase panel"},
        {ui->DayEndPanel, "the day-end screen"},
        {ui->levelUpPanel, "the level-up screen"},
        {ui->RateUsPanel, "the rating request"},
        {ui->UnPaidBill, "the notice of a new bill"},
        {ui->SkipDayScreen, "the morning screen"},
        {ui->DailyMissionPanel, "the tasks panel"},
        {ui->AchievementsPanel, "the achievements panel"},
        {ui->DailyRewardPanel, "the daily reward panel"},
        {ui->PausePanel, "the pause"},
        {ui->SettingsPanel, "the settings"},
    };
    // Panels stop game time: they are timed on the clock of play, two in-game hours at the normal pace.
    const double now = bh::Time::unscaledTime();
    const double limit = HoursToSeconds(kStateLimitHours);
    // Does not use Overstayed, which reads game time and would stand still behind a panel that
    // stops it. Opening starts a timer, closing removes it and counts as kept unless the panel was
    // reported, so each opening is judged on its own.
    const auto panel = [&](const void* key, const char* name, bool open) {
        auto it = panels_.find(key);
        if (!open) {
            if (it != panels_.end()) {
                if (!it->second.reported) Keep();
                panels_.erase(it);
            }
            return;
        }
        if (it == panels_.end()) {
            panels_[key] = Timer{1, nullptr, now, false};
            return;
        }
        if (!it->second.reported && now - it->second.since > limit) {
            it->second.reported = true;
            Break(fmt::format("{} stayed open over {} in-game hours (day {})", name, kStateLimitHours,
                              Today()));
        }
    };
    for (const auto& [object, name] : panels) panel(object, name, Shown(object));
    // The tablet tells through its handler whether it is open, so it cannot stand in the table of
    // objects above, and the handler's address serves as its key.
    if (TabletHandler* tablet = TabletHandler::Instance) panel(tablet, "the tablet", tablet->IsOpen());
}

// tutorialState_ goes from below zero, not looked at yet, to 0 for not running, 1 for running and
// 2 for finished. tutorialReported_ is shared with SettleDay, so the tutorial is reported at most
// once in all.
void PromiseLedger::WatchTutorial() {
    const bool running = TutorialManager::Running();
    if (tutorialState_ < 0) {
        tutorialState_ = running ? 1 : 0;
        tutorialBegan_ = Today();
        // A save with progress never enters the tutorial.
        if (running && Today() > 1) {
            tutorialReported_ = true;
            Break(fmt::format("the tutorial began on day {}, on a save with progress", Today()));
        }
        return;
    }
    // The state stays at 2 during such a second run, so its end is not counted as another finish;
    // the flag alone keeps this from being reported in every Watch.
    if (running && tutorialState_ == 2 && !tutorialReported_) {
        tutorialReported_ = true;
        Break(fmt::format("the tutorial began again on day {}, after it had finished", Today()));
    }
    if (running && tutorialState_ == 0) {
        tutorialState_ = 1;
        tutorialBegan_ = Today();
    }
    if (!running && tutorialState_ == 1) {
        tutorialState_ = 2;
        Keep();
    }
}

// The order is needed: the last Watch turns the day's final debits into promises and brings the
// records up to date, and only then does the closing test break what is due and still open.
void PromiseLedger::SettleDay(int day) {
    Watch();
    Test(promises_, true, day);
    // The day closed.
    Keep();
    CheckHygiene(day);
    if (tutorialState_ == 1 && !tutorialReported_) {
        tutorialReported_ = true;
        Break(fmt::format("the tutorial begun on day {} was still running at the closing of day {}",
                          tutorialBegan_, day));
    }
    // From a new save, by the closing of the goal's day the player owns every licence and has sold every
    // product they allow.
    if (startDay_ == 1 && day >= kEverythingByDay && !goalChecked_) {
        // Set at the first closing that qualifies, so the goal is judged once and not again on
        // each later day.
        goalChecked_ = true;
        // Relies on the licences being numbered without gaps from 1 to ExpansionLicense, as the
        // loop in Watch does; one numbered beyond it would not be checked in either place.
        for (int i = 1; i <= static_cast<int>(LicensesPrefs::ExpansionLicense); ++i) {
            const auto licence = static_cast<LicensesPrefs>(i);
            if (LicenseManager::IsLicensePurchased(licence))
                Keep();
            else
                Break(fmt::format("licence {} not owned by the closing of day {}", Name(licence), day));
        }
        if (productShopManager* shop = productShopManager::instance)
            for (const ShopProductItem* e : shop->items) {
                // Products behind a licence not owned are passed over, since the missing licence
                // has already been reported above.
                if (!e || !LicenseManager::IsLicensePurchased(e->licenceReq)) continue;
                if (sold_[e->ItemType] > 0)
                    Keep();
                else
                    Break(fmt::format("product {} never sold by the closing of day {}", Name(e->ItemType),
                                      day));
            }
    }
}

void PromiseLedger::WatchStaffWork() {
    const double now = bh::Time::time();
    const double limit = HoursToSeconds(kStateLimitHours);
    std::set<const void*> waiting;
    // Work for a hired worker never waits over two in-game hours of the worker's free time: the time it is
    // in the hall with no task in hand and no pause under way. While it works on another piece or pauses
    // (both bounded by its own rules, and it picks its next piece at random) the work waits its turn; a
    // piece it gives up, or one it cannot get to, waits through its free time and shows.
    const auto wait = [&](const void* job, bool free, const std::string& what) {
        waiting.insert(job);
        Timer& t = jobs_[job];
        if (t.state < 0) t = Timer{0, nullptr, now, false, now};
        // Moving the start forward by the time since the last look makes busy time count for
        // nothing. With since 100, seen 110 and now 112, since becomes 102, and the wait is 10 s
        // as it was before. This needs seen to be updated afterwards, and on every pass.
        if (!free) t.since += now - t.seen;  // its clock runs only in the worker's free time
        t.seen = now;
        if (!t.reported && now - t.since > limit) {
            t.reported = true;
            Break(fmt::format("{} waited over {} in-game hours of the worker's free time (day {})", what,
                              kStateLimitHours, Today()));
        }
    };
    // False for a null or absent worker as well, so a job's clock stands still until the worker is
    // back in the hall and unoccupied.
    const auto freeTime = [](const WalkingWorker* w) {
        return w && w->isWorking && !w->leaving() && !w->isPerformingTask && !w->isWaitingAtIdle;
    };
    if (GymManager* gm = GymManager::instance; gm && WorkersManager::IsHired(WorkerType::Mechanic))
        for (const GymMachine* m : gm->PurchasedMachines)
            if (m && m->health() <= 0 && m->type != MachineType::SwimingPool)
                wait(m, freeTime(MechanicHandler::instance),
                     fmt::format("station {} broken, with the mechanic hired,", GymMachine::PurchaseKey(*m)));
    if (GarbageHandler* mess = GarbageHandler::Instance; mess && WorkersManager::IsHired(WorkerType::Cleaner))
        for (const auto* list : {&mess->garbages, &mess->dirts, &mess->smells})
            for (const auto& piece : *list) {
                // A smell that goes with a customer goes with them; litter in the player's hands is taken.
                if (!piece || piece->destroying() || piece->transform().parent()) continue;
                wait(piece.get(), freeTime(CleanerHandler::instance),
                     fmt::format("mess at ({:.1f}, {:.1f}), with the cleaner hired,",
                                 piece->transform().position().x, piece->transform().position().z));
            }
    // A job not met in this pass is done or gone, and its timer goes with it. A station that
    // breaks again later starts from zero, and a new piece at an old address does not inherit a
    // wait.
    for (auto it = jobs_.begin(); it != jobs_.end();)
        it = waiting.count(it->first) ? std::next(it) : jobs_.erase(it);
}

void PromiseLedger::WatchArrivals() {
    GymManager* gm = GymManager::instance;
    TimeManager* clock = TimeManager::instance;
    if (!gm || !clock) return;
    const double now = bh::Time::time();
    bool arrived = false;
    // A customer not yet in arrivals_ is a new arrival. The list remembers those already counted,
    // so somebody who stays does not restart the clock in every Watch.
    for (const auto& c : gm->CustomersSpawned)
        if (c && std::find(arrivals_.begin(), arrivals_.end(), c) == arrivals_.end()) {
            arrivals_.push_back(c);
            arrived = true;
        }
    arrivals_.erase(std::remove_if(arrivals_.begin(), arrivals_.end(), [](const auto& r) { return !r; }),
                    arrivals_.end());
    // The closing hour itself lies outside: with opening at 8 and closing at 22, 21.9 is within
    // opening hours and 22.0 is not.
    const float hour = clock->TimeOfDay();
    const bool openingHours = !gm->GymTimeEnded && hour >= static_cast<float>(gm->ShopOpenTime) &&
                              hour < static_cast<float>(gm->ShopCloseTime);
    // In opening hours the doors open, and while they are open customers come, as long as there is room.
    int present = 0;
    for (const auto& c : gm->CustomersSpawned) present += c ? 1 : 0;
    const bool room = gm->isShopOpen && present < kMaxCustomers && !gm->stopCustomers;
    // State 0 expects nothing (closed, tutorial, or doors open but no room), 1 expects the doors
    // to open, and 2 expects a customer.
    const int state = !openingHours || gm->IsTutorial ? 0 : !gm->isShopOpen ? 1 : room ? 2 : 0;
    // An arrival or a change of state starts a new wait and clears the reported flag. One long
    // drought thus gives one report, and a full hall that gets room again has the whole limit
    // before the next customer is due.
    if (arrived || state != doorsTimer_.state) doorsTimer_ = Timer{state, nullptr, now, false};
    if (state == 0 || doorsTimer_.reported || now - doorsTimer_.since <= HoursToSeconds(kStateLimitHours))
        return;
    doorsTimer_.reported = true;
    Break(state == 1 ? fmt::format("the doors stayed shut over {} in-game hours of opening time (day {})",
                                   kStateLimitHours, Today())
                     : fmt::format("no customer came for {} in-game hours with the doors open (day {})",
                                   kStateLimitHours, Today()));
}

void PromiseLedger::CheckHygiene(int day) {
    GarbageHandler* mess = GarbageHandler::Instance;
    if (!mess || !UIManager::instance || !UIManager::instance->GarbageFill) return;
    // The meter shows the mess lying in the hall: a twentieth a piece, full at twenty. A smell that goes
    // with a customer never raised it.
    int pieces = 0;
    for (const auto* list : {&mess->garbages, &mess->dirts, &mess->smells})
        for (const auto& piece : *list) {
            if (!piece || piece->destroying()) continue;
            const bh::Transform* up = piece->transform().parent();
            if (up && up->gameObject().GetComponent<Customer>()) continue;
            ++pieces;
        }
    // Capped like the meter: at a twentieth a piece, 7 pieces give 0.35, while 23 would give 1.15
    // and are held at 1.
    const float want = std::min(1.f, GarbageHandler::kItemWorth * static_cast<float>(pieces));
    // Half a piece of tolerance, 0.025, absorbs rounding, yet a meter one whole piece off, 0.05,
    // is still caught as long as it is below full.
    if (std::abs(mess->Meter() - want) <= 0.5f * GarbageHandler::kItemWorth) {
        Keep();
        return;
    }
    Break(fmt::format(
        "the hygiene meter shows {:.2f} at the closing of day {}, the {} pieces of mess in the hall {:.2f}",
        mess->Meter(), day, pieces, want));
}

// Adds the broken line only and tests no promise. Those due that day remain open and are judged at
// the next closing that SettleDay handles.
void PromiseLedger::DayDidNotClose(int day) { Break(fmt::format("day {} did not close", day)); }

}  // namespace brass::content
