#pragma once
// The store counter: owns the store queue, the counter view and its product buttons. Customers sent on from
// the membership counter may queue here for one product; the player taps the product the front customer
// wants. A sale pays the product's market price and experience and takes one unit off the racks; a product
// out of stock takes the player to the tablet's product ordering instead; the front customer can also be
// sent on unserved.
//
// Closed (first-person play, TouchProtection up, no polling) or open (counter camera): polling -> wish shown
// -> wrong taps leave it -> a sale or a discard sends the front on at once and polling starts again. The
// component lives on an object that is always active, so customers find its queue before the licence; the
// counter the licence reveals is the venue's ProteinShopThings.
#include <cstddef>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

class Customer;
class RackItem;
class productOption;

class GymShopManager : public bh::Component {
public:
    static constexpr float kQueueSpacing = 1.f;      // [m] between queue slots, along negative X
    static constexpr float kCloseUpSeconds = 0.5f;   // [game seconds] the queue takes to move up
    static constexpr float kPollSeconds = 1.f;       // [game seconds] between looks at an empty queue
    static constexpr float kSentAwayRemoval = 10.f;  // [game seconds] a customer sent away after hours lasts

    bh::GameObject* WaitingScreen = nullptr;    // shown while the queue is empty
    bh::GameObject* TouchProtection = nullptr;  // active while the counter view is closed
    bh::GameObject* PopUpMessage = nullptr;     // the front customer's speech bubble
    bh::Text* popUpText = nullptr;              // the wanted product's catalogue name
    bh::Image* popupIcon = nullptr;             // the wanted product's catalogue icon
    bh::GameObject* CounterCamera = nullptr;
    std::vector<bh::Ref<Customer>> CustomerQueue;  // front at index 0
    bh::Transform* CustomerQueuePos = nullptr;     // slot 0 of the queue
    bh::GameObject* Rack2 = nullptr;               // shown with ProductsLvl2License
    bh::GameObject* Rack3 = nullptr;               // shown with ProductsLvl3License
    std::vector<productOption*> ProductsOption;    // the product buttons of the counter screen
    std::vector<RackItem*> Racks;                  // every rack whose stock the store sells, in a fixed order
    StoreItem product = StoreItem::none;           // the product the front customer wants
    int ProductOrderingScreen = 6;                 // the tablet screen a product out of stock opens

    static inline GymShopManager* Instance = nullptr;

    void StartRegister();
    void CloseRegister();
    /// Sends the front customer on to a station without a sale; nothing with an empty queue.
    void DiscardCustomer();
    void SelectProduct(StoreItem i);
    void OpenProductsStore();
    void updateProduct();
    /// Empties the queue (the venue's closing) and forgets the wish that was on show.
    void ClearQueue();

    /// Queue slot k: the queue point moved k units along negative world X.
    bh::Vec3 SlotPosition(std::size_t k) const;
    /// Customers now in the queue (the ones still alive).
    std::size_t QueueSize();
    /// A wish is on show for the customer at the front, and can be answered.
    bool WishShown() const;
    /// The counter view is open.
    bool IsOpen() const { return open_; }
    /// Units of `item` on the racks.
    int Stock(StoreItem item) const;
    /// Products sold since the venue was loaded.
    int ProductsSold() const { return sold_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bh::Routine checkCustomer();
    void NewCustomer();
    void ClearCustomer();
    void CloseUpQueue();
    void PruneQueue();
    void DropWish();
    void StartPolling();

    bh::Ref<Customer> wishFor_;  // whom the wish on show belongs to
    bool open_ = false;
    int sold_ = 0;
};

}  // namespace brass
