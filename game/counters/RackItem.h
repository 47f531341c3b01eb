#pragma once
// A rack of the venue's store: up to twelve units of one product, standing in its slots. The player fills it
// unit by unit from a carried package; every sale at the store counter takes the last unit away. What it
// holds and whether it is bought are stored the moment they change and restored at start.
//
// Each slot keeps a reference to the unit meant for it, also while that unit is still flying in, so a sale
// during the flight takes that very unit and no slot ever holds two.
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class RackItem : public bh::Component {
public:
    static constexpr int kMaxUnits = 12;
    static constexpr float kFlightSeconds =
        0.65f;                                    // [game seconds] a unit's flight from the hands to its slot
    static constexpr float kSpinSeconds = 0.7f;   // [game seconds] its turn about the vertical on the way
    static constexpr float kArcHeight = 0.7f;     // [m] the flight's middle point above the straight line
    static constexpr float kAheadOfHands = 0.5f;  // [m] units leave from this far in front of the carry point
    static constexpr int kPathResolution = 10;

    int rackId = 0;                     // unique in the venue; forms the store keys
    StoreItem item = StoreItem::none;   // the product held; none when empty (or the restored product)
    std::vector<bh::Transform*> slots;  // unit places, filled in order 0, 1, 2, ...
    bool Purchased = false;             // the rack can be stocked
    int itemCount = 0;                  // units on the rack, 0..Capacity()

    /// Units the rack can hold: twelve, or fewer when the layout gives it fewer slots.
    int Capacity() const;
    /// Whether a unit of `p` would be taken now: bought, room left, and empty or holding `p`.
    bool Takes(StoreItem p) const;

    /// Puts one unit of `p` on the rack, flying in from in front of the player's carry point; false (nothing
    /// changed, nothing stored) for an unbought or full rack, a rack holding another product, or a product
    /// that is none or not in the catalogue.
    bool PlaceItem(StoreItem p);
    /// Takes the last unit away (also one still flying in). Nothing happens on an empty rack.
    void RemoveItem();
    /// Marks the rack bought and stores it.
    void RackPurchased();

    /// The unit meant for slot `k` (flying in or standing), or null.
    bh::GameObject* UnitAt(int k) const;

    std::string ItemKey() const;       // "rack_" + N + "_Item"
    std::string QuantityKey() const;   // "rack_" + N + "_ItemQuantity"
    std::string PurchasedKey() const;  // "rack_purchased_" + N

    /// Reads the bought flag and lays out the stored units, once; at start, or earlier by the catalogue for a
    /// rack that starts hidden.
    void Restore();

    void Start() override { Restore(); }

private:
    /// Puts the unit in place; `fly` from the carry point, or (a restore) straight into its slot.
    bool Place(StoreItem p, bool fly);

    std::vector<bh::Ref<bh::GameObject>> units_;  // by slot
    bool restored_ = false;
};

}  // namespace brass
