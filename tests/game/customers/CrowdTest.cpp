/*
 * Runs the real scene and checks what its figures do over time: idle animation variants, a playing
 * customer's hands on a station, the club's lights and dancers, and the ring and club switched by
 * the clock. Each test boots at noon with the clock held and then steps game time itself, so its
 * expectations depend on how many seconds or frames have passed. Animator parameters, limb weights
 * and the material colour are read back as the visible result. Where a test loops over whole
 * boots, it resets the session at the end of each pass so the next one starts from a fresh venue.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/GameFixture.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/ClubHandler.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/customers/IKMovement.h"
#include "game/customers/IdleAnimationHandler.h"
#include "game/customers/NPCsManager.h"
#include "game/customers/machineIKHolder.h"

namespace brass::testing {
namespace {

using bh::AvatarIKGoal;

class CrowdTest : public GameTest {
protected:
    // The hour is given twice: the stored value is what the venue boots with, and the hold keeps
    // it there while a test steps many seconds. With `stopCustomers` set, the only customers are
    // those a test brings.
    void BootAt(float hours) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", hours);
        });
        HoldClockAt(hours);
        gm().stopCustomers = true;
    }
    // Asks for activity in the hierarchy, so an object under an inactive parent counts as hidden,
    // as does a null pointer.
    static bool Shown(const bh::GameObject* o) { return o && o->activeInHierarchy(); }
    /// A customer served at the counter and now playing on a station.
    Customer* PlayingCustomer() {
        CashCounterManager& counter = *CashCounterManager::Instance;
        gm().GenerateCustomerNow();
        StepSeconds(22.f);
        if (counter.QueueSize() != 1) return nullptr;
        // Taken before the sale, because the front of the queue need not be this customer
        // afterwards.
        Customer* c = counter.CustomerQueue[0].get();
        counter.StartRegister();
        counter.SelectSubsciption(counter.sub);
        // Waits at most 1800 frames, 30 s at 60 frames a second, for the customer to reach a
        // station. If none is reached the result is null, which callers must check.
        for (int i = 0; i < 60 * 30 && !c->currentMach; ++i) Frames(1);
        Frames(2);
        return c->currentMach ? c : nullptr;
    }
};

TEST_F(CrowdTest, AFigureStandingStillPlaysAnIdleVariantForAWhileAndWalkingCutsItOff) {
    BootAt(12.f);
    bh::GameObject& figure = session->engine().scenes().activeScene()->CreateObject("Stander");
    auto& animator = figure.AddComponent<bh::Animator>();
    auto& idle = figure.AddComponent<IdleAnimationHandler>();
    idle.minIdleTime = idle.maxIdleTime = 5.f;  // an exact pause, so the test knows when it ends
    Frames(1);
    // With a 5 s pause and an 8 s variant, the checks fall at about 4.9 s (still pausing), 5.1 s
    // (variant begun), 12.9 s (still playing) and 13.2 s (default idle again).
    StepSeconds(4.9f);
    EXPECT_EQ(animator.GetFloat("idle"), 0.f) << "the pause is not over";
    std::set<float> variants;
    StepSeconds(0.2f);
    ASSERT_TRUE(idle.isIdleVariantPlaying);
    variants.insert(animator.GetFloat("idle"));
    StepSeconds(7.8f);
    EXPECT_NE(animator.GetFloat("idle"), 0.f) << "a variant plays for 8 s";
    StepSeconds(0.3f);
    EXPECT_EQ(animator.GetFloat("idle"), 0.f) << "then the default idle again";
    EXPECT_FALSE(idle.isIdleVariantPlaying);
    // Through many pauses every variant comes up, and only those.
    for (int i = 0; i < 40; ++i) {
        // A pass lasts 13.1 s against a cycle of about 13 s, so the sampling point drifts by some
        // 0.1 s a pass. Over 40 passes that is about 4 s, which still falls inside the 8 s
        // variant, so the default 0 is not collected.
        StepSeconds(5.1f);
        variants.insert(animator.GetFloat("idle"));
        StepSeconds(8.f);
    }
    EXPECT_EQ(variants, (std::set<float>{0.3f, 0.6f, 0.9f}));
    StepSeconds(5.1f);
    ASSERT_TRUE(idle.isIdleVariantPlaying);
    animator.SetFloat("Blend", 0.5f);  // it walks off
    Frames(1);
    EXPECT_EQ(animator.GetFloat("idle"), 0.f);
    EXPECT_FALSE(idle.isIdleVariantPlaying);
}

TEST_F(CrowdTest, APlayingCustomerHoldsTheStationsHandlesAndLetsGoWhenDoneOrAtDayEnd) {
    for (bool dayEnds : {false, true}) {
        BootAt(12.f);
        Customer* c = PlayingCustomer();
        ASSERT_NE(c, nullptr) << "no customer came to play";
        GymMachine& m = *c->currentMach;
        const auto* holder = m.GetComponent<machineIKHolder>();
        ASSERT_NE(holder, nullptr) << Name(m.type) << " has no limb targets";
        bh::Animator& a = *c->animator;
        for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
            EXPECT_FLOAT_EQ(a.GetIKPositionWeight(g), 1.f) << Name(m.type);
            EXPECT_FLOAT_EQ(a.GetIKRotationWeight(g), 1.f);
        }
        EXPECT_LT(
            glm::distance(a.GetIKPosition(AvatarIKGoal::RightHand), holder->rightHandTarget->position()),
            1e-4f);
        EXPECT_FLOAT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.f)
            << "no target: the foot hangs free";
        // The customer is destroyed some time after it starts to leave, which would leave `c` and
        // `a` dangling. This reference tells whether it still exists before they are read again.
        bh::Ref<Customer> ref(c);
        if (dayEnds) {
            gm().DayEnded();
            Frames(2);
        } else {
            // Just past the 30 s play, and well short of the 10 s a leaving customer stays in the
            // scene.
            StepSeconds(31.f);
        }
        ASSERT_TRUE(ref) << "the customer is still walking out";
        for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand})
            EXPECT_FLOAT_EQ(a.GetIKPositionWeight(g), 0.f) << (dayEnds ? "day end" : "play over");
        // After a normal play only the weights drop to 0 and targeting stays on; the day end turns
        // the switch itself off.
        EXPECT_EQ(ref->GetComponent<IKMovement>()->ikActive, !dayEnds)
            << "the day end switches limb targeting off";
        session.reset();
    }
}

TEST_F(CrowdTest, TheClubCyclesItsLightThroughRedGreenAndBlueWhileItsDancersDance) {
    BootAt(12.f);
    ClubHandler& club = *ClubHandler::instance;
    ASSERT_TRUE(club.mat);
    EXPECT_EQ(club.mat->color, ClubHandler::kRestColor);
    EXPECT_FALSE(Shown(club.DancingNPCs));
    club.StartClub();
    EXPECT_TRUE(Shown(club.DancingNPCs));
    std::set<float> dances;
    for (int i = 0; i < 20; ++i) {
        club.StartClub();  // each start draws the dances again
        for (bh::Animator* a : club.MaleDancerNPC) {
            EXPECT_TRUE(a->GetBool("DanceM"));
            dances.insert(a->GetFloat("Blend"));
        }
        for (bh::Animator* a : club.FemaleDancerNPC) {
            EXPECT_TRUE(a->GetBool("DanceF"));
            dances.insert(a->GetFloat("Blend"));
        }
    }
    EXPECT_EQ(dances, (std::set<float>{0.f, 1.f})) << "both dances come up";
    // At 1 per second a full cycle takes about 3 s: green leads after 1 s, blue after 2, red after 3.
    const auto strongest = [&] {
        // Ties go to red first, then to green.
        const bh::Color c = club.mat->color;
        return c.r >= c.g && c.r >= c.b ? 'r' : c.g >= c.b ? 'g' : 'b';
    };
    club.StartClub();
    EXPECT_EQ(strongest(), 'r');
    StepSeconds(1.1f);
    EXPECT_EQ(strongest(), 'g');
    StepSeconds(1.f);
    EXPECT_EQ(strongest(), 'b');
    StepSeconds(1.f);
    EXPECT_EQ(strongest(), 'r');
    EXPECT_EQ(club.mat->GetColor(ClubHandler::kEmissionProperty), club.mat->color)
        << "the lights glow their colour";
    // At 1 per second a 60th of a second moves a channel by about 0.017, so the lower bound leaves
    // room for a small overshoot below 0, while the upper bound is exact.
    for (float ch : {club.r, club.g, club.b}) {
        EXPECT_GT(ch, -0.05f);
        EXPECT_LE(ch, 1.f);
    }
    club.CloseClub();
    EXPECT_FALSE(Shown(club.DancingNPCs));
    EXPECT_EQ(club.mat->color, ClubHandler::kRestColor);
}

TEST_F(CrowdTest, TheClockStartsTheRingAndTheClubInOpeningHoursAndTheClosingEndsThem) {
    BootAt(12.f);
    NPCsManager& npcs = *NPCsManager::instance;
    ClubHandler& club = *ClubHandler::instance;
    ASSERT_FALSE(npcs.WalkingNPCs.empty());
    for (bh::Animator* a : npcs.WalkingNPCs) EXPECT_TRUE(a->GetBool("Walk"));
    const bh::Vec3 walker = npcs.WalkingNPCs[0]->transform().position();
    // The clock runs its events again; each is reached a moment before its hour.
    tm().IsEventsOn = true;
    // The rows run in clock order: the ring started in the first must still be on in the second,
    // when the club joins it, and the third ends both.
    const struct {
        float hours;
        bool ring, club;
    } steps[] = {{12.95f, true, false}, {16.95f, true, true}, {17.95f, false, false}};
    for (const auto& s : steps) {
        tm().TimeOfDay(s.hours);
        // Setting the time does not check the events by itself here; the frames let the clock act
        // on the new hour before the state is read.
        Frames(2);
        EXPECT_EQ(Shown(npcs.FightingRing), s.ring) << s.hours;
        EXPECT_EQ(npcs.fightingNPCA->GetBool("FightA"), s.ring) << s.hours;
        EXPECT_EQ(npcs.fightingNPCB->GetBool("FightB"), s.ring) << s.hours;
        for (bh::Animator* a : npcs.CheeringNPCs) EXPECT_EQ(a->GetBool("Cheer"), s.ring) << s.hours;
        EXPECT_EQ(club.isNight, s.club) << s.hours;
    }
    StepSeconds(2.f);
    EXPECT_GT(glm::distance(npcs.WalkingNPCs[0]->transform().position(), walker), 1.f) << "walkers walk";
}

}  // namespace
}  // namespace brass::testing
