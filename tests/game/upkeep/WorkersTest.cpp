#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/hud/Tablet.h"
#include "game/business/TabletHandler.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/MechanicHandler.h"
#include "game/upkeep/UpkeepFixture.h"
#include "game/upkeep/WorkersManager.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/Navigation.h"

namespace brass::testing {
namespace {

constexpr float kTaskSeconds = 5.f;

class WorkersTest : public UpkeepTest {
protected:
    /// The venue at noon with the workers licence and the given hires, nobody coming.
    void BootStaff(bool licence, bool cleaner, bool mechanic, float cash = 0.f) {
        BootHere([&](bh::Store& s) {
            if (licence) s.SetInt("WorkersLicense", 1);
            if (cleaner) s.SetInt("Cleaner_Hired", 1);
            if (mechanic) s.SetInt("Mechanic_Hired", 1);
            s.SetFloat("GymCash", cash);
        });
    }
    WorkersManager& staff() { return *WorkersManager::instance; }
    CleanerHandler& cleaner() { return *staff().Cleaner; }
    MechanicHandler& mechanic() { return *staff().Mechanic; }
    static bool Present(const WalkingWorker& w) { return w.gameObject().activeSelf(); }
    /// Open for business: the first arrival of the day has come, and the hired workers set off.
    void OpenForBusiness() { gm().GymStarted(); }
    /// Steps until `done` holds or `seconds` of game time pass; true when it held. The work pays
    /// experience, so the level-up screen that stops the game is closed as the player would.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            if (ui().levelUpPanel->activeInHierarchy()) Tap(&ui().CloseLevelButton->gameObject());
            Frames(1);
        }
        return done();
    }
    void Run(float seconds) {
        StepUntil([] { return false; }, seconds);
    }
    /// A dirt stain exactly at `at`, listed and on the meter as the spawner would leave it.
    bh::GameObject& DirtAt(bh::Vec3 at) {
        bh::GameObject& o =
            session->engine().scene().Instantiate(mess().dirtPrefabs.front(), at, bh::QuatIdentity());
        mess().ListPiece(mess().dirts, o);
        return o;
    }
    bh::GameObject& GarbageAt(bh::Vec3 at) {
        bh::GameObject& o =
            session->engine().scene().Instantiate(mess().garbagePrefabs.front(), at, bh::QuatIdentity());
        mess().ListPiece(mess().garbages, o);
        return o;
    }
    /// The player takes a piece away with a tool: off its list, destroyed, booked.
    void PlayerCleans(bh::GameObject& piece) {
        for (auto* list : {&mess().garbages, &mess().dirts, &mess().smells})
            list->erase(std::remove(list->begin(), list->end(), bh::Ref<bh::GameObject>(piece)), list->end());
        bh::Destroy(piece);
        mess().RemoveGarbage(nullptr);
    }
    std::vector<GymMachine*> Bought() {
        std::vector<GymMachine*> out;
        for (GymMachine* m : gm().PurchasedMachines)
            if (m->type != MachineType::SwimingPool && m->type != MachineType::ChangeRoom) out.push_back(m);
        return out;
    }
    int Broken() {
        int n = 0;
        for (GymMachine* m : gm().PurchasedMachines) n += m->isRepaired ? 0 : 1;
        return n;
    }
};

// Places on the hall's floor, apart from each other.
const bh::Vec3 kSpots[] = {{-3.f, 0.f, -6.f}, {3.f, 0.f, -6.f},   {-8.f, 0.f, -1.5f}, {7.f, 0.f, -1.f},
                           {0.f, 0.f, -2.5f}, {-5.f, 0.f, -7.5f}, {9.f, 0.f, -3.f}};

TEST_F(WorkersTest, HiringNeedsTheLicenceAndTheCashAndStartsTheWorkerWhenTheVenueIsOpen) {
    struct Case {
        const char* name;
        bool licence;
        float cash;
        bool open;   // the venue is open for business at the hire
        bool offer;  // the reward offer instead of cash
        bool hired;
        float cashLeft;
    } cases[] = {
        {"no licence: locked and not tappable", false, 5000.f, true, false, false, 5000.f},
        {"too little cash", true, 399.f, true, false, false, 399.f},
        {"exactly the price, venue closed", true, 400.f, false, false, true, 0.f},
        {"cash to spare, venue open", true, 1000.f, true, false, true, 600.f},
        {"the reward offer", true, 0.f, true, true, true, 0.f},
    };
    for (const Case& c : cases) {
        BootStaff(c.licence, false, false, c.cash);
        if (c.open) OpenForBusiness();
        TabletHandler& tablet = *TabletHandler::Instance;
        tablet.OpenTablet();
        tablet.ShowScreen(content::TabletScreenFor("staffHiring"));
        bh::Button* card = staff().Items[0];
        EXPECT_EQ(staff().Locks[0]->activeSelf(), !c.licence) << c.name;
        EXPECT_EQ(staff().PriceBtns[0]->GetComponentInChildren<bh::Text>(true)->text, "400$") << c.name;
        EXPECT_EQ(staff().perdayText[0]->text, "20 /Day") << c.name;
        const bool tapped = Tap(&card->gameObject());
        EXPECT_EQ(tapped, c.licence) << c.name;
        if (tapped) {
            ASSERT_TRUE(ui().PurchasePanel->activeSelf()) << c.name;
            EXPECT_EQ(ui().nameText->text, "Cleaner") << c.name;
            Tap(c.offer ? &ui().UnlockWithADBtn->gameObject() : &ui().PurchaseBtn->gameObject());
        }
        Frames(1);
        EXPECT_EQ(session->store().GetInt("Cleaner_Hired", 0), c.hired ? 1 : 0) << c.name;
        EXPECT_FLOAT_EQ(gm().Cash(), c.cashLeft) << c.name;
        EXPECT_EQ(staff().PurchasedBtns[0]->activeSelf(), c.hired) << c.name;
        // Without the licence the price keeps its layout state.
        EXPECT_EQ(staff().PriceBtns[0]->activeSelf(), !c.hired) << c.name;
        // Hired while open, the cleaner comes in at once; hired while closed, at the next opening.
        EXPECT_EQ(Present(cleaner()) && cleaner().isWorking, c.hired && c.open) << c.name;
        if (c.hired && !c.open) {
            gm().DayStarted();
            EXPECT_TRUE(Present(cleaner()) && cleaner().isWorking) << c.name;
        }
        EXPECT_FALSE(Present(mechanic())) << c.name;
        // A kind hired is not sold again, by the card or by the panel's actions.
        if (c.hired) {
            ui().ClosePurchasePanel();
            const float before = gm().Cash() + 1000.f;
            gm().Cash(before);
            EXPECT_TRUE(Tap(&card->gameObject())) << c.name;
            EXPECT_FALSE(ui().PurchasePanel->activeSelf()) << c.name;
            staff().PayWithCash(WorkerType::Cleaner);
            EXPECT_FLOAT_EQ(gm().Cash(), before) << c.name;
        }
        session.reset();
    }
}

TEST_F(WorkersTest, AHiredWorkerComesBackAfterARestartAtTheNextOpeningOrAtOnceWhenOpen) {
    // Restarted in the morning before the doors open.
    Boot([](bh::Store& s) {
        s.SetInt("MartTutorial", 1);
        s.SetInt("WorkersLicense", 1);
        s.SetInt("Cleaner_Hired", 1);
        s.SetInt("Mechanic_Hired", 1);
        s.SetFloat("Time", 8.f);
    });
    gm().stopCustomers = true;
    EXPECT_FALSE(Present(cleaner()) || Present(mechanic()));
    EXPECT_TRUE(staff().PurchasedBtns[0]->activeSelf() && staff().PurchasedBtns[1]->activeSelf());
    // The refresh of the tablet starts nobody while the venue is not open for business.
    TabletHandler::Instance->SetupAllTabItems();
    EXPECT_FALSE(Present(cleaner()));
    // The opening brings them in, walking from the way out to their idle spots.
    ASSERT_TRUE(StepUntil([&] { return Present(cleaner()) && Present(mechanic()); }, 30.f));
    EXPECT_TRUE(cleaner().isWorking && mechanic().isWorking);
    ASSERT_TRUE(
        StepUntil([&] { return !cleaner().navAgent->hasPath() && !cleaner().isPerformingTask; }, 30.f));
    EXPECT_LT(glm::distance(cleaner().transform().position(), cleaner().idlePosition->position()), 0.6f);
    EXPECT_FALSE(cleaner().animator->GetBool("walk"));
    EXPECT_TRUE(cleaner().Phone->activeSelf());
    session.reset();

    // Restarted at noon: the first arrival of the day brings them in.
    BootStaff(true, true, false);
    cleaner().gameObject().SetActive(false);
    cleaner().isWorking = false;
    gm().isGymReallyOpen = gm().StartedcalledOnce = false;
    gm().stopCustomers = false;
    ASSERT_TRUE(StepUntil([&] { return Present(cleaner()); }, 30.f));
    EXPECT_TRUE(gm().isGymReallyOpen && cleaner().isWorking);
}

TEST_F(WorkersTest, TheCleanerCleansFiveInARowPausesThenCleansTheRestAndBooksEachOnce) {
    BootStaff(true, true, false);
    for (const bh::Vec3& at : kSpots) DirtAt(at);
    ASSERT_NEAR(Meter(), 0.35f, 1e-4f);
    const int xp = Xp();
    OpenForBusiness();
    // Work starts one check after the cleaner reaches its idle spot.
    ASSERT_TRUE(StepUntil([&] { return cleaner().isPerformingTask; }, 30.f));
    bool sawCloth = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            sawCloth = sawCloth || (cleaner().cloth->activeSelf() && cleaner().animator->GetBool("dirt"));
            return cleaner().isWaitingAtIdle;
        },
        120.f));
    EXPECT_TRUE(sawCloth);
    EXPECT_EQ(cleaner().tasksDone, 5);
    EXPECT_EQ(mess().MessCount(), 2);
    EXPECT_NEAR(Meter(), 0.10f, 1e-4f);
    // The pause: nothing taken during it.
    Run(7.5f);
    EXPECT_EQ(mess().MessCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return mess().MessCount() == 0 && !cleaner().isPerformingTask; }, 90.f));
    EXPECT_EQ(cleaner().tasksDone, 7);
    EXPECT_NEAR(Meter(), 0.f, 1e-4f);
    // Experience for every piece; a level-up may have taken some of it into the level.
    EXPECT_TRUE(Xp() != xp || LevelUpManager::instance->Level() > 0);
    // Nothing left: it pauses and keeps checking, and takes new mess at a following check.
    Run(12.f);
    DirtAt(kSpots[0]);
    ASSERT_TRUE(StepUntil([&] { return mess().MessCount() == 0; }, 60.f));
    EXPECT_EQ(cleaner().tasksDone, 8);
}

TEST_F(WorkersTest, TheCleanerLeavesMessOthersTookAndWhatItCannotReach) {
    BootStaff(true, true, false);
    // A floor of its own far outside the hall, which no walk reaches.
    bh::GameObject& island = session->engine().scene().CreateObject("Island");
    island.transform().position({40.f, -0.05f, 0.f});
    auto& floor = island.AddComponent<bh::NavMeshSource>();
    floor.kind = bh::NavMeshSource::Kind::Walkable;
    floor.size = {4.f, 0.1f, 4.f};
    ASSERT_TRUE(bh::Navigation::Build(session->engine().scene(), bh::Navigation::CurrentSettings()));
    bh::GameObject& away = DirtAt({40.f, 0.f, 0.f});
    bh::GameObject& offFloor = GarbageAt({0.f, 0.f, 60.f});
    bh::GameObject& a = DirtAt(kSpots[0]);
    bh::GameObject& b = DirtAt(kSpots[1]);
    bh::LogCapture log;
    bh::Log::SetMinLevel(bh::LogLevel::Info);
    OpenForBusiness();
    // The player sweeps away the piece the cleaner walks to: it turns to another at once.
    ASSERT_TRUE(StepUntil(
        [&] {
            const bh::GameObject* t = cleaner().currentTask().get();
            return cleaner().isPerformingTask && (t == &a || t == &b) && cleaner().navAgent->hasPath();
        },
        60.f));
    bh::GameObject* first = cleaner().currentTask().get();
    bh::GameObject* other = first == &a ? &b : &a;
    PlayerCleans(*first);
    Frames(2);
    EXPECT_EQ(log.Count(WalkingWorker::kTaskGoneLine), 1);
    // The other piece: the player takes it during the cleaner's five seconds on it; booked once, by the
    // player.
    ASSERT_TRUE(StepUntil(
        [&] { return cleaner().currentTask().get() == other && cleaner().cloth->activeSelf(); }, 60.f));
    const float meter = Meter();
    PlayerCleans(*other);
    EXPECT_NEAR(Meter(), meter - GarbageHandler::kItemWorth, 1e-4f);
    Run(kTaskSeconds + 0.5f);
    EXPECT_NEAR(Meter(), meter - GarbageHandler::kItemWorth, 1e-4f);
    // The two pieces it cannot get to are given up, and the cleaner goes on to its pause.
    ASSERT_TRUE(StepUntil([&] { return cleaner().isWaitingAtIdle; }, 60.f));
    EXPECT_EQ(cleaner().tasksDone, 0);
    EXPECT_TRUE(CleanerHandler::TaskStillAvailable(bh::Ref<bh::GameObject>(away)));
    EXPECT_TRUE(CleanerHandler::TaskStillAvailable(bh::Ref<bh::GameObject>(offFloor)));
    EXPECT_GE(log.Count("gave up a task"), 2);
    Run(30.f);
    EXPECT_FALSE(cleaner().isPerformingTask && cleaner().navAgent->hasPath() &&
                 glm::distance(cleaner().navAgent->destination(), away.transform().position()) < 1.f);
}

TEST_F(WorkersTest, AWalkOverItsTimeStopsAndTheNextCheckTriesTheTaskAgain) {
    BootStaff(true, true, false);
    OpenForBusiness();
    ASSERT_TRUE(StepUntil(
        [&] {
            return Present(cleaner()) && !cleaner().navAgent->hasPath() &&
                   glm::distance(cleaner().transform().position(), cleaner().idlePosition->position()) < 0.6f;
        },
        30.f));
    // Held up on its way (as by another worker in a narrow place): it walks far slower than its time
    // limit allows, which is worked out at no less than 0.1 m/s.
    bh::Vec3 spot = kSpots[0];
    for (const bh::Vec3& at : kSpots)
        if (glm::distance(at, cleaner().idlePosition->position()) <
            glm::distance(spot, cleaner().idlePosition->position()))
            spot = at;
    const float speed = cleaner().navAgent->speed;
    cleaner().navAgent->speed = 0.005f;
    // Held weakly: the cleaner destroys it.
    const bh::Ref<bh::GameObject> stain(DirtAt(spot));
    bh::LogCapture log;
    bh::Log::SetMinLevel(bh::LogLevel::Info);
    ASSERT_TRUE(StepUntil([&] { return log.Count("over its time") > 0; }, 400.f))
        << "the slow walk never ran over its time";
    EXPECT_FALSE(cleaner().isPerformingTask);
    EXPECT_EQ(log.Count("gave up a task"), 0) << "a walk over its time is not a task out of reach";
    // Free to walk again: the same piece is taken up at a following check, the same day.
    cleaner().navAgent->speed = speed;
    ASSERT_TRUE(StepUntil([&] { return !CleanerHandler::TaskStillAvailable(stain); }, 60.f))
        << "the task was dropped for the rest of the day";
    EXPECT_EQ(cleaner().tasksDone, 1);
}

TEST_F(WorkersTest, AWorkerHeldUpOnItsWayGivesWayTowardsItsIdleSpot) {
    BootStaff(true, true, false);
    OpenForBusiness();
    const bh::Vec3 idle = cleaner().idlePosition->position();
    ASSERT_TRUE(StepUntil(
        [&] {
            return Present(cleaner()) && !cleaner().navAgent->hasPath() &&
                   glm::distance(cleaner().transform().position(), idle) < 0.6f;
        },
        30.f));
    // The stain farthest from the idle spot: the cleaner is well on its way when it is held up.
    bh::Vec3 spot = kSpots[0];
    for (const bh::Vec3& at : kSpots)
        if (glm::distance(at, idle) > glm::distance(spot, idle)) spot = at;
    DirtAt(spot);
    ASSERT_TRUE(StepUntil(
        [&] {
            return cleaner().isPerformingTask && glm::distance(cleaner().transform().position(), idle) > 3.f;
        },
        60.f));
    const float speed = cleaner().navAgent->speed;
    cleaner().navAgent->speed = 0.005f;  // held up, as by a customer face to face in a narrow place
    bh::LogCapture log;
    bh::Log::SetMinLevel(bh::LogLevel::Info);
    ASSERT_TRUE(StepUntil([&] { return log.Count("over its time") > 0; }, 400.f));
    Frames(1);
    // Standing where it was stopped, it would hold the other up for good: it heads back, out of the way.
    EXPECT_TRUE(cleaner().navAgent->hasPath() &&
                glm::distance(cleaner().navAgent->destination(), idle) < 0.6f)
        << "the worker stayed standing where its walk was held up";
    cleaner().navAgent->speed = speed;
}

TEST_F(WorkersTest, AWorkerHiredWhileOpenStartsAtOnceAlsoAfterAClosingWithNobodyInside) {
    BootStaff(true, false, false, 1000.f);
    OpenForBusiness();
    ASSERT_EQ(gm().CustomerCount(), 0);
    gm().DayEnded();
    // The next morning: the day's screen closed, the doors open, the first pass of the arrival loop.
    gm().DaySummaryClosed();
    HoldClockAt(12.f);
    gm().DayStarted();
    ASSERT_TRUE(StepUntil([&] { return gm().isGymReallyOpen; }, 60.f))
        << "the venue never opened for business on the day after a closing with nobody inside";
    staff().PayWithCash(WorkerType::Cleaner);
    ASSERT_EQ(session->store().GetInt("Cleaner_Hired", 0), 1);
    EXPECT_TRUE(Present(cleaner()) && cleaner().isWorking);
}

TEST_F(WorkersTest, TheMechanicRepairsThreeInARowPausesThenTheFourthAndPaysNothing) {
    BootStaff(true, false, true);
    std::vector<GymMachine*> stations = Bought();
    ASSERT_GE(stations.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) stations[i]->health(0);
    ASSERT_EQ(Broken(), 4);
    const int xp = Xp();
    OpenForBusiness();
    bool sawWrench = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            sawWrench = sawWrench || (mechanic().wrench->activeSelf() && mechanic().animator->GetBool("fix"));
            return mechanic().isWaitingAtIdle && mechanic().tasksDone > 0;
        },
        150.f));
    EXPECT_TRUE(sawWrench);
    EXPECT_EQ(mechanic().tasksDone, 3);
    EXPECT_EQ(Broken(), 1);
    ASSERT_TRUE(StepUntil([&] { return Broken() == 0 && !mechanic().isPerformingTask; }, 90.f));
    EXPECT_EQ(mechanic().tasksDone, 4);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(stations[i]->health(), GymMachine::kFullHealth);
    EXPECT_EQ(Xp(), xp);
    // The player repairs the station it walks to: it turns to the other broken one.
    Run(10.f);
    stations[0]->health(0);
    stations[1]->health(0);
    ASSERT_TRUE(
        StepUntil([&] { return mechanic().isPerformingTask && mechanic().navAgent->hasPath(); }, 30.f));
    GymMachine* first = mechanic().currentTask();
    ASSERT_NE(first, nullptr);
    first->health(GymMachine::kFullHealth);
    Frames(2);
    EXPECT_NE(mechanic().currentTask(), first);
    ASSERT_TRUE(StepUntil([&] { return Broken() == 0; }, 60.f));
    EXPECT_EQ(mechanic().tasksDone, 5);
}

TEST_F(WorkersTest, AtClosingWithNobodyInsideTheWorkersWalkOutAndStayAway) {
    BootStaff(true, true, true);
    OpenForBusiness();
    DirtAt(kSpots[2]);
    Bought().front()->health(0);
    ASSERT_TRUE(StepUntil([&] { return cleaner().isPerformingTask && mechanic().isPerformingTask; }, 60.f));
    ASSERT_EQ(gm().CustomerCount(), 0);
    gm().DayEnded();
    EXPECT_FALSE(gm().isGymReallyOpen);
    EXPECT_FALSE(cleaner().isWorking || mechanic().isWorking);
    EXPECT_TRUE(cleaner().leaving() && mechanic().leaving());
    // Asked again (every leaving customer asks): nothing changes.
    staff().StopWorkers();
    EXPECT_TRUE(cleaner().leaving());
    ASSERT_TRUE(StepUntil([&] { return !Present(cleaner()) && !Present(mechanic()); }, 60.f));
    // Abandoned work stays where it was.
    EXPECT_EQ(mess().MessCount(), 1);
    EXPECT_EQ(Broken(), 1);
    // A refresh of the tablet at night brings nobody back.
    TabletHandler::Instance->SetupAllTabItems();
    Run(10.f);
    EXPECT_FALSE(Present(cleaner()) || Present(mechanic()));
}

}  // namespace
}  // namespace brass::testing
