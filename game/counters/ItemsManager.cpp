/*
 * Searches the catalogue front to back and filters or totals the racks' stock, passing over null
 * racks.
 */
#include "game/counters/ItemsManager.h"

#include "game/counters/RackItem.h"

namespace brass {

const ItemsData* ItemsManager::GetItemData(StoreItem item) const {
    for (const ItemsData& d : Items)
        if (d.item == item) return &d;
    return nullptr;
}

std::vector<RackItem*> ItemsManager::RacksWith(StoreItem item) const {
    std::vector<RackItem*> out;
    for (RackItem* r : racks)
        if (r && r->Purchased && r->itemCount > 0 && r->item == item) out.push_back(r);
    return out;
}

// Restore works once per rack, so a rack that an earlier PlaceItem already restored is not laid
// out again.
void ItemsManager::Start() {
    for (RackItem* r : racks)
        if (r) r->Restore();
}

int ItemsManager::UnitsOnRacks() const {
    int n = 0;
    for (const RackItem* r : racks)
        if (r) n += r->itemCount;
    return n;
}

}  // namespace brass
