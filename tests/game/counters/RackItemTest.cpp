#include <gtest/gtest.h>

#include "game/StockFixture.h"
#include "platform/storage/Store.h"

namespace brass::testing {
namespace {

class RackItemTest : public StockTest {
protected:
    int StoredItem(const RackItem& r) { return session->store().GetInt(r.ItemKey(), 0); }
    int StoredCount(const RackItem& r) { return session->store().GetInt(r.QuantityKey(), 0); }
    int Sent(const std::string& name) {
        int n = 0;
        for (const auto& e : session->recordedAnalytics()->events()) n += e.name == name ? 1 : 0;
        return n;
    }
};

TEST_F(RackItemTest, ASaleDuringAFlightTakesThatUnitAndNoSlotEverHoldsTwo) {
    BootHere();
    RackItem& rack = Rack(1);
    ASSERT_TRUE(rack.Purchased) << "Rack1 is bought with the layout, without a key";
    FaceRack(rack);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rack.PlaceItem(StoreItem::Water));
    Frames(10);  // all three still in the air
    rack.RemoveItem();
    EXPECT_EQ(rack.itemCount, 2);
    EXPECT_EQ(StoredCount(rack), 2);
    ASSERT_TRUE(rack.PlaceItem(StoreItem::Water)) << "the slot of the unit sold is free again";
    StepSeconds(1.f);
    const std::vector<int> expected{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(SlotChildren(rack), expected)
        << "a sale in flight must take the flying unit, not leave it to land";
    for (int k = 0; k < 3; ++k) {
        const bh::GameObject* unit = rack.UnitAt(k);
        ASSERT_NE(unit, nullptr);
        EXPECT_LT(
            glm::length(unit->transform().position() - rack.slots[static_cast<std::size_t>(k)]->position()),
            1e-4f)
            << "unit " << k << " landed in its own slot";
    }
    EXPECT_EQ(Sent("Placed Item in rack:1"), 4);
    // Sold out: the rack is empty again and takes any product; the stored product stays until then.
    for (int i = 0; i < 3; ++i) rack.RemoveItem();
    EXPECT_EQ(rack.item, StoreItem::none);
    EXPECT_EQ(StoredItem(rack), static_cast<int>(StoreItem::Water));
    rack.RemoveItem();
    EXPECT_EQ(rack.itemCount, 0) << "an empty rack sells nothing";
    EXPECT_TRUE(rack.PlaceItem(StoreItem::Milk));
    EXPECT_EQ(StoredItem(rack), static_cast<int>(StoreItem::Milk));
}

TEST_F(RackItemTest, RefusedUnitsChangeNothingAndStoreNothing) {
    BootHere();
    RackItem& rack = Rack(1);
    FaceRack(rack);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(rack.PlaceItem(StoreItem::Water));
    // Every rack of the layout is bought: one left unbought stands in for a rack still for sale.
    RackItem& empty = Rack(2);
    empty.Purchased = false;
    const struct {
        const char* name;
        RackItem* rack;
        StoreItem product;
    } table[] = {
        {"the 13th unit", &rack, StoreItem::Water},
        {"another product", &rack, StoreItem::Milk},
        {"an unbought rack", &empty, StoreItem::Water},
    };
    for (const auto& row : table) {
        const int count = row.rack->itemCount, item = StoredItem(*row.rack), stored = StoredCount(*row.rack);
        EXPECT_FALSE(row.rack->PlaceItem(row.product)) << row.name;
        EXPECT_EQ(row.rack->itemCount, count) << row.name;
        EXPECT_EQ(StoredItem(*row.rack), item) << row.name;
        EXPECT_EQ(StoredCount(*row.rack), stored) << row.name;
    }
    // On a bought, empty rack: nothing, or a product the catalogue lacks, is refused before it is stored.
    empty.RackPurchased();
    EXPECT_EQ(session->store().GetInt("rack_purchased_2", 0), 1);
    EXPECT_EQ(Sent("rack_purchased_2"), 1);
    for (StoreItem bad : {StoreItem::none, static_cast<StoreItem>(42)}) {
        EXPECT_FALSE(empty.PlaceItem(bad));
        EXPECT_FALSE(session->store().HasKey(empty.ItemKey()))
            << "a refused product must not become the rack's";
        EXPECT_EQ(empty.itemCount, 0);
    }
    StepSeconds(1.f);
    EXPECT_EQ(SlotChildren(rack), std::vector<int>(12, 1));
}

TEST_F(RackItemTest, StoredUnitsStandInTheirSlotsAtStart) {
    constexpr int kUnboughtRack = 7;  // a rack id the layout does not use
    constexpr const char* kUnboughtRackKey = "rack_purchased_7";
    const struct {
        const char* name;
        int item, count;
        int expectedCount;
        StoreItem expectedItem;
        int storedAfter;  // the stored count once restored
    } table[] = {
        {"five units", static_cast<int>(StoreItem::Water), 5, 5, StoreItem::Water, 5},
        {"sold out before the quit", static_cast<int>(StoreItem::Water), 0, 0, StoreItem::Water, 0},
        {"a damaged count", static_cast<int>(StoreItem::Milk), 40, 0, StoreItem::Milk, 0},
        {"more units than its slots", static_cast<int>(StoreItem::Water), RackItem::kMaxUnits + 1, 0,
         StoreItem::Water, 0},
        // A damaged product keeps no units, so a restart cannot turn the stored count into new stock.
        {"a damaged product", 42, 5, 0, StoreItem::none, 0},
        {"no product", 0, 5, 0, StoreItem::none, 0},
    };
    for (const auto& row : table) {
        session.reset();
        BootHere([&](bh::Store& s) {
            s.SetInt("rack_1_Item", row.item);
            s.SetInt("rack_1_ItemQuantity", row.count);
            s.SetInt(kUnboughtRackKey, 1);
            // More units than that rack has slots for: damage, whatever its product.
            s.SetInt("rack_7_Item", static_cast<int>(StoreItem::Water));
            s.SetInt("rack_7_ItemQuantity", 3);
        });
        RackItem& rack = Rack(1);
        EXPECT_EQ(rack.itemCount, row.expectedCount) << row.name;
        EXPECT_EQ(rack.item, row.expectedItem)
            << row.name << ": an empty restored rack keeps its old product";
        for (int k = 0; k < rack.itemCount; ++k)
            EXPECT_EQ(rack.slots[static_cast<std::size_t>(k)]->childCount(), 1u)
                << row.name << ": restored unit " << k << " stands in its slot at once";
        EXPECT_TRUE(Rack(2).Purchased && Rack(3).Purchased) << "the further racks are bought with the layout";
        // A rack the layout leaves unbought reads its key when it starts.
        auto& later = session->engine().scene().CreateObject("UnboughtRack").AddComponent<RackItem>();
        later.rackId = kUnboughtRack;
        Frames(1);
        EXPECT_TRUE(later.Purchased) << "a bought rack's key is read at start";
        EXPECT_EQ(later.itemCount, 0);
        EXPECT_EQ(StoredCount(later), 0) << "a count above the rack's slots is not kept";
        // The restore does not raise the stored count; the next unit does.
        EXPECT_EQ(StoredCount(rack), row.storedAfter) << row.name;
        FaceRack(rack);
        ASSERT_TRUE(rack.PlaceItem(StoreItem::Milk) || rack.PlaceItem(StoreItem::Water)) << row.name;
        EXPECT_EQ(StoredCount(rack), rack.itemCount) << row.name;
        if (row.expectedCount == 0) {
            EXPECT_EQ(StoredItem(rack), static_cast<int>(rack.item))
                << row.name << ": an empty restored rack takes a new product";
        }
    }
}

}  // namespace
}  // namespace brass::testing
