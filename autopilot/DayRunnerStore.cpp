// The scripted player at the store counter: once the licence has opened it and customers wait there, the
// player walks behind its desk, looks at it, taps the interact button, reads the wish off the bubble and taps
// that product. A wish the racks cannot meet is sent on with the discard button: the ordering screen would
// close the counter and leave the customer at the front until a delivery, holding up everyone behind. The two
// counters take turns, one customer each, while both have someone waiting. The rest of the runner is in
// DayRunner.cpp.
#include <algorithm>
#include <cmath>
#include <string>

#include "autopilot/DayRunner.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/productOption.h"
#include "game/player/CameraRaycast.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Engine.h"

namespace brass::content {
namespace {

constexpr float kBehindDesk = 1.2f;        // [m] from the desk's centre to where the player serves
constexpr float kReachDeskSeconds = 20.f;  // [game seconds] a walk to the desk that takes longer starts again

/// The store's desk: what the view ray must rest on to offer the counter.
bh::GameObject* StoreDesk() {
    GymManager* gm = GymManager::instance;
    if (!gm || !gm->ProteinShopThings || !gm->ProteinShopThings->activeInHierarchy()) return nullptr;
    bh::Transform& things = gm->ProteinShopThings->transform();
    for (std::size_t i = 0; i < things.childCount(); ++i)
        if (things.GetChild(i)->gameObject().CompareTag("ShopCounter"))
            return &things.GetChild(i)->gameObject();
    return nullptr;
}

/// The word the bubble shows for a product, before its translation.
std::string ShownName(StoreItem item) {
    const ItemsData* data = ItemsManager::instance ? ItemsManager::instance->GetItemData(item) : nullptr;
    return data ? data->Name : std::string(Name(item));
}

}  // namespace

bool DayRunner::StoreWaiting() const {
    GymShopManager* store = GymShopManager::Instance;
    return store && StoreDesk() && store->QueueSize() > 0;
}

void DayRunner::EndStoreTurn() {
    storeTurn_ = atStore_ = false;
    storeServed_ = 0;
    membersMark_ = UIManager::instance->CustomersPerDay();
}

int DayRunner::ProductsSoldSinceLastReport() {
    const int now = GymShopManager::Instance ? GymShopManager::Instance->ProductsSold() : 0;
    const int before = soldCounted_ < 0 ? now : soldCounted_;
    soldCounted_ = now;
    return now - before;
}

bool DayRunner::WorkTheStore() {
    GymShopManager* store = GymShopManager::Instance;
    CashCounterManager* members = CashCounterManager::Instance;
    UIManager* ui = UIManager::instance;
    if (soldCounted_ < 0) ProductsSoldSinceLastReport();  // sales are counted from the first frame on
    bh::GameObject* desk = StoreDesk();
    if (!store || !desk) {
        storeTurn_ = false;
        return false;
    }
    const bool membersWaiting = members && (members->QueueSize() > 0 || members->WishShown());
    if (!storeTurn_) {
        // The membership counter's turn lasts one sale there, or while nobody queues there.
        const bool soldThere = ui->CustomersPerDay() != membersMark_;
        if (!StoreWaiting() || (membersWaiting && !soldThere)) return false;
        storeTurn_ = true;
        storeServed_ = 0;
        atStore_ = false;
    }

    if (store->IsOpen()) {
        if (store->WishShown()) {
            // Read the wish off the bubble, as a player would (its word, in whatever language it is
            // shown), and find its button.
            const std::string wanted = store->popUpText ? store->popUpText->term : std::string();
            for (productOption* option : store->ProductsOption)
                if (option && Shown(&option->gameObject()) && ShownName(option->ItemType) == wanted &&
                    option->Quantity >= 1) {
                    if (hands_->Tap(&option->gameObject())) {
                        ++storeServed_;
                        if (std::find(soldOnce_.begin(), soldOnce_.end(), option->ItemType) ==
                            soldOnce_.end())
                            soldOnce_.push_back(option->ItemType);
                    }
                    return true;
                }
            // Nothing on the racks for this wish: sent on, unserved.
            if (hands_->Tap(ui->DiscardCustomer)) ++storeServed_;
            return true;
        }
        // Between customers: back to the membership counter when someone waits there, or nobody waits here.
        if (store->QueueSize() == 0 || (membersWaiting && storeServed_ > 0)) {
            if (hands_->Tap(ui->LeaveShopCounter)) EndStoreTurn();
            return true;
        }
        return true;  // the next wish comes with the next look at the queue
    }
    if (!StoreWaiting()) {
        EndStoreTurn();
        return false;
    }
    // The membership counter's view holds the player in place: leave it first.
    if (Shown(ui->LeaveCounter)) {
        hands_->Tap(ui->LeaveCounter);
        return true;
    }
    atCounter_ = strolling_ = false;
    if (!atStore_) {
        // Behind the desk, on the side away from the queue, looking at the desk.
        const bh::Vec3 at = desk->transform().position();
        const bh::Vec3 queue = store->SlotPosition(0);
        bh::Vec3 away{at.x - queue.x, 0.f, at.z - queue.z};
        const float length = std::hypot(away.x, away.z);
        away = length > 0.f ? away / length : bh::Vec3(0.f, 0.f, 1.f);
        atStore_ = hands_->GoTo({at.x + away.x * kBehindDesk, 0.f, at.z + away.z * kBehindDesk}, at);
        storeFrames_ = 0;
        return true;
    }
    if (PutTheToolAway()) {
        atStore_ = false;
        return true;
    }
    // Tap only once the view ray has settled on the desk, so the button is the store counter's.
    if (CameraRaycast::instance && CameraRaycast::instance->lastHighlightedObject.get() == desk)
        hands_->Tap(ui->interactButton);
    else if (++storeFrames_ > static_cast<long>(kReachDeskSeconds / bh::Engine::kFixedDt))
        atStore_ = false;
    return true;
}

}  // namespace brass::content
