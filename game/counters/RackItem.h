#pragma once
// A rack of the store: holds up to twelve units of one product, which the store counter sells one by one.
// This is the part of the rack the store counter relies on (what it holds, how many, taking one away);
// stocking from packages, the units' models and the stored contents belong to the racks themselves.
#include "game/core/Enums.h"
#include "platform/scene/Component.h"

namespace brass {

class RackItem : public bh::Component {
public:
    static constexpr int kCapacity = 12;  // units a rack holds at most

    StoreItem item = StoreItem::none;  // the product on the rack; none when it has never held one
    int itemCount = 0;                 // [0, kCapacity] units on the rack
    bool Purchased = false;            // the rack can be stocked

    /// Puts one unit of `p` on the rack; false (nothing changes) for an unbought or full rack, a rack
    /// holding another product, or no product at all. An empty rack takes the product of its next unit.
    bool PlaceItem(StoreItem p) {
        if (!Purchased || p == StoreItem::none) return false;
        if (itemCount == 0) item = p;
        if (itemCount >= kCapacity || p != item) return false;
        ++itemCount;
        return true;
    }
    /// Takes the last unit away; the rack that empties holds no product any more.
    void RemoveItem() {
        if (itemCount <= 0) return;
        --itemCount;
        if (itemCount == 0) item = StoreItem::none;
    }
};

}  // namespace brass
