/*
 * Boots a game session and drives its gym stations directly, checking purchase, wear and repair,
 * screen frames, collision and reachability. Tests take stations from the manager's list, which is
 * filled only once Boot has run, then compare the station's scene objects with the keys it writes
 * to the store. The last two tests rebuild the navmesh from the hall as it stands and judge
 * stations by walking, ray casts and path finding instead of by their flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/GameFixture.h"
#include "game/core/Formats.h"
#include "game/customers/GymMachine.h"
#include "game/player/CameraRaycast.h"
#include "platform/animation/Animation.h"
#include "platform/input/FirstPersonController.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"

namespace brass::testing {
namespace {

class GymMachineTest : public GameTest {
protected:
    // Ids repeat across types (MotoGp, SwimingPool and WhatAMole each have a 0), so both type and
    // id must match. Returns null when nothing fits.
    GymMachine* Station(MachineType t, int id) {
        for (GymMachine* m : gm().Machines)
            if (m->type == t && m->Id == id) return m;
        return nullptr;
    }
};

TEST_F(GymMachineTest, PurchaseIsStoredAndHoldsInTheNextRun) {
    Boot([](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetInt("MartTutorial", 1);
    });
    GymMachine* claw = Station(MachineType::ClawMachine, 1);
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->purchasedPref, "ClawMachine_purchased_1");
    EXPECT_FALSE(claw->isPurchased);
    EXPECT_TRUE(claw->Locked->activeSelf());
    EXPECT_FALSE(claw->Model->activeSelf());
    // Some stations start bought, so the test compares against this count rather than a fixed
    // number.
    const auto before = gm().PurchasedMachines.size();
    claw->Purchase();
    EXPECT_EQ(session->store().GetInt("ClawMachine_purchased_1"), 1);
    EXPECT_TRUE(claw->Model->activeSelf());
    EXPECT_FALSE(claw->Locked->activeSelf());
    EXPECT_EQ(gm().PurchasedMachines.size(), before + 1);
    // Setup runs again on a station that is already bought; repeating it must not append a second
    // entry to PurchasedMachines.
    claw->SetUpMachine();
    EXPECT_EQ(gm().PurchasedMachines.size(), before + 1) << "a bought station is listed once";
    ASSERT_EQ(session->recordedAnalytics()->events().back().name, "ItemPurchased");

    // The next run reads it back from the store.
    session->store().Save();
    // The value is copied out first because the store is reached through the session, which the
    // reset destroys. The next Boot is then seeded with what was really written.
    const int stored = session->store().GetInt("ClawMachine_purchased_1");
    session.reset();
    Boot([&](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetInt("ClawMachine_purchased_1", stored);
    });
    // Nothing calls Purchase in this second run, so the flag can only come from the stored key.
    EXPECT_TRUE(Station(MachineType::ClawMachine, 1)->isPurchased);
    EXPECT_FALSE(Station(MachineType::ClawMachine, 0)->purchasedPref.empty());
}

TEST_F(GymMachineTest, ThreePlaysBreakAStationAndOneRepairRestoresIt) {
    Boot();
    GymMachine* moto = Station(MachineType::MotoGp, 0);
    ASSERT_NE(moto, nullptr);
    ASSERT_TRUE(moto->isPurchased) << "MotoGp 0 starts bought";
    EXPECT_EQ(moto->HealthKey(), "MotoGp0_Health");
    // The same collider is checked in all three states: off while the station works, on once it
    // breaks, off again after the repair.
    auto* modelCollider = moto->Model->GetComponent<bh::Collider>();
    EXPECT_FALSE(modelCollider->enabled()) << "a working station's model is not a repair target";
    // health() reads and health(v) writes, so from a full 3 the loop writes 2, 1 and 0. The third
    // write is the one that breaks the station.
    for (int i = 0; i < 3; ++i) moto->health(moto->health() - 1);
    EXPECT_EQ(session->store().GetInt("MotoGp0_Health"), 0);
    EXPECT_FALSE(moto->isRepaired);
    EXPECT_TRUE(moto->RepairError->activeSelf());
    EXPECT_TRUE(moto->repairParticle->activeSelf());
    EXPECT_TRUE(modelCollider->enabled()) << "the wrench reaches a broken station through its model";
    moto->health(GymMachine::kFullHealth);
    EXPECT_TRUE(moto->isRepaired);
    EXPECT_FALSE(moto->RepairError->activeSelf());
    EXPECT_FALSE(modelCollider->enabled());
}

TEST_F(GymMachineTest, ThePoolAlwaysStoresFullHealth) {
    Boot();
    GymMachine* pool = Station(MachineType::SwimingPool, 0);
    ASSERT_NE(pool, nullptr);
    // Zero, a negative, a partial and an excessive value must all end as 3, so no write can put
    // the pool into the broken state.
    for (int v : {0, -4, 2, 7}) {
        pool->health(v);
        EXPECT_EQ(session->store().GetInt("SwimingPool0_Health"), 3) << v;
        EXPECT_TRUE(pool->isRepaired);
    }
    EXPECT_FALSE(pool->RepairError->activeSelf());
}

TEST_F(GymMachineTest, ScreenCyclesFramesOnGameTimeAndWarnsWithoutRendererOrSound) {
    Boot();
    GymMachine* moto = Station(MachineType::MotoGp, 0);
    ASSERT_NE(moto->_screenRenderer, nullptr);
    moto->StartAnimation();
    // Reads the property block afresh on each call, so every comparison sees the texture set at
    // that moment.
    auto frame = [&] {
        return moto->_screenRenderer->GetPropertyBlock().GetTexture(GymMachine::kScreenTextureProperty);
    };
    EXPECT_EQ(frame(), moto->_textures[0]);
    // Steps just past one delay, so the first switch is due but the second is not, as long as the
    // delay is longer than 0.02 s.
    StepSeconds(moto->_delayBetweenTextures + 0.02f);
    EXPECT_EQ(frame(), moto->_textures[1]);
    EXPECT_FALSE(moto->_screenRenderer->material()->HasTexture(GymMachine::kScreenTextureProperty))
        << "frames go to the renderer's own block, never the shared material";
    moto->StopAnimation();
    // A cycle still running after the stop would replace the black texture during these two
    // seconds.
    StepSeconds(2.f);
    EXPECT_EQ(frame(), moto->_blackTexture);

    GymMachine* mole = Station(MachineType::WhatAMole, 0);
    // This station has no screen renderer, so the texture calls below can only warn. The capture
    // is created before them, and each message must appear exactly once.
    ASSERT_EQ(mole->_screenRenderer, nullptr);
    bh::LogCapture log;
    mole->ChangeTexture("x");
    mole->RemoveTexture();
    mole->_gameAudio = nullptr;
    mole->PlaySound(true);
    EXPECT_EQ(log.Count("Target Material or New Texture is not assigned."), 1);
    EXPECT_EQ(log.Count("Target Renderer is not assigned."), 1);
    EXPECT_EQ(log.Count("Aduio is not added"), 1);
}

/// Where `point` lies from the box of `o` (a unit cube scaled by its transform): 0 inside or on it, else the
/// distance on the ground plane.
float GroundDistanceToBox(const bh::GameObject& o, bh::Vec3 point) {
    const bh::Transform& t = o.transform();
    // Undoing the rotation lines the box up with the axes; scale is left in and carried by the
    // half extents. For a box 2 wide and 1 deep, a local point at x 1.5, z 0.9 gives dx 0.5 and dz
    // 0.4, so about 0.64. Height is ignored.
    const bh::Vec3 local = glm::inverse(t.rotation()) * (point - t.position());
    const bh::Vec3 half = t.lossyScale() * 0.5f;
    const float dx = std::max(0.f, std::fabs(local.x) - half.x);
    const float dz = std::max(0.f, std::fabs(local.z) - half.z);
    return std::sqrt(dx * dx + dz * dz);
}

TEST_F(GymMachineTest, AnUnboughtStationsStandInKeepsThePlayerOutLetsTheViewThroughAndShowsItsPrice) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    HoldClockAt(12.f);
    gm().stopCustomers = true;
    // Built again from what stands in the hall now (as opening more of the venue will), the navmesh keeps
    // the unbought stations out through their stand-ins alone.
    ASSERT_TRUE(bh::Navigation::Build(session->engine().scene(), bh::Navigation::CurrentSettings()));
    auto& walker = *gm().PlayerObject->GetComponent<bh::FirstPersonController>();
    walker.joystick = nullptr;
    int checked = 0;
    for (GymMachine* m : gm().Machines) {
        if (m->isPurchased) continue;
        ++checked;
        const std::string name = m->gameObject().name;
        ASSERT_TRUE(m->Locked->activeInHierarchy()) << name;
        bh::Transform* body = m->Locked->transform().Find("StandIn");
        ASSERT_NE(body, nullptr) << name;
        bh::Transform* sign = m->Locked->transform().Find("PriceLabel");
        ASSERT_NE(sign, nullptr) << name;
        EXPECT_EQ(sign->gameObject().GetComponent<bh::Text>()->text,
                  std::string(Name(m->type)) + "\n" + FormatShortest(m->PurchasePrice) + "$")
            << name;
        EXPECT_FALSE(m->gameObject().GetComponent<bh::Collider>()->enabled()) << name;

        // Walking straight at it from each side that can be reached never takes the player inside.
        const bh::Vec3 centre = m->transform().position();  // on the floor
        const float reach = std::max(body->lossyScale().x, body->lossyScale().z) + 1.f;
        int sides = 0;
        for (int side = 0; side < 4; ++side) {
            // Sides 0 to 3 start at +z, +x, -z and -x. A side with no navmesh within 0.2 m of its
            // start point is skipped, and the check after the loop demands that at least one
            // remains.
            const float a = glm::radians(90.f * static_cast<float>(side));
            bh::Vec3 from;
            if (!bh::Navigation::SamplePosition(centre + bh::Vec3(std::sin(a), 0.f, std::cos(a)) * reach,
                                                0.2f, from))
                continue;
            ++sides;
            gm().PlayerObject->transform().position(from);
            const bh::Vec3 to = centre - from;
            // Yaw 0 faces +z, hence x before z in atan2. From the +x side the direction is (-3, 0,
            // 0) and the yaw is -90 degrees.
            walker.SetLook(glm::degrees(std::atan2(to.x, to.z)), 0.f);
            walker.moveInput = {0.f, 1.f};
            float closest = 1e9f;
            // The minimum over all 90 frames is kept, so a player who passed through and came out
            // on the far side still fails.
            for (int f = 0; f < 90; ++f) {
                Frames(1);
                closest = std::min(closest, GroundDistanceToBox(body->gameObject(),
                                                                gm().PlayerObject->transform().position()));
            }
            walker.moveInput = {0.f, 0.f};
            EXPECT_GT(closest, 0.f) << name << ": the player walked into it from side " << side;
        }
        EXPECT_GT(sides, 0) << name << " cannot be walked up to";

        // The view ray passes through it to whatever the player can act on; it still blocks a ray that
        // looks for everything. The player steps back first, so its own tool volumes are out of the way.
        gm().PlayerObject->transform().position(centre + bh::Vec3(0.f, 0.f, -6.f));
        Frames(1);
        // The ray starts 2.5 m above the floor and is 3 m long, so it ends half a metre below the
        // floor at the station's centre.
        const bh::Vec3 above = centre + bh::Vec3(0.f, 2.5f, 0.f);
        const bh::Vec3 down{0.f, -1.f, 0.f};
        bh::RaycastHit hit;
        EXPECT_FALSE(
            bh::Physics::Raycast(above, down, 3.f, CameraRaycast::instance->interactableLayer, hit) &&
            hit.gameObject() == &body->gameObject())
            << name;
        EXPECT_TRUE(bh::Physics::Raycast(above, down, 3.f, bh::LayerMask::Everything(), hit) &&
                    hit.gameObject() == &body->gameObject())
            << name << " has no body of its own";
    }
    // Without this the loop would pass without checking anything if every station were already
    // bought.
    EXPECT_GT(checked, 2) << "the hall starts with stations to buy";
}

TEST_F(GymMachineTest, CustomersReachEveryBoughtStationAlsoOneBoughtDuringTheDay) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    GymMachine* claw = Station(MachineType::ClawMachine, 1);
    ASSERT_FALSE(claw->isPurchased);
    claw->Purchase();
    EXPECT_FALSE(claw->Locked->activeInHierarchy()) << "the stand-in and its price go once it is bought";
    EXPECT_TRUE(claw->gameObject().GetComponent<bh::Collider>()->enabled());
    const bh::Vec3 entrance = gm().CustomerSpawn->position();
    // The argument only labels failures. ASSERT_TRUE returns from the lambda, not from the test,
    // so a station without a path ends this pass but the later steps still run.
    const auto expectReachable = [&](const char* navmesh) {
        for (GymMachine* m : gm().PurchasedMachines) {
            const bh::Vec3 seat = m->pos->position();
            std::vector<bh::Vec3> path;
            ASSERT_TRUE(bh::Navigation::CalculatePath(entrance, seat, path)) << m->gameObject().name;
            // A path may end short of its target, so its last point is measured against the seat,
            // on the ground plane only because the seat may be at another height.
            const bh::Vec3 gap = path.back() - seat;
            EXPECT_LT(std::hypot(gap.x, gap.z), 0.35f) << m->gameObject().name << ", navmesh " << navmesh
                                                       << ": a customer cannot get to where it plays";
        }
    };
    // This test has not rebuilt the navmesh yet, so the claw machine must be reachable right after
    // its purchase.
    expectReachable("of the loaded hall");
    // Built again from what stands now (as opening more of the venue will).
    ASSERT_TRUE(bh::Navigation::Build(session->engine().scene(), bh::Navigation::CurrentSettings()));
    expectReachable("rebuilt after the purchase");
}

}  // namespace
}  // namespace brass::testing
