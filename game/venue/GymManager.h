#pragma once
// The venue manager: holds the venue's cash, knows the stations, brings customers during opening hours and
// turns the day clock's opening and closing events into the start and end of a business day.
#include <memory>
#include <string_view>
#include <vector>

#include "game/venue/CashFlow.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Light.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace brass {

class Customer;
class GymMachine;

class GymManager : public bh::Component {
public:
    static constexpr const char* kCashKey = "GymCash";
    static constexpr const char* kCustomerMultiplierKey = "CustomerMultiplier";
    static constexpr const char* kMartTutorialKey = "MartTutorial";
    /// Where the business day stands, kept so a restart knows whether the day's closing has happened.
    static constexpr const char* kDayStateKey = "DayState";
    static constexpr int kDayOpen = 0;    // from the opening event to the closing event
    static constexpr int kDayClosed = 1;  // closed; the day-end screen has not been closed yet
    static constexpr int kDayOver = 2;    // the day-end screen is closed; waiting for the next opening

    // Configured with the content.
    std::vector<GymMachine*> Machines;          // every station, bought or not, in the order customers search
    std::vector<bh::Prefab> CustomersPrefabs;   // the customer variants that can arrive
    bh::Transform* CustomerSpawn = nullptr;     // where customers appear (position and rotation)
    bh::Transform* CashCounterQueue = nullptr;  // the membership counter's queue head
    bh::Transform* moveOutTransform = nullptr;  // the exit
    bh::Transform* TrashPos = nullptr;          // where thrown garbage goes
    int ShopOpenTime = 9;                       // [hours]
    int ShopCloseTime = 18;                     // [hours]
    int waitingTimeOfCustomers = 30;            // [seconds] in the waiting area before trying again
    bool stopCustomers = false;                 // no customer is generated while set
    bh::GameObject* GymWall = nullptr;
    bh::GameObject* PoolWall = nullptr;
    bh::GameObject* ProteinShopThings = nullptr;
    bh::GameObject* ProteinShopCanvas = nullptr;
    bh::GameObject* GymExpansionTimeline = nullptr;   // carries the expansion's timeline; shown to play it
    bh::GameObject* PoolExpansionTimeline = nullptr;  // the same for the pool
    bh::GameObject* ExpansionGarbage = nullptr;       // holds the mess the expansion hall is opened with
    std::vector<bh::Ref<bh::GameObject>> expansionDirts;  // that mess, by kind; a cleaned piece reads null
    std::vector<bh::Ref<bh::GameObject>> expansionSmells;
    std::vector<bh::Ref<bh::GameObject>> expansionTrash;
    bh::GameObject* PlayerObject = nullptr;
    bh::Light* MainLight = nullptr;
    bh::GameObject* DoorLeft = nullptr;
    bh::GameObject* DoorRight = nullptr;
    bh::GameObject* OpenSign = nullptr;
    bh::GameObject* CloseSign = nullptr;
    bh::GameObject* ChristmasTrees = nullptr;
    bh::GameObject* NormalTrees = nullptr;
    std::vector<bh::GameObject*> ChristmasDecor;
    std::vector<std::shared_ptr<bh::AudioClip>> GymMusics;
    std::vector<std::shared_ptr<bh::AudioClip>> ChristmasMusics;
    bh::GameObject* clouds = nullptr;  // shown at start-up for the night hours

    // Run-time.
    std::vector<GymMachine*> PurchasedMachines;       // the bought stations
    std::vector<bh::Ref<Customer>> CustomersSpawned;  // customers now in the venue, in arrival order
    bool IsTutorial = false;
    bool isShopOpen = false;         // the doors are open
    bool isGymReallyOpen = false;    // the first customer of the day has arrived
    bool GymTimeEnded = false;       // from the closing event to the next opening
    bool StartedcalledOnce = false;  // GymStarted has run since the last day end

    static inline GymManager* instance = nullptr;

    float Cash() const;
    /// How a change of cash counts: as the day's business, or as neither earning nor spending (the
    /// tutorial's starting grant and the venue it buys with it).
    enum class Booking { Business, OutsideBusiness };
    /// Every income and spending goes through here: stores the amount and reports the signed change, named
    /// by its kind and by what it paid for or came from (CashFlow.h), to the cash flow's listeners.
    void Cash(float value, CashFlow kind, std::string_view what, Booking booking = Booking::Business);
    /// A change that names nothing (setting up a test, say); the ledger of purchases counts a spending made
    /// this way as one that bought nothing.
    void Cash(float value) { Cash(value, CashFlow::Unnamed, {}); }
    float CustomerMultiplier() const;
    void CustomerMultiplier(float value);

    void ShopStatus(bool open);
    void DayStarted();
    /// The closing of the day; it happens once per day, also across a restart at closing time.
    void DayEnded();
    /// The day-end screen has been closed: the day that closed is over.
    void DaySummaryClosed();
    /// The stored day state (kDayOpen, kDayClosed or kDayOver).
    int DayState() const;
    void GymStarted();
    void GenerateCustomerNow();
    void SkipCustomerWait();
    void CustomersStatus(bool enable);
    void ClearCustomers();
    /// Hides the HUD for `wait` game seconds, a cinematic; a routine the caller runs on its own component.
    /// Whatever would bring the HUD back meanwhile (the tablet's closing slide) leaves it to the end.
    bh::Routine Level3Anim(float wait);
    /// A cinematic of Level3Anim is under way.
    bool InCinematic() const { return cinematics_ > 0; }
    void ChristmasEvent(bool status);
    void PlayerReset();

    /// [game seconds] between two arrivals: CustomerDelay shortened by a tenth per billboard.
    float ArrivalDelay() const;
    /// Customers present now (the ones still alive).
    int CustomerCount();
    /// Forgets a customer that is leaving.
    void RemoveCustomer(const Customer& customer);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bh::Routine ArrivalLoop();
    void StartArrivalPass();
    bh::Routine AfterDayEnd(float clearDelay);
    void SpawnCustomer(std::size_t templateIndex);
    void StartHiredWorkers();
    /// Puts the venue in its after-closing state: the clock, the end-day or skip-night button, the day-end
    /// screen. `resumed`: a restart found the day closed, so nothing is announced again.
    void ShowClosedDay(bool resumed);
    void TurnDoors(float angle);

    int cinematics_ = 0;               // cinematics under way
    bool playerCanvasBefore_ = false;  // the player's HUD was shown when the first of them began
};

}  // namespace brass
