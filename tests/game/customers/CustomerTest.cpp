#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/GameFixture.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/venue/TimeManager.h"
#include "platform/navigation/NavMeshAgent.h"

namespace brass::testing {
namespace {

class CustomerTest : public GameTest {
protected:
    void BootAtNoon() {
        Boot([](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", 12.f);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    std::vector<GymMachine*> Bought() { return gm().PurchasedMachines; }
    /// Every bought station but `free` taken, so the next customer heads for that one.
    void OnlyFree(const GymMachine* free) {
        for (GymMachine* m : Bought()) m->isOccupied = m != free;
    }
    GymMachine* Station(MachineType type) {
        for (GymMachine* m : gm().Machines)
            if (m->type == type) return m;
        return nullptr;
    }
    /// Steps until `done`, at most `seconds` of game time; true once it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    Customer* Bring() {
        gm().GenerateCustomerNow();
        Customer* c = gm().CustomersSpawned.back().get();
        Frames(1);  // its Start sends it to the membership queue first
        return c;
    }
};

// Slots lie one unit apart: with the head at x = 10 the four customers stand at 10, 9, 8 and 7,
// all at the same z.
TEST_F(CustomerTest, QueueSlotsRunAlongNegativeX) {
    BootAtNoon();
    for (int i = 0; i < 4; ++i) {
        Bring();
        StepSeconds(2.5f);
    }
    StepSeconds(20.f);
    auto& counter = *CashCounterManager::Instance;
    ASSERT_EQ(counter.QueueSize(), 4u);
    const bh::Vec3 head = gm().CashCounterQueue->position();
    for (std::size_t k = 0; k < 4; ++k) {
        const bh::Vec3 p = counter.CustomerQueue[k]->transform().position();
        EXPECT_NEAR(p.x, head.x - static_cast<float>(k), 1e-3f) << k;
        EXPECT_NEAR(p.z, head.z, 1e-3f) << k;
    }
}

TEST_F(CustomerTest, ClaimsAreExclusiveAndOnlyWorkingFreeStationsArePicked) {
    BootAtNoon();
    // Break one bought station and occupy another: neither may be picked.
    std::vector<GymMachine*> bought;
    // Changing rooms are left out of the tally, which covers just the stations counted below.
    for (GymMachine* m : Bought())
        if (m->type != MachineType::ChangeRoom) bought.push_back(m);
    ASSERT_GE(bought.size(), 4u);
    bought[0]->health(0);
    bought[1]->isOccupied = true;
    std::set<GymMachine*> claimed;
    const std::size_t usable = bought.size() - 2;
    for (std::size_t i = 0; i < usable; ++i) {
        Customer* c = Bring();
        c->MoveToMachine();
        int occupied = 0;
        for (GymMachine* m : bought) occupied += m->isOccupied ? 1 : 0;
        // One station was occupied beforehand, so after the first search (i = 0) the count is 2. A
        // customer who took a claimed or broken station would leave the numbers short or break the
        // check after the loop.
        EXPECT_EQ(occupied, static_cast<int>(i) + 2) << "every search claims one more, never a taken one";
    }
    EXPECT_FALSE(bought[0]->isOccupied) << "a broken station is never picked";
    // Nothing free: the next customer heads for a waiting area, which may be by a broken or busy station.
    Customer* late = Bring();
    // The first search that finds nothing sends the customer to wait; the second, below, makes it
    // leave.
    late->MoveToMachine();
    EXPECT_TRUE(late->waitingArea);
    EXPECT_FALSE(late->leaving());
    late->MoveToMachine();
    EXPECT_TRUE(late->leaving()) << "no station after the wait: the customer leaves";
    EXPECT_EQ(ui().ErrorText->text, "No Machines Available!");
}

TEST_F(CustomerTest, AFinishedPlayCostsOneHealthAndFreesTheStation) {
    BootAtNoon();
    for (GymMachine* m : Bought())
        if (m->type != MachineType::MotoGp) m->isOccupied = true;  // leave only the racer free
    GymMachine* moto = nullptr;
    for (GymMachine* m : Bought())
        if (m->type == MachineType::MotoGp) moto = m;
    ASSERT_NE(moto, nullptr);
    Customer* c = Bring();
    // This reference turns empty when the customer is destroyed, which the raw pointer cannot
    // show. The checks after the play therefore go through it.
    bh::Ref<Customer> ref(c);
    c->MoveToMachine();
    EXPECT_TRUE(moto->isOccupied);
    StepSeconds(20.f);
    ASSERT_EQ(c->currentMach, moto) << "the customer should be playing on the racer by now";
    EXPECT_NEAR(glm::distance(c->transform().position(), moto->pos->position()), 0.f, 1e-3f);
    // Poll for the end of the play: it lasts 30 s from arrival.
    for (int i = 0; i < 40 * 60 && moto->health() == 3; ++i) Frames(1);
    EXPECT_EQ(moto->health(), 2);
    EXPECT_FALSE(moto->isOccupied);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->leaving());
    StepSeconds(9.9f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref) << "a leaving customer is gone 10 s later";
}

// Closes the venue while a customer is playing. The interrupted play must take health from 3 to 2,
// and no station may stay claimed into the next day.
TEST_F(CustomerTest, DayEndMidPlayFreesEveryStationAndCostsTheOneInUse) {
    BootAtNoon();
    Customer* c = Bring();
    c->MoveToMachine();
    StepSeconds(25.f);
    GymMachine* m = c->currentMach;
    ASSERT_NE(m, nullptr);
    for (GymMachine* other : gm().Machines) other->isOccupied = other == m || other->isOccupied;
    gm().DayEnded();
    // The customers react to the closing in their own updates, so frames have to pass before the
    // results are read.
    Frames(2);
    EXPECT_EQ(m->health(), 2) << "a play cut short by closing still wears the station";
    for (GymMachine* any : gm().Machines) EXPECT_FALSE(any->isOccupied) << any->purchasedPref;
    EXPECT_TRUE(c->leaving());
    EXPECT_EQ(c->currentMach, nullptr);
    EXPECT_EQ(CashCounterManager::Instance->QueueSize(), 0u);
    // A customer who comes after the closing leaves on its first frame.
    Customer* late = Bring();
    Frames(1);
    EXPECT_TRUE(late->leaving());
    EXPECT_TRUE(late->calledOnce);
}

// A swimmer is carried by the pool's body, which the navmesh leaves out: at the end of the swim, and at a
// closing in the middle of it, the customer is back on the floor at the pool's edge and walks out.
struct SwimEnd {
    const char* name;
    bool closing;  // the venue closes mid-swim; otherwise the swim runs to its end
};
void PrintTo(const SwimEnd& c, std::ostream* os) { *os << c.name; }

class SwimEndTest : public CustomerTest, public ::testing::WithParamInterface<SwimEnd> {};

TEST_P(SwimEndTest, TheSwimmerClimbsOutAtThePoolsEdgeAndWalksOut) {
    Boot([](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetFloat("Time", 12.f);
        s.SetInt(std::string(Name(LicensesPrefs::SwimingPoolLicense)), 1);
    });
    HoldClockAt(12.f);
    gm().stopCustomers = true;
    GymMachine* pool = Station(MachineType::SwimingPool);
    ASSERT_TRUE(pool && pool->Model && pool->pos);
    ASSERT_TRUE(StepUntil([&] { return pool->isPurchased; }, 5.f)) << "the licence brings the pool";
    OnlyFree(pool);
    Customer* c = Bring();
    const bh::Ref<Customer> ref(c);
    c->MoveToMachine();
    ASSERT_TRUE(StepUntil([&] { return ref && ref->currentMach == pool; }, 30.f)) << "never got to the pool";
    ASSERT_EQ(c->transform().parent(), &pool->Model->transform()) << "a swimmer is carried by the pool";
    if (GetParam().closing) {
        StepSeconds(5.f);
        gm().DayEnded();
        Frames(1);
    } else {
        ASSERT_TRUE(StepUntil([&] { return ref && ref->leaving(); }, 2.f * Customer::kPlayHalfSeconds + 5.f));
    }
    ASSERT_TRUE(ref && ref->leaving());
    EXPECT_EQ(c->transform().parent(), nullptr);
    // Out of the water where the swim began (the walk out may have begun), well clear of the pool's middle.
    EXPECT_LT(glm::distance(c->transform().position(), pool->pos->position()), 0.75f);
    EXPECT_GT(glm::distance(c->transform().position(), pool->Model->transform().position()), 1.f);
    Frames(2);
    EXPECT_TRUE(c->agent->isOnNavMesh()) << "the walk out starts from the middle of the pool";
    const bh::Vec3 edge = c->transform().position();
    StepSeconds(3.f);
    ASSERT_TRUE(ref);
    EXPECT_GT(glm::distance(c->transform().position(), edge), 1.f) << "the leaver never walked off";
}

INSTANTIATE_TEST_SUITE_P(Swims, SwimEndTest,
                         ::testing::Values(SwimEnd{"AtTheEndOfTheSwim", false}, SwimEnd{"AtAClosing", true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CustomerTest, AWalkHeldUpForGoodIsOverWithinTwoInGameHours) {
    BootAtNoon();
    GymMachine* moto = Station(MachineType::MotoGp);
    ASSERT_TRUE(moto && moto->isPurchased);
    OnlyFree(moto);
    Customer* c = Bring();
    const bh::Ref<Customer> ref(c);
    // Held up for good on its way (face to face with a worker in a passage one wide): it barely moves.
    c->agent->speed = 0.005f;
    c->MoveToMachine();
    const float twoHours = tm().CycleDuration * 2.f / 24.f;  // [game seconds]
    EXPECT_TRUE(StepUntil([&] { return ref && ref->currentMach == moto; }, twoHours))
        << "a customer who cannot get through walked on for over two in-game hours";
}

}  // namespace
}  // namespace brass::testing
