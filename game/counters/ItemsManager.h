#pragma once
// The catalogue of the store's products: one entry per product with its name, unit price and icon. This is
// the part the store counter reads; the units' models belong to the catalogue's full entries.
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"

namespace brass {

/// One product of the catalogue.
struct ItemsData {
    StoreItem item = StoreItem::none;
    std::string Name;         // shown in the store counter's speech bubble
    float MarketPrice = 0.f;  // [cash] a customer pays for one unit
    std::string icon;         // picture id, shown in the speech bubble
};

class ItemsManager : public bh::Component {
public:
    std::vector<ItemsData> Items;  // one entry per product

    static inline ItemsManager* instance = nullptr;

    /// The first entry for `item`; null when the catalogue has none.
    const ItemsData* GetItemData(StoreItem item) const {
        for (const ItemsData& d : Items)
            if (d.item == item) return &d;
        return nullptr;
    }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace brass
