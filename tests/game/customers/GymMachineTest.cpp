#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/customers/GymMachine.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"

namespace brass::testing {
namespace {

class GymMachineTest : public GameTest {
protected:
    GymMachine* Station(MachineType t, int id) {
        for (GymMachine* m : gm().Machines)
            if (m->type == t && m->Id == id) return m;
        return nullptr;
    }
};

TEST_F(GymMachineTest, PurchaseIsStoredAndHoldsInTheNextRun) {
    Boot();
    GymMachine* claw = Station(MachineType::ClawMachine, 1);
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->purchasedPref, "ClawMachine_purchased_1");
    EXPECT_FALSE(claw->isPurchased);
    EXPECT_TRUE(claw->Locked->activeSelf());
    EXPECT_FALSE(claw->Model->activeSelf());
    const auto before = gm().PurchasedMachines.size();
    claw->Purchase();
    EXPECT_EQ(session->store().GetInt("ClawMachine_purchased_1"), 1);
    EXPECT_TRUE(claw->Model->activeSelf());
    EXPECT_FALSE(claw->Locked->activeSelf());
    EXPECT_EQ(gm().PurchasedMachines.size(), before + 1);
    claw->SetUpMachine();
    EXPECT_EQ(gm().PurchasedMachines.size(), before + 1) << "a bought station is listed once";
    ASSERT_EQ(session->recordedAnalytics()->events().back().name, "ItemPurchased");

    // The next run reads it back from the store.
    session->store().Save();
    const int stored = session->store().GetInt("ClawMachine_purchased_1");
    session.reset();
    Boot([&](bh::Store& s) { s.SetInt("ClawMachine_purchased_1", stored); });
    EXPECT_TRUE(Station(MachineType::ClawMachine, 1)->isPurchased);
    EXPECT_FALSE(Station(MachineType::ClawMachine, 0)->purchasedPref.empty());
}

TEST_F(GymMachineTest, ThreePlaysBreakAStationAndOneRepairRestoresIt) {
    Boot();
    GymMachine* moto = Station(MachineType::MotoGp, 0);
    ASSERT_NE(moto, nullptr);
    ASSERT_TRUE(moto->isPurchased) << "MotoGp 0 starts bought";
    EXPECT_EQ(moto->HealthKey(), "MotoGp0_Health");
    auto* modelCollider = moto->Model->GetComponent<bh::Collider>();
    EXPECT_FALSE(modelCollider->enabled()) << "a working station's model is not a repair target";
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
    auto frame = [&] {
        return moto->_screenRenderer->GetPropertyBlock().GetTexture(GymMachine::kScreenTextureProperty);
    };
    EXPECT_EQ(frame(), moto->_textures[0]);
    StepSeconds(moto->_delayBetweenTextures + 0.02f);
    EXPECT_EQ(frame(), moto->_textures[1]);
    EXPECT_FALSE(moto->_screenRenderer->material()->HasTexture(GymMachine::kScreenTextureProperty))
        << "frames go to the renderer's own block, never the shared material";
    moto->StopAnimation();
    StepSeconds(2.f);
    EXPECT_EQ(frame(), moto->_blackTexture);

    GymMachine* mole = Station(MachineType::WhatAMole, 0);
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

}  // namespace
}  // namespace brass::testing
