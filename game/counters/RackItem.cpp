#include "game/counters/RackItem.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "game/business/Package.h"
#include "game/counters/ItemsManager.h"
#include "game/player/PlayerManager.h"
#include "game/ui/SfxManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"
#include "platform/tween/Tween.h"

namespace brass {
namespace {
constexpr const char* kPlacedEvent = "Placed Item in rack:";
constexpr const char* kPurchasedPrefix = "rack_purchased_";
constexpr int kLastItem = static_cast<int>(StoreItem::Milk);

void SendEvent(const std::string& name) {
    if (bh::AnalyticsService* a = bh::Services::Analytics()) a->SendEvent(name, {});
}
}  // namespace

std::string RackItem::ItemKey() const { return fmt::format("rack_{}_Item", rackId); }
std::string RackItem::QuantityKey() const { return fmt::format("rack_{}_ItemQuantity", rackId); }
std::string RackItem::PurchasedKey() const { return fmt::format("{}{}", kPurchasedPrefix, rackId); }

int RackItem::Capacity() const { return std::min(kMaxUnits, static_cast<int>(slots.size())); }

bool RackItem::Takes(StoreItem p) const {
    return Purchased && itemCount < Capacity() && (itemCount == 0 || item == p);
}

bh::GameObject* RackItem::UnitAt(int k) const {
    return k >= 0 && static_cast<std::size_t>(k) < units_.size() ? units_[static_cast<std::size_t>(k)].get()
                                                                 : nullptr;
}

void RackItem::Restore() {
    if (restored_) return;
    restored_ = true;
    // A rack bought with the layout needs no key.
    if (!Purchased) Purchased = bh::StoredFlag(PurchasedKey());
    const int saved = bh::StoredInt(ItemKey(), 0, 0, kLastItem);
    // A rack whose product is damaged (or none) keeps no units: any stored count beside it is damage too.
    if (saved == 0) {
        bh::StoredInt(QuantityKey(), 0, 0, 0);
        return;
    }
    item = static_cast<StoreItem>(saved);
    // More units than the rack's slots hold is damage.
    const int count = bh::StoredInt(QuantityKey(), 0, 0, Capacity());
    // Restored units stand in their slots at once: there are no hands to fly from at start.
    for (int i = 0; i < count; ++i)
        if (!Place(item, false)) break;
    // Units that could not be laid out (a product the catalogue lacks) are not kept for the next start.
    if (itemCount < count) {
        bh::Log::Warning("rack {} could lay out {} of its {} stored units; it keeps {}", rackId, itemCount,
                         count, itemCount);
        bh::Prefs::SetInt(QuantityKey(), itemCount);
    }
}

bool RackItem::PlaceItem(StoreItem p) {
    // What the save holds stands first, so a unit placed before the rack's start is not laid out twice.
    Restore();
    return Place(p, true);
}

bool RackItem::Place(StoreItem p, bool fly) {
    if (!Purchased) return false;
    // Only a product of the catalogue, with a model to show, goes on a rack; nothing is stored otherwise.
    const ItemsData* data = ItemsManager::instance ? ItemsManager::instance->GetItemData(p) : nullptr;
    if (p == StoreItem::none || !data || !data->Prefab.build) return false;
    if (itemCount >= Capacity() || !slots[static_cast<std::size_t>(itemCount)]) return false;
    // An empty rack takes the product of the next unit.
    if (itemCount == 0) {
        item = p;
        bh::Prefs::SetInt(ItemKey(), static_cast<int>(p));
    }
    if (p != item) return false;

    PlayerManager* player = PlayerManager::instance;
    if (player && player->package)
        if (bh::Animator* lid = player->package->animator) lid->SetBool("Open", true);

    bh::Transform* slot = slots[static_cast<std::size_t>(itemCount)];
    const bh::Vec3 to = slot->position();
    // The unit leaves from just in front of the carried package; with no hands (a restore) it is in its slot.
    bh::Vec3 from = to;
    if (fly && player && player->PickupPoint)
        from = player->PickupPoint->position() + kAheadOfHands * player->PickupPoint->forward();
    bh::Scene& scene = gameObject().scene();
    bh::GameObject& unit = scene.Instantiate(data->Prefab, from, bh::QuatIdentity());
    if (units_.size() < slots.size()) units_.resize(slots.size());
    units_[static_cast<std::size_t>(itemCount)] = bh::Ref<bh::GameObject>(unit);
    if (from == to) {
        unit.transform().SetParent(slot, true);
    } else {
        const bh::Vec3 middle = (from + to) * 0.5f + bh::Vec3(0.f, kArcHeight, 0.f);
        bh::Transform* unitTransform = &unit.transform();
        bh::Ref<bh::GameObject> flying(unit);
        bh::Tweens::Path(unit.transform(), {from, middle, to}, kFlightSeconds, kPathResolution)
            .SetEase(bh::Ease::OutQuad)
            .OnComplete([flying, unitTransform, slot] {
                if (flying) unitTransform->SetParent(slot, true);
            });
        // A whole turn about the world's vertical, on top of the unit's own rotation.
        const bh::Quat start = unit.transform().rotation();
        auto turned = std::make_shared<float>(0.f);
        bh::Tweens::To([turned] { return *turned; },
                       [turned, unitTransform, start](float degrees) {
                           *turned = degrees;
                           unitTransform->rotation(glm::angleAxis(glm::radians(degrees), bh::kUp) * start);
                       },
                       360.f, kSpinSeconds, &unit)
            .SetEase(bh::Ease::OutQuad);
    }
    ++itemCount;
    // A restore does not raise the stored count; new units do.
    const int stored = bh::Prefs::GetInt(QuantityKey(), 0);
    bh::Prefs::SetInt(QuantityKey(), std::max(stored, itemCount));
    SfxManager::PlayEffect(&SfxManager::placeItem);
    SendEvent(fmt::format("{}{}", kPlacedEvent, rackId));
    return true;
}

void RackItem::RemoveItem() {
    Restore();
    if (itemCount <= 0) return;
    --itemCount;
    bh::Prefs::SetInt(QuantityKey(), itemCount);
    // The unit meant for that slot goes, standing or still in flight.
    const auto k = static_cast<std::size_t>(itemCount);
    if (k < units_.size()) {
        if (bh::GameObject* unit = units_[k].get()) gameObject().scene().Destroy(*unit);
        units_[k].reset();
    }
    if (itemCount == 0) item = StoreItem::none;
}

void RackItem::RackPurchased() {
    Purchased = true;
    SfxManager::PlayEffect(&SfxManager::checkout);
    SendEvent(PurchasedKey());
    bh::Prefs::SetInt(PurchasedKey(), 1);
}

}  // namespace brass
