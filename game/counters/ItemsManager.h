#pragma once
// The catalogue of the venue's store: one entry per product with its display name, the unit price a customer
// pays, its icon and the model of one unit standing on a rack. Also lists the venue's racks, so the store
// counter and the scripted player find the stock.
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"

namespace brass {

class RackItem;

/// One product of the catalogue.
struct ItemsData {
    StoreItem item = StoreItem::none;
    std::string Name;         // shown in the store counter's speech bubble
    float MarketPrice = 0.f;  // [cash] a unit; a pack costs six of them
    std::string icon;         // the product's picture
    bh::Prefab Prefab;        // one unit standing on a rack
};

class ItemsManager : public bh::Component {
public:
    std::vector<ItemsData> Items;  // one entry per product, in the layout's order
    std::vector<RackItem*> racks;  // the venue's racks in layout order, the hidden ones too; they live as
                                   // long as the scene

    static inline ItemsManager* instance = nullptr;

    /// The first entry for `item`; null when the catalogue has none.
    const ItemsData* GetItemData(StoreItem item) const;
    /// The racks that are bought and hold at least one unit of `item`, in layout order.
    std::vector<RackItem*> RacksWith(StoreItem item) const;
    /// Units on every rack.
    int UnitsOnRacks() const;

    void Awake() override { instance = this; }
    /// Restores every rack, the hidden ones too, so their stored state is known before they are shown.
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace brass
