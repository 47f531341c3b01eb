#pragma once
// Runs business days headless the way a player ends them: at closing it taps the end-day button once, then
// the day-end screen's close control, so a day it has played is over and the next morning has begun. Counts
// the customers who arrived during the day. Between counter customers it keeps the hall up: it sweeps dirt,
// sprays smells and repairs broken stations with the tools. A runner that works the counter also buys
// licences and stations from the tablet in the calm before the doors let anyone in; with the shop licence it
// orders product packs then too, and between customers it carries the packages to the racks and throws
// garbage away.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/PromiseLedger.h"
#include "content/GameSession.h"
#include "game/core/Enums.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"

namespace brass {
class LicenseItem;
class RackItem;
class ShopProductItem;
}  // namespace brass

namespace brass::content {

struct DayReport {
    int day = 0;             ///< the day number that closed
    int arrived = 0;         ///< customers who came in that day
    int served = 0;          ///< memberships sold that day
    int bought = 0;          ///< stations bought that day
    float earned = 0.f;      ///< cash that came in that day
    float spent = 0.f;       ///< cash that went out that day
    int xp = 0;              ///< experience towards the next level, at closing
    int level = 1;           ///< as the player counts it
    int wear = 0;            ///< health the bought stations have lost, all told
    int broken = 0;          ///< bought stations at 0 health or below
    float cash = 0.f;        ///< at closing
    float timeOfDay = 0.f;   ///< at closing
    int mess = 0;            ///< garbage, dirt and smells in the hall at closing
    float hygiene = 0.f;     ///< the hygiene meter at closing, 0 (clean) to 1
    int repairs = 0;         ///< stations the player repaired that day
    int sold = 0;            ///< products sold at the store counter that day
    int licences = 0;        ///< licences owned at closing
    int tasksCompleted = 0;  ///< daily tasks completed, after the closing's claims
    int tasksClaimed = 0;    ///< daily tasks claimed, after the closing's claims
    int cups = 0;            ///< achievement levels reached, all told
    int billsPaid = 0;       ///< bills paid that day
    int billsUnpaid = 0;     ///< bills still unpaid at closing
    int cleaned = 0;         ///< pieces of mess the hired cleaner took away that day
    int fixed = 0;           ///< stations the hired mechanic repaired that day
    int billboards = 0;      ///< billboards owned at closing
    int stock = 0;           ///< units on the racks at closing
    int thrown = 0;          ///< garbage the player threw away that day
    int tutorial = -1;       ///< the tutorial's step at closing (past its last once done; -1: never ran)
};

/// How the scripted player acts on the game. The runner decides; the hands carry it out.
class PlayerHands {
public:
    virtual ~PlayerHands() = default;
    /// Brings the player to `stand` (on the floor) looking at `target`; true once it is there, facing it.
    virtual bool GoTo(bh::Vec3 stand, bh::Vec3 target) = 0;
    /// Taps the button on `object` when it is shown; true when the tap was made.
    virtual bool Tap(bh::GameObject* object) = 0;
    /// Presses (`down`) or lets go of the hold button on `object`; true once that was done. Letting go
    /// always lands, also on a button hidden by now.
    virtual bool Hold(bh::GameObject* object, bool down) = 0;
    /// Still carrying out an earlier act: the runner waits.
    virtual bool Busy() const { return false; }
    /// Pushes the walk forward (`on`) or lets it go, as a person trying the stick or the walk key; true
    /// once that was done. By default the HUD's stick is pushed up or springs back.
    virtual bool Walk(bool on);
};

/// Hands that act at once: the player is set down where it should stand, and buttons are clicked directly.
class DirectHands : public PlayerHands {
public:
    bool GoTo(bh::Vec3 stand, bh::Vec3 target) override;
    bool Tap(bh::GameObject* object) override;
    bool Hold(bh::GameObject* object, bool down) override;
};

/// The line the runners print for a closed day.
std::string DayLine(const DayReport& report);

class DayRunner {
public:
    /// With `serveCounter` the runner also works the membership counter: it walks up to the desk, looks at
    /// it, taps the interact button and answers every customer's wish with the matching membership button.
    /// Before the day's first customer it opens the tablet, buys licences in the order of its plan and then
    /// on the station store what the cash pays for, each with a reserve left over (content/data/runner.json),
    /// and closes the tablet again.
    /// Without `hands` it acts directly.
    explicit DayRunner(GameSession& session, bool serveCounter = false, PlayerHands* hands = nullptr)
        : session_(session), serveCounter_(serveCounter), hands_(hands ? hands : &direct_) {}

    /// Steps through the current day's closing until that day is over (the end-day button tapped, the
    /// day-end screen closed), so what is saved then is the next morning; false when that does not happen
    /// within `maxFrames`. `report` is the day as it stood at its closing.
    bool RunToClosing(long maxFrames, DayReport& report);
    /// One frame of the player's decisions, after the session has stepped; true once the day that closed is
    /// over, with `report` filled as at its closing. False as well when the venue is not running.
    bool Act(DayReport& report);
    /// One frame on the way into the hall: true while the splash screen or the main menu is up (on the menu
    /// it taps play once).
    bool PassFrontEnd();
    /// Steps the session through the splash screen and the main menu until the hall is running; false when
    /// that takes more than `maxFrames`.
    bool EnterTheHall(long maxFrames);
    /// A counter nobody has queued at for a while is left, and the player looks out over the hall until the
    /// next customer queues (off by default; the desktop's scripted player does it so its view shows the
    /// hall at play).
    void StrollWhenIdle(bool on) { stroll_ = on; }
    /// Cleaning and repairing between customers (on by default; off, the player stays at the counter).
    void KeepHallUp(bool on) { upkeep_ = on; }

private:
    void CountArrivals();
    void EndTheDay();
    /// With the day ending by itself, the night after a reported day ends through the skip-night offer, once
    /// it is late enough for the skip to count a new day.
    void SkipTheNight();
    void WorkTheCounter();
    void StandAtTheCounter();
    void LookOverTheHall();
    /// A tool in hand (the view put it there on the way) leaves a counter's desk offering nothing: a glance
    /// up at nothing puts it away. True while one is in hand.
    bool PutTheToolAway();
    /// Closes the level-up screen and the rating request as a player would.
    void CloseScreens();
    /// Points the view at the doors and opens them; true once they are open.
    bool OpenTheDoors();
    /// What the view ray rests on now.
    bh::GameObject* Looking() const;
    /// Cleans or repairs while nobody queues at the counter; true while it does (the counter waits). A
    /// chore that has begun is finished first.
    bool KeepTheHallUp();
    /// The next chore: a broken station first, then a smell, then dirt, the nearest of each; false for none.
    bool PickChore();
    /// One frame of the chore under way: walk up, let the view take the tool, hold its button until done.
    void DoChore();
    /// Ends the chore, letting go of its button; `giveUp` skips its target for the rest of the day.
    void EndChore(bool giveUp);
    /// Gives the chore's target up for the day and puts the tool in hand away before the chore ends.
    void GiveUp();
    /// Where to stand to work on a thing `half` (x, z) either side of `centre`, `gap` beyond its edge, on the
    /// floor the player can walk; false when there is no such place.
    bool StandBy(bh::Vec3 centre, bh::Vec2 half, float gap, bh::Vec3& stand) const;
    /// The day's mess, hygiene and repairs into the report.
    void ReportUpkeep(DayReport& report);
    /// At closing, before the day is ended: opens the tasks panel, claims every completed task on it and
    /// closes it again, then puts the tasks and the achievement levels into the report; true while at it.
    bool ClaimDailyTasks();
    /// Shops for stations on the tablet at a calm moment; true while at it, so nothing else is begun.
    bool BuyStations();
    /// Before the doors let the day's first customer in, with no screen up over play.
    bool CalmMoment() const;
    /// The way to the tablet on a trip that shops there. While the tablet is closed: with something still
    /// `wanted`, leaves the counter's view and taps the tablet button; with nothing, ends the trip (`onTrip`
    /// false). While it slides, waits, as a person's taps would. Gives what the trip's step returns this
    /// frame, or nothing once the tablet is open and at rest.
    std::optional<bool> ToTheTablet(bool wanted, bool& onTrip);
    /// The first station for sale on the store that the cash pays for with the reserve left over; or null.
    GymMachine* StationToBuy();
    /// Stations bought since the last call (the first call counts from the runner's first frame).
    int StationsBoughtSinceLastReport();
    /// Serves the store counter when it is its turn: true while at it, so the membership counter waits. The
    /// two counters take turns, one customer each, while both have someone waiting.
    bool WorkTheStore();
    /// Customers wait at the store counter, which the licence has opened.
    bool StoreWaiting() const;
    /// Hands the turn back to the membership counter.
    void EndStoreTurn();
    /// Products sold since the last call (the first call counts from the runner's first frame).
    int ProductsSoldSinceLastReport();
    /// Shops for licences on the tablet at a calm moment, before the stations; true while at it. Watches
    /// the cinematic of a licence that opens part of the hall before it goes on.
    bool BuyLicences();
    /// The next licence of the plan (content/data/runner.json) that is for sale and that the cash pays for
    /// with the plan's reserve left over; null when there is none, or while saving up for one the plan
    /// waits for.
    LicenseItem* LicenceToBuy();
    /// At the start of the day, on the tablet (a new bill's notice closed first): pays every bill the cash
    /// pays for, then hires the cleaner and then the mechanic once the workers licence is owned and the cash
    /// pays for them. True while at it.
    bool PayBillsAndHire();
    /// The next thing to pay for on that trip: a bill's pay button or a staff card, with the tablet screen
    /// it is on and the name the purchase panel shows for it; false when nothing is left.
    bool NextPayment(bh::GameObject*& tap, int& screen, std::string& panelName) const;
    /// The bills paid, the bills unpaid and the workers' work of the day into the report.
    void ReportStaff(DayReport& report);
    /// Rents billboards on the tablet's marketing screen at a calm moment, after the stations, while the
    /// cash pays for one with the reserve left over (content/data/runner.json). True while at it.
    bool BuyBillboards();
    /// The first billboard not bought yet that the cash pays for with the reserve left over; -1 for none.
    int BillboardToBuy();
    // The product chain (DayRunnerStock.cpp).
    /// Orders packs on the tablet's product screen at a calm moment; true while at it.
    bool OrderProducts();
    /// The pack to order next: an orderable product whose racks have room for a whole pack beyond what its
    /// packages hold, the least stocked first, paid with the reserve left over; null for none.
    ShopProductItem* PackToOrder() const;
    /// Carries packages to the racks and throws garbage away while nobody queues; true while at it. A job
    /// that has begun is finished first.
    bool Stock();
    bool PickStockJob();
    void DoStockJob();
    void EndStockJob(bool giveUp);
    /// The rack that takes the carried product now, one holding it first; null for none. While a product
    /// the licences allow has never been sold, the racks show one unit of each product, those never sold
    /// first, so each rack empties at its first sale and the next product takes its place.
    RackItem* RackFor(StoreItem item) const;
    /// The products the licences allow (their packs orderable) that the player has not sold yet.
    std::vector<StoreItem> NeverSold() const;
    /// The stock and the garbage thrown into the report.
    void ReportStock(DayReport& report);
    // The tutorial (DayRunnerTutorial.cpp).
    /// Plays the tutorial's current step while it runs, then the licence tutorial; true while at it, so
    /// nothing else is begun.
    bool PlayTutorial();
    bool PlayLicenceTutorial();
    /// Walks up to `thing`, `gap` beyond it, and taps `button` once the view ray rests on it; false when
    /// there is no such thing or no place to stand.
    bool ApproachAndTap(bh::GameObject* thing, bh::GameObject* button, float gap);

public:
    /// The ledger of promises, watched every frame of Act and settled at every closing.
    PromiseLedger& Promises() { return ledger_; }
    /// The tutorial ran during this run (its first step was played here).
    bool TutorialRan() const { return tutorialRan_ == 1; }
    /// The tutorial's step now (-1 without a tutorial).
    int TutorialStep() const;

private:
    GameSession& session_;
    DirectHands direct_;
    PromiseLedger ledger_;
    std::vector<bh::Ref<Customer>> seen_;
    int arrived_ = 0;
    bool closed_ = false;  // the closing of the current day has been seen
    bool endTapped_ = false;
    bool screenSeen_ = false;  // the day-end screen of that closing has been open
    bool reported_ = false;    // the day has been reported over
    DayReport closing_;        // the day as it stood at its closing
    bool serveCounter_ = false;
    PlayerHands* hands_;
    bool atCounter_ = false;  // the runner has taken its place behind the desk
    bool atDoor_ = false;     // the runner stands at the doors to open them
    bool stroll_ = false;
    bool strolling_ = false;  // away from the counter, looking over the hall
    long idleFrames_ = 0;     // frames the open counter has had nobody queueing
    // The chore under way.
    enum class Chore { None, Sweep, Spray, Repair };
    enum class Step { Walk, Settle, Work, PutAway };
    Chore chore_ = Chore::None;
    Step step_ = Step::Walk;
    bh::Ref<bh::GameObject> choreTarget_;  // what the view ray must rest on: the stain, the cloud, the model
    bh::Ref<GymMachine> choreStation_;     // the station to repair
    bh::Vec3 choreStand_{0.f};
    bh::Vec3 choreAim_{0.f};
    long choreFrames_ = 0;                          // frames in the current step
    bool holding_ = false;                          // the chore's button is held down
    std::vector<bh::Ref<bh::GameObject>> skipped_;  // targets that could not be worked today
    int repairs_ = 0;                               // stations repaired since the last closing
    bool upkeep_ = true;
    // Shopping on the tablet.
    bool shopping_ = false;
    long shopFrames_ = 0;        // frames the trip has taken
    int shoppedOnDay_ = 0;       // a trip a day at most
    float reserve_ = -1.f;       // [cash] kept after a purchase; read on first use
    int storeScreen_ = -1;       // the tablet screen of the station store
    long stationsCounted_ = -1;  // bought stations as of the last report
    // The store counter.
    bool storeTurn_ = false;  // the store counter's turn
    bool atStore_ = false;    // the runner has taken its place behind the store's desk
    int storeServed_ = 0;     // store customers answered this turn
    int membersMark_ = -1;    // memberships sold that day when the store's turn ended
    long storeFrames_ = 0;    // frames spent getting to the store's desk
    int soldCounted_ = -1;    // products sold as of the last report
    // Shopping for licences.
    struct LicencePlan {
        LicensesPrefs licence = LicensesPrefs::none;
        float keep = 0.f;   // [cash] left after buying it
        bool wait = false;  // saved up for: nothing later in the plan is bought before it
    };
    std::vector<LicencePlan> licencePlan_;  // in buying order; read on first use
    bool planRead_ = false;
    bool licensing_ = false;
    long licenceFrames_ = 0;  // frames the trip has taken
    int licensedOnDay_ = 0;   // a trip a day at most
    int licenceScreen_ = -1;  // the tablet screen of the licence list
    // Claiming the day's tasks at closing.
    bool claimsDone_ = false;  // the closing's claims are over (or given up)
    long claimFrames_ = 0;     // frames they have taken
    /// The hired workers do this kind of chore: the player leaves it to them (repairs to the mechanic,
    /// sweeping and spraying to the cleaner).
    bool LeftToStaff(Chore chore) const;
    // Paying bills and hiring on the tablet.
    bool paying_ = false;
    long payFrames_ = 0;    // frames the trip has taken
    int paidOnDay_ = 0;     // a trip a day at most
    int billsScreen_ = -1;  // the tablet screens of the bills and of staff hiring
    int staffScreen_ = -1;
    int billsPaidCounted_ = -1;  // bills paid as of the last report
    // Renting billboards.
    bool marketing_ = false;
    long marketingFrames_ = 0;       // frames the trip has taken
    int marketedOnDay_ = 0;          // a trip a day at most
    int marketingScreen_ = -1;       // the tablet screen of the billboards
    float billboardReserve_ = -1.f;  // [cash] kept after renting one; read on first use
    // Ordering and stocking.
    bool ordering_ = false;
    long orderFrames_ = 0;                   // frames the ordering trip has taken
    int orderedOnDay_ = 0;                   // a trip a day at most
    int packsThisTrip_ = 0;                  // packs ordered on the trip under way
    int productsScreen_ = -1;                // the tablet screen of the products
    std::map<StoreItem, int> packsOrdered_;  // packs ordered in this run, by product
    std::vector<StoreItem> soldOnce_;        // products the player has sold at the store counter
    enum class StockJob { None, Carry, Litter };
    enum class StockStep { ToPackage, PickUp, ToRack, Place, ToLitter, PickLitter, ToBin };
    StockJob stockJob_ = StockJob::None;
    StockStep stockStep_ = StockStep::ToPackage;
    bh::Ref<bh::GameObject> stockTarget_;  // the package or the garbage
    RackItem* stockRack_ = nullptr;
    bh::Vec3 stockStand_{0.f};
    long stockFrames_ = 0;  // frames in the current step
    long sinceTap_ = 0;     // frames since the last tap on the rack
    long dropFrames_ = 0;   // frames spent putting a package down once enough of it is shown
    std::vector<bh::Ref<bh::GameObject>> stockSkipped_;  // what could not be carried or picked up today
    int thrownCounted_ = -1;                             // garbage thrown as of the last report
    long stockLookIn_ = 0;                               // frames until the next look round for a job
    // The tutorial.
    int tutorialRan_ = -1;                // 1 once a step of it was played
    int lastTutorialStep_ = -100;         // the step the frames below count for
    long tutorialFrames_ = 0;             // frames at that step
    bh::Ref<bh::GameObject> approached_;  // what the player has walked up to for the step
    bool tabletClosedAfter_ = false;      // the tablet left open by the tutorial's end is closed
    bool licenceBuyTried_ = false;        // the licence lesson's purchase was tapped
    bool licenceLessonDone_ = false;
};

}  // namespace brass::content
