#pragma once
// The scripted player's ledger of promises: proof that what the player paid for arrived and works, and that
// every flow the player starts can end. It follows the cash flow (game/venue/CashFlow.h): every spending
// must name what it bought, and each purchase becomes a promise with its own test of the outcome (a station
// placed and used by customers, a licence's effect in the hall, a pack become a package and then units on a
// rack, a hire at work, a billboard's shorter wait, a bill marked paid once). Beside them stand the flows:
// the tutorial finishes, every panel that opens closes, no customer or worker stays longer than two in-game
// hours in one state, and the day closes.
//
// The ledger only looks: it reads the game's objects and store and never writes, taps or draws a random
// number, so a run with it gives the same checksum as one without. It is watched once a frame and settled at
// every day's end; a promise settles kept or broken, or stays open until it is due.
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/customers/Customer.h"
#include "game/venue/CashFlow.h"
#include "platform/scene/GameObject.h"

namespace brass::content {

class PromiseLedger {
public:
    /// [in-game hours] the longest a figure may stay in one state of its state table, and a panel open.
    static constexpr float kStateLimitHours = 2.f;
    /// [in-game hours] beyond the limit for the settling of a play: a play is two halves of an hour each at
    /// the default clock, and its seat and blends take a moment on top.
    static constexpr float kStateGraceHours = 0.25f;
    /// [days] after the day of a purchase by which its slower outcomes must show (a station used, a hire's
    /// first task, a licence's products sold, a pack's units on a rack).
    static constexpr int kUseDays = 10;
    /// [day] by whose closing the scripted player owns every licence and has sold every product they allow.
    static constexpr int kEverythingByDay = 30;

    PromiseLedger();
    ~PromiseLedger();
    PromiseLedger(const PromiseLedger&) = delete;
    PromiseLedger& operator=(const PromiseLedger&) = delete;

    /// Once a frame, after the session has stepped.
    void Watch();
    /// At the closing of `day`, once its totals are read: settles what is due. A run that began on day 1
    /// owns every licence by the closing of kEverythingByDay and has sold every product they allow.
    void SettleDay(int day);
    /// The day did not close: a broken flow.
    void DayDidNotClose(int day);

    /// Lines `broken: <what>` not handed out yet, in the order the promises broke.
    std::vector<std::string> TakeBroken();
    int Kept() const { return kept_; }
    int Broken() const { return broken_; }
    int Open() const;
    /// `promises kept N  broken M  open K`.
    std::string Summary() const;
    /// The runner's exit status for the promises: 3 once any broke, else 0.
    int ExitStatus() const { return broken_ > 0 ? 3 : 0; }

private:
    enum class Verdict { Open, Kept, Broken };
    struct Promise {
        std::string what;      // what was promised, as a broken line names it
        int dueDay = 0;        // settled by this day's closing at the latest
        bool watched = false;  // also tested every frame (kept as soon as it holds)
        // The test: Kept, Broken (with `why`), or Open while it may still come.
        std::function<Verdict(std::string& why)> test;
    };
    struct Timer {
        int state = -1;                // the state it is in, as the state table numbers it
        const void* target = nullptr;  // what that state is about (a worker's task): a new one is a new stay
        double since = 0.0;            // [game seconds] it entered that state
        bool reported = false;         // its overstay was reported already
        double seen = 0.0;             // [game seconds] it was last looked at (a job's clock)
    };

    void OnCash(const CashChange& change);
    void Promise_(std::string what, int dueDay, bool watched, std::function<Verdict(std::string&)> test);
    void Keep();
    void Break(const std::string& what);
    void Test(std::vector<Promise>& list, bool dayEnd, int day);
    void PromiseStation(const std::string& key, int day);
    /// `bought` in this run; else owned from before the ledger began.
    void PromiseLicence(LicensesPrefs licence, int day, bool bought);
    void PromisePack(StoreItem item, int day);
    void PromiseHire(WorkerType kind, int day);
    void PromiseBillboard(int board, int day);
    void PromiseBill(int billDay, int day);
    void PromiseRangeSold(LicensesPrefs licence, const std::vector<StoreItem>& range, int day);
    void WatchFigures();
    void WatchStaffWork();
    void WatchArrivals();
    void CheckHygiene(int day);
    void WatchPanels();
    void WatchTutorial();
    void WatchStock();
    /// Times `timer` in `state`; true once it has overstayed (reported once per stay).
    bool Overstayed(Timer& timer, int state, const void* target, float limitHours);
    int Today() const;
    double HoursToSeconds(float hours) const;

    int listener_ = 0;
    std::vector<Promise> promises_;
    std::vector<std::string> brokenLines_;
    int kept_ = 0;
    int broken_ = 0;
    // Debits seen since the last frame, tested once the purchase has run to its end.
    std::vector<CashChange> fresh_;
    // What the ledger has seen, for the promises to test.
    std::set<std::string> used_;               // stations a customer has claimed, by purchase key
    std::map<StoreItem, int> placed_;          // units put on racks, by product, since the ledger began
    std::map<StoreItem, int> sold_;            // units sold, by product
    std::map<StoreItem, int> ordered_;         // units ordered in packs, by product
    std::map<int, int> rackCounts_;            // each rack's units at the last frame, by rack id
    std::map<int, int> billDebits_;            // debits per bill day
    std::set<int> workersSeen_;                // worker kinds seen at work, by WorkerType
    std::map<int, int> tasksSeen_;             // 1 once a worker of that kind was seen with a task done
    std::map<const void*, Timer> jobs_;        // work waiting for a hired worker, timed over its working day
    std::vector<bh::Ref<Customer>> arrivals_;  // customers seen arrive
    Timer doorsTimer_;  // the doors in opening hours: 1 shut, 2 open with room and nobody coming
    std::map<int, float> delayBefore_;  // [game seconds] the arrival wait as a billboard was rented
    std::set<const void*> overstayed_;  // figures whose overstay was reported
    int startDay_ = 0;                  // the day the ledger first saw
    // Figures and panels: a timer each.
    std::map<const void*, Timer> figures_;
    std::map<const void*, Timer> panels_;
    std::map<const void*, std::string> panelNames_;
    int tutorialState_ = -1;  // -1 not seen yet; 0 not running; 1 running; 2 finished in this run
    int tutorialBegan_ = 0;   // the day it was seen running first
    bool tutorialReported_ = false;
    bool goalChecked_ = false;
};

}  // namespace brass::content
