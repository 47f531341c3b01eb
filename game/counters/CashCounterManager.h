#pragma once
// The membership counter: owns the membership queue, the counter view and the three membership buttons. The
// player serves the queue by hand; a correct membership pays its price and experience, a wrong one angers the
// customer, who stays at the front until served.
#include <array>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass {

class Customer;

class CashCounterManager : public bh::Component {
public:
    static constexpr float kQueueSpacing = 1.f;     // [m] between queue slots, along negative X
    static constexpr float kCloseUpSeconds = 0.5f;  // [game seconds] the queue takes to move up
    static constexpr float kPollSeconds = 1.f;      // [game seconds] between looks at an empty queue
    static constexpr float kClearDelay = 1.f;  // [game seconds] from a correct choice to the front leaving
    // The stored levels (shown one higher) from which the dearer memberships are sold and wished for.
    static constexpr int kUltimateLevel = 2;
    static constexpr int kPremiumLevel = 4;

    bh::GameObject* WaitingScreen = nullptr;  // shown while the queue is empty
    bh::Text* NextCustomerTimer = nullptr;    // status line, by translation term
    bh::Button* SkipWaitBtn = nullptr;
    bh::Button* SkipTimeBtn = nullptr;
    bh::GameObject* TouchProtection = nullptr;  // active: the membership buttons cannot be tapped
    bh::GameObject* PopUpMessage = nullptr;     // the front customer's speech bubble
    bh::Text* popUpText = nullptr;
    bh::GameObject* CounterCamera = nullptr;
    bh::GameObject* ZoomedCamera = nullptr;
    std::vector<bh::Ref<Customer>> CustomerQueue;           // front at index 0
    std::array<bh::Button*, 3> membershipButton{};          // by SubscriptionType
    std::array<bh::GameObject*, 2> membershipButtonlock{};  // over Ultimate, over Premium
    int sub = 0;                                            // the membership the front customer wants

    static inline CashCounterManager* Instance = nullptr;

    /// The price of a membership in cash.
    static float Price(SubscriptionType s);

    void StartRegister();
    void CloseRegister();
    void SelectSubsciption(int i);
    void updateMemberShip();
    /// Queue slot k: the queue point moved k units along negative world X.
    bh::Vec3 SlotPosition(std::size_t k) const;
    /// Customers now in the queue (the ones still alive).
    std::size_t QueueSize();
    /// The wish of the front customer is on show and can be answered.
    bool WishShown() const;
    /// The counter view is open.
    bool IsOpen() const { return open_; }
    /// Empties the queue (the venue's closing) and forgets the wish that was on show.
    void ClearQueue();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bh::Routine checkCustomer();
    void NewCustomer();
    void ClearCustomer();
    void PruneQueue();
    void DropWish();
    void StartPolling();

    bh::Ref<Customer> wishFor_;  // whom the wish on show belongs to
    bool wishUp_ = false;        // a wish is on show and not answered yet
    bh::Ref<Customer> served_;   // served, and at the front until its ClearCustomer
    bool open_ = false;
};

}  // namespace brass
