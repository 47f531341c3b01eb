#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/counters/CashCounterManager.h"
#include "game/player/CameraRaycast.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/Joystick.h"

namespace brass::testing {
namespace {

class CameraRaycastTest : public GameTest {
protected:
    void BootHere() {
        Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    /// Puts the player `back` metres from `target` and points the view at it.
    void LookAt(bh::Vec3 target, bh::Vec3 from) {
        bh::Transform& player = gm().PlayerObject->transform();
        player.position(from);
        auto* walker = gm().PlayerObject->GetComponent<bh::FirstPersonController>();
        const bh::Vec3 to = target - walker->cameraPivot->position();
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        walker->SetLook(glm::degrees(std::atan2(to.x, to.z)), glm::degrees(std::atan2(-to.y, flat)));
        Frames(2);
    }
    bool Shown(bh::GameObject* o) { return o && o->activeSelf(); }
};

TEST_F(CameraRaycastTest, TheCounterOffersItsViewAndTheDoorItsSwitch) {
    BootHere();
    auto& counter = *CashCounterManager::Instance;
    const bh::Vec3 desk = counter.transform().position();
    LookAt(desk, {desk.x, 0.f, desk.z - 1.3f});
    ASSERT_TRUE(Shown(ui().interactButton)) << "looking at the counter offers the interact button";
    ASSERT_TRUE(Tap(ui().interactButton));
    EXPECT_TRUE(Shown(ui().LeaveCounter)) << "the tap opened the counter view";
    ASSERT_TRUE(Tap(ui().LeaveCounter));

    // Looking at nothing hides the buttons.
    LookAt(desk + bh::Vec3(0.f, 20.f, 0.f), {desk.x, 0.f, desk.z - 1.3f});
    EXPECT_FALSE(Shown(ui().interactButton));

    // The door opens the venue, then (with nobody inside) closes it again. A save resumed in opening hours
    // starts open: the doors are closed first.
    gm().ShopStatus(false);
    ASSERT_FALSE(gm().isShopOpen);
    const bh::Vec3 door = gm().DoorLeft->transform().Find("Panel")->position();
    LookAt(door, {door.x, 0.f, door.z + 1.5f});
    ASSERT_TRUE(Shown(ui().interactButton));
    ASSERT_TRUE(Tap(ui().interactButton));
    EXPECT_TRUE(gm().isShopOpen);
}

TEST_F(CameraRaycastTest, TheSameTargetDoesNotRebuildAndAStaleBindingIsHidden) {
    BootHere();
    auto& counter = *CashCounterManager::Instance;
    const bh::Vec3 desk = counter.transform().position();
    LookAt(desk, {desk.x, 0.f, desk.z - 1.3f});
    auto* button = ui().interactButton->GetComponent<bh::Button>();
    const int listener = button->AddListener([] {});
    Frames(5);
    EXPECT_EQ(button->ListenerCount(), 2u) << "staying on one target must not rebuild its buttons";
    button->RemoveListener(listener);
    // Straight from the counter to an object that offers nothing (the floor-level station body is not
    // interactable, a working station's model offers only a tool): the counter's button must not stay bound.
    CameraRaycast::instance->lastHighlightedObject.reset();
    bh::GameObject* wall = session->engine().scene().Find("Hall/WallNorth");
    ASSERT_NE(wall, nullptr);
    wall->layer = 8;  // make it visible to the ray: a target with no row of its own
    const bh::Vec3 w = wall->transform().position();
    LookAt({w.x, 1.5f, w.z}, {w.x, 0.f, w.z - 1.5f});
    EXPECT_FALSE(Shown(ui().interactButton));
}

}  // namespace
}  // namespace brass::testing

namespace brass::testing {
namespace {

TEST_F(CameraRaycastTest, ThePlayerWalksTheNavmeshAndCannotPassWallsOrMachines) {
    BootHere();
    auto* walker = gm().PlayerObject->GetComponent<bh::FirstPersonController>();
    bh::Transform& player = gm().PlayerObject->transform();
    // Towards the north wall (z = 10) for long enough to have crossed it twice over.
    player.position({0.f, 0.f, 6.f});
    walker->SetLook(0.f, 0.f);
    ui().joystick->Drag({0.f, 1.f});
    StepSeconds(4.f);
    ui().joystick->Release();
    EXPECT_LT(player.position().z, 10.f - 0.2f) << "the player walked through the wall";
    EXPECT_GT(player.position().z, 8.f) << "the player did not walk at all";
    // Into a station: the racer at (-2, 0, 4), 1.2 x 2 m, stands in the way; the player slides round it.
    player.position({-2.f, 0.f, 1.9f});
    walker->SetLook(0.f, 0.f);
    ui().joystick->Drag({0.f, 1.f});
    bool inside = false;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        const bh::Vec3 p = player.position();
        inside |= std::fabs(p.x + 2.f) < 0.6f && p.z > 3.f && p.z < 5.f;
    }
    ui().joystick->Release();
    EXPECT_FALSE(inside) << "the player walked into the station";
    EXPECT_GT(player.position().z, 5.f) << "the player should have slid past it";
}

}  // namespace
}  // namespace brass::testing
