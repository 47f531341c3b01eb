/*
 * Watches both counters and, as serving starts or ends, switches the registered HUD groups'
 * visibility and input together.
 */
#include "content/hud/CounterViewHud.h"

#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"

namespace brass::content {

void CounterViewHud::PutAwayAtCounters(const std::vector<bh::GameObject*>& objects) {
    for (bh::GameObject* o : objects) {
        if (!o) continue;
        auto* g = o->GetComponent<bh::CanvasGroup>();
        // An existing group is reused, so the fade acts on the one the object already has.
        groups_.push_back(g ? g : &o->AddComponent<bh::CanvasGroup>());
    }
}

void CounterViewHud::LateUpdate() {
    const bool serving = (CashCounterManager::Instance && CashCounterManager::Instance->IsOpen()) ||
                         (GymShopManager::Instance && GymShopManager::Instance->IsOpen());
    // Groups are written only on a change, so their values stay untouched between openings.
    if (serving == away_) return;
    away_ = serving;
    for (bh::CanvasGroup* g : groups_) {
        g->alpha = serving ? 0.f : 1.f;
        g->blocksRaycasts = !serving;
        g->interactable = !serving;
    }
}

}  // namespace brass::content
