#include <gtest/gtest.h>

#include "game/StockFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Store.h"

namespace brass::testing {
namespace {

class CarryingTest : public StockTest {
protected:
    /// A package of `units` lying in the open floor west of the hall's middle, picked up through the view
    /// ray.
    Package& PickUp(StoreItem item, int units) {
        Package& p = NewPackage(item, units, {-8.5f, 0.3f, -2.f});
        StepSeconds(1.f);  // it settles on the floor
        FaceThing(p.gameObject());
        EXPECT_EQ(CameraRaycast::instance->lastHighlightedObject.get(), &p.gameObject());
        EXPECT_TRUE(TapShown(ui().PickupButton)) << "looking at a package offers the pick-up button";
        return p;
    }
    std::string StoredPackages() { return session->store().GetString(Package::kPackagesKey, ""); }
};

TEST_F(CarryingTest, APackageGoesUnitByUnitOntoARackAndEndsAsGarbageInTheBin) {
    BootHere();
    Package& p = PickUp(StoreItem::Water, 12);
    EXPECT_TRUE(hands().HoldingSomthing);
    EXPECT_EQ(hands().package.get(), &p);
    EXPECT_TRUE(Shown(ui().DropButton));
    StepSeconds(0.6f);
    EXPECT_LT(glm::length(p.transform().localPosition()), 1e-4f) << "the package settles into the hands";
    EXPECT_FALSE(p.GetComponent<bh::Collider>()->enabled())
        << "a carried package must not block the view ray";

    RackItem& rack = Rack(1);
    FaceRack(rack);
    const float meter = GarbageHandler::Instance->Meter();
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(TapShown(ui().PlaceButton)) << "unit " << i;
    EXPECT_FLOAT_EQ(GarbageHandler::Instance->Meter(), meter + GarbageHandler::kItemWorth)
        << "the emptied box is mess on the meter like any litter";
    EXPECT_EQ(rack.itemCount, 12);
    EXPECT_TRUE(p.animator->GetBool(Package::kOpenParameter)) << "the lid opens as units come out";
    // The last unit: the box drops, is loose garbage now, and the hands are free.
    EXPECT_EQ(p.quantity, 0);
    EXPECT_EQ(p.gameObject().tag, "GarbageItem");
    EXPECT_EQ(p.transform().parent(), nullptr);
    EXPECT_FALSE(p.GetComponent<bh::Rigidbody>()->isKinematic);
    EXPECT_FALSE(Shown(ui().PlaceButton));
    EXPECT_FALSE(Shown(ui().DropButton));
    EXPECT_FALSE(hands().HoldingSomthing);
    EXPECT_EQ(StoredPackages(), R"({"packages":[]})") << "an emptied package is no longer a pack to restore";

    StepSeconds(1.5f);
    FaceThing(p.gameObject());
    const int xp = Xp();
    ASSERT_TRUE(TapShown(ui().GarbageButton)) << "the emptied box is offered as garbage";
    EXPECT_TRUE(hands().HoldingSomthing);
    EXPECT_TRUE(Shown(hands().GarbageCan));
    StepSeconds(0.5f);
    EXPECT_EQ(hands().GarbageThrown, 0) << "nothing is booked before the garbage lands";
    EXPECT_EQ(Xp(), xp);
    StepSeconds(0.4f);
    EXPECT_EQ(hands().GarbageThrown, 1);
    EXPECT_GT(Xp(), xp) << "the landing pays the task reward";
    EXPECT_FLOAT_EQ(GarbageHandler::Instance->Meter(), meter) << "throwing it away takes off what it put on";
    EXPECT_FALSE(hands().HoldingSomthing);
    EXPECT_TRUE(Packages().empty()) << "the thrown box is gone";
}

TEST_F(CarryingTest, InterruptionsLeaveTheHandsAndTheBooksRight) {
    BootHere();
    // A drop while the pick-up still settles: the package falls from where it was, never reaching the hands.
    {
        Package& p = PickUp(StoreItem::Milk, 12);
        Frames(6);
        const bh::Vec3 before = p.transform().position();
        ASSERT_TRUE(TapShown(ui().DropButton));
        EXPECT_LT(glm::length(p.transform().position() - before), 1e-4f);
        EXPECT_FALSE(hands().HoldingSomthing);
        StepSeconds(1.f);
        EXPECT_LT(p.transform().position().y, before.y) << "it falls under physics";
        EXPECT_GT(glm::length(p.transform().position() - hands().PickupPoint->position()), 0.3f)
            << "a killed pick-up must not carry on pulling it into the hands";
        EXPECT_TRUE(p.GetComponent<bh::Collider>()->enabled());
        // Stored where it now lies, with its units.
        Package::SaveAll(scene());
        EXPECT_NE(StoredPackages().find(R"("item":6,"quantity":12)"), std::string::npos) << StoredPackages();
    }
    // The bin with a package in the hands: nothing to throw, nothing changes.
    {
        Package& p = *Packages().front();
        FaceThing(p.gameObject());
        ASSERT_TRUE(TapShown(ui().PickupButton));
        bh::GameObject* bin = scene().Find("GarbageBin");
        ASSERT_NE(bin, nullptr);
        const bh::Vec3 b = bin->transform().position();
        LookAt(b, {b.x + 1.1f, 0.f, b.z + 0.2f});
        const int xp = Xp();
        ASSERT_TRUE(TapShown(ui().GarbageButton)) << "the bin is offered while the hands are busy";
        EXPECT_EQ(hands().package.get(), &p);
        EXPECT_TRUE(hands().HoldingSomthing);
        EXPECT_TRUE(Shown(ui().DropButton));
        EXPECT_EQ(Xp(), xp);
        EXPECT_EQ(hands().GarbageThrown, 0);
        // A rack holding another product refuses the unit; the package keeps it.
        RackItem& rack = Rack(1);
        ASSERT_TRUE(rack.PlaceItem(StoreItem::Water));
        FaceRack(rack);
        ASSERT_TRUE(TapShown(ui().PlaceButton));
        EXPECT_EQ(p.quantity, 12);
        EXPECT_EQ(rack.itemCount, 1);
        ASSERT_TRUE(TapShown(ui().DropButton));
    }
    // Thrown in the bin while still flying to the can: booked once, at the bin.
    {
        GarbageHandler& mess = *GarbageHandler::Instance;
        mess.PlaceRandom();
        bh::GameObject& litter = *mess.garbages.back();
        StepSeconds(0.5f);
        FaceThing(litter);
        ASSERT_TRUE(TapShown(ui().GarbageButton));
        const bh::Vec3 b = scene().Find("GarbageBin")->transform().position();
        LookAt(b, {b.x + 1.1f, 0.f, b.z + 0.2f});
        ASSERT_TRUE(TapShown(ui().GarbageButton));
        EXPECT_EQ(hands().GarbageThrown, 1);
        EXPECT_FALSE(hands().HoldingSomthing);
        StepSeconds(1.f);
        EXPECT_EQ(hands().GarbageThrown, 1)
            << "the flight cut short by the bin must not land and book it again";
    }
    // Garbage destroyed in flight by someone else: only the hands are freed, nothing is booked twice.
    {
        GarbageHandler& mess = *GarbageHandler::Instance;
        const float meter = mess.Meter();
        mess.PlaceRandom();
        ASSERT_EQ(mess.Meter(), meter + GarbageHandler::kItemWorth);
        bh::GameObject& litter = *mess.garbages.back();
        StepSeconds(0.5f);
        FaceThing(litter);
        ASSERT_TRUE(TapShown(ui().GarbageButton));
        Frames(10);
        // Another cleaner takes it away and books it.
        mess.garbages.pop_back();
        scene().Destroy(litter);
        mess.RemoveGarbage(nullptr);
        const int xp = Xp();
        StepSeconds(1.f);
        EXPECT_FALSE(hands().HoldingSomthing);
        EXPECT_EQ(hands().garbage_item.get(), nullptr);
        EXPECT_EQ(hands().GarbageThrown, 1);
        EXPECT_EQ(Xp(), xp);
        EXPECT_FLOAT_EQ(mess.Meter(), meter);
        EXPECT_FALSE(Shown(ui().GarbageButton));
    }
}

}  // namespace
}  // namespace brass::testing
