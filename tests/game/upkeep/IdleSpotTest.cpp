#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/customers/Customer.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/UpkeepFixture.h"
#include "game/upkeep/WorkersManager.h"
#include "platform/navigation/NavMeshAgent.h"

namespace brass::testing {
namespace {

class IdleSpotTest : public UpkeepTest {
protected:
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            if (ui().levelUpPanel->activeInHierarchy()) Tap(&ui().CloseLevelButton->gameObject());
            Frames(1);
        }
        return done();
    }
};

// A worker stands at its idle spot for most of a quiet day, in the crowd of walking figures. Beside the
// dance floor's corner it closed the way past that corner, and a customer going west along the dance floor
// to the arcade machine stood against it until its walk timed out: the idle cleaner lets the customer by.
TEST_F(IdleSpotTest, ACustomerWalksPastTheIdleCleanerToTheStationBeyondTheDanceFloor) {
    BootHere([](bh::Store& s) {
        s.SetInt("WorkersLicense", 1);
        s.SetInt("Cleaner_Hired", 1);
    });
    gm().GymStarted();
    CleanerHandler& cleaner = *WorkersManager::instance->Cleaner;
    const auto idle = [&] {
        const bh::Vec3 at = cleaner.transform().position(), spot = cleaner.idlePosition->position();
        return cleaner.isWorking && std::hypot(at.x - spot.x, at.z - spot.z) < 0.6f &&
               !cleaner.navAgent->hasPath();
    };
    ASSERT_TRUE(StepUntil(idle, 60.f)) << "the cleaner reached its idle spot";
    // It wipes a stain east of the dance floor and comes back to its spot from there.
    bh::GameObject& stain = session->engine().scene().Instantiate(mess().dirtPrefabs.front(),
                                                                  {-0.3f, 0.f, -0.6f}, bh::QuatIdentity());
    mess().ListPiece(mess().dirts, stain);
    ASSERT_TRUE(StepUntil([&] { return cleaner.isPerformingTask; }, 30.f));
    ASSERT_TRUE(StepUntil([&] { return !cleaner.isPerformingTask && idle(); }, 60.f));
    // The only free station lies beyond the dance floor.
    GymMachine* target = Station(MachineType::ArcadeMachine, 0);
    ASSERT_NE(target, nullptr);
    for (GymMachine* m : gm().Machines) m->isOccupied = m != target;
    gm().GenerateCustomerNow();
    Frames(1);
    Customer* c = gm().CustomersSpawned.back().get();
    ASSERT_NE(c, nullptr);
    // From beside the membership counter, its way west along the dance floor's edge.
    ASSERT_TRUE(c->agent->Warp({2.f, 0.f, -2.f}));
    c->MoveToMachine();
    // Two in-game hours at the default clock.
    EXPECT_TRUE(StepUntil([&] { return c->currentMach == target; }, 30.f))
        << "the customer stands at (" << c->transform().position().x << ", " << c->transform().position().z
        << "), the cleaner at (" << cleaner.transform().position().x << ", "
        << cleaner.transform().position().z << ")";
}

}  // namespace
}  // namespace brass::testing
