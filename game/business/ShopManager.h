#pragma once
// The station store: a screen of the tablet with one entry per station of the venue (the pool aside, which
// comes with its own licence). An entry shows the station's name, picture and price, whether it is bought
// and whether a licence still bars it; tapping it opens the purchase panel for the station.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

class GymMachine;

/// One entry of the station store.
class ShopItem : public bh::Component {
public:
    GymMachine* machine = nullptr;        // the station this entry sells
    bh::Text* Name = nullptr;             // the station's name
    bh::Text* Price = nullptr;            // the station's price
    bh::Button* button = nullptr;         // tappable only while the station can be bought
    bh::Image* image = nullptr;           // the station's picture
    bh::GameObject* pricebtn = nullptr;   // the price label; hidden while a licence bars the station
    bh::GameObject* purchased = nullptr;  // the bought marker
    bh::GameObject* LevelLock = nullptr;  // the licence lock; its text names the licence needed
};

class ShopManager : public bh::Component {
public:
    static constexpr float kSetupDelay = 2.f;  // [game seconds] after start before the entries exist

    bh::Prefab ItemPrefab;                           // one entry; its root carries a ShopItem
    bh::Transform* Grid = nullptr;                   // the entries are created under it, in order
    std::vector<GymMachine*>* machines = nullptr;    // the venue manager's own station list, not a copy
    std::vector<bh::Ref<bh::GameObject>> shopItems;  // the entries, in creation order

    static inline ShopManager* instance = nullptr;

    /// Creates one entry per station but the pool, then applies the licence locks. Once, from start-up.
    void SetupStore();
    /// Applies the licence locks to every entry: a barred entry shows its lock and the licence's title, hides
    /// its price and cannot be tapped.
    void checkLicense();
    /// Applies the bought state to every entry: the marker shows iff the station is bought, and the entry is
    /// tappable iff it is not. The licence locks are applied again after it, so no lock is lifted here.
    void checkPurchaseStatus();
    /// The entry that sells `machine`, or null.
    ShopItem* ItemFor(const GymMachine& machine) const;
    /// Marks the entry of a station that has just been bought: no longer tappable, the marker shown.
    void MarkBought(const GymMachine& machine);

    void Awake() override;
    void Start() override;
    /// A start-up whose wait died with the tablet closed before it ended begins again as the tablet opens.
    void OnEnable() override;
    void OnDestroy() override;

private:
    bh::Routine StartUp();
    bool started_ = false;  // Start has run: the start-up's wait has begun once
};

}  // namespace brass
