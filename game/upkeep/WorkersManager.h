#pragma once
// Staff hiring: a screen of the tablet with one item per kind of staff (cleaner, mechanic, trainer), open
// once the workers licence is owned. A hire costs a one-off price (or comes with the reward offer) and lasts
// for good; a hired cleaner and mechanic come to work every day while the venue is open. The daily wage is
// shown to the player and charged by nothing. A hired trainer is shown as hired and does no work.
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass {

class CleanerHandler;
class MechanicHandler;
class WalkingWorker;

class WorkersManager : public bh::Component {
public:
    static constexpr const char* kHiredSuffix = "_Hired";
    static constexpr const char* kAdPlacement = "Workers";

    // By WorkerType; the item count is the length of Items and the other lists are at least as long.
    std::vector<bh::GameObject*> PriceBtns;      // the price label (its text shows the price); until hired
    std::vector<bh::Text*> perdayText;           // the daily wage line
    std::vector<bh::GameObject*> PurchasedBtns;  // the hired label, once hired
    std::vector<bh::GameObject*> Locks;          // the licence lock
    std::vector<bh::Button*> Items;              // the item's button
    std::vector<float> Prices;                   // [cash] the hiring price
    std::vector<float> perDay;                   // [cash] the daily wage shown
    CleanerHandler* Cleaner = nullptr;
    MechanicHandler* Mechanic = nullptr;

    static inline WorkersManager* instance = nullptr;

    /// The stored key of a kind's hire ("Cleaner_Hired", ...).
    static std::string HiredKey(WorkerType type);
    /// Whether the kind is hired: only a stored 1 means hired.
    static bool IsHired(WorkerType type);

    /// The tap action of item i: the purchase panel for that kind (any index but 1 and 2 is the cleaner).
    /// A kind already hired is not offered again.
    void Purchase(int i);
    void PayWithCash(WorkerType type);
    void PayWithAd(WorkerType type);
    /// Records the hire, closes the panel and refreshes the screen (a worker hired while the venue is open
    /// starts at once). A kind already hired is left as it is.
    void Purchased(WorkerType type);
    /// Refreshes the items from the licence and the hires, and puts hired workers to work while the venue
    /// is open for business.
    void checkStatus();
    /// The venue's opening: every hired worker comes in and starts, unless it is working already.
    void StartHiredWorkers();
    /// The end of the opening time: every worker present stops and walks out. Stopping twice is harmless.
    void StopWorkers();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    WalkingWorker* WorkerOf(WorkerType type) const;
    /// Switches the worker's object on and starts it unless it is working already.
    static void BringIn(WalkingWorker& worker);
};

}  // namespace brass
