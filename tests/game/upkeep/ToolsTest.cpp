#include <gtest/gtest.h>

#include "game/business/Package.h"
#include "game/business/TabletHandler.h"
#include "game/player/CameraRaycast.h"
#include "game/upkeep/SprayHandler.h"
#include "game/upkeep/UpkeepFixture.h"
#include "game/upkeep/WrenchHandler.h"
#include "game/upkeep/broomHandler.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace brass::testing {
namespace {

enum class Job { Sweep, Spray, Repair };
// These words become parts of generated test names, where only letters, digits and underscores are
// allowed.
const char* NameOf(Job j) { return j == Job::Sweep ? "sweep" : j == Job::Spray ? "spray" : "repair"; }

class ToolsTest : public UpkeepTest {
protected:
    // The racer stands at (-2, 0, 4), 1.2 x 1.4 x 2 m; its front is at z = 3.
    GymMachine* Racer() { return Station(MachineType::MotoGp); }
    // With z = 1.9 the player stands 1.1 m from the racer's front, near enough for the wrench and
    // the spray.
    const bh::Vec3 kRacerFront{-2.f, 0.f, 1.9f};
    // Stains land at random places, so they are moved here to give each run the same view and
    // distance.
    const bh::Vec3 kOpenFloor{0.f, 0.f, -6.5f};

    /// Puts the job's target in place and stands in front of it, looking at it: the mess or the station.
    bh::GameObject* PlaceJob(Job job) {
        switch (job) {
            case Job::Sweep: {
                mess().PlaceRandomDirt();
                // The newest stain is the last in the list, so this is the one just placed.
                bh::GameObject* stain = mess().dirts.back().get();
                stain->transform().position(kOpenFloor);
                LookAt(kOpenFloor, kOpenFloor - bh::Vec3(0.f, 0.f, 0.9f));
                return stain;
            }
            case Job::Spray: {
                const std::vector<GymMachine*> bought = gm().PurchasedMachines;
                // A smell hangs over some bought station, so the list is cut down to the racer for
                // one call to force the place. It is put back before the look steps any frames.
                gm().PurchasedMachines = {Racer()};
                mess().PlaceSmell();
                gm().PurchasedMachines = bought;
                bh::GameObject* cloud = mess().smells.back().get();
                LookAt(cloud->transform().position(), kRacerFront);
                return cloud;
            }
            case Job::Repair:
                // Zero health makes the station need repair. It has to be set before the look, or
                // the ray would meet a working station and offer no wrench.
                Racer()->health(0);
                LookAt(Racer()->transform().position() + bh::Vec3(0.f, 1.f, 0.f), kRacerFront);
                return &Racer()->gameObject();
        }
        // Each job returns from its own case; this line serves the compiler, since an enum could
        // hold another value.
        return nullptr;
    }
    ToolsType ToolOf(Job job) {
        return job == Job::Sweep   ? ToolsType::Broom
               : job == Job::Spray ? ToolsType::Spray
                                   : ToolsType::Wrench;
    }
    bh::GameObject* ButtonOf(Job job) {
        return job == Job::Sweep   ? ui().BroomButton
               : job == Job::Spray ? ui().SprayButton
                                   : ui().RepairButton;
    }
    /// The job is done: the mess gone, or the station working.
    bool Done(Job job, const bh::Ref<bh::GameObject>& target) {
        // The reference turns empty once its object is gone, so that is asked first; an object
        // still waiting to be destroyed counts as gone too. A raw pointer could not tell.
        return job == Job::Repair ? Racer()->isRepaired : !target || target->destroying();
    }
    /// Frames of work the job takes at the fixed step: the stain's 101, the cloud's particles, the repair's 3
    /// s.
    int FramesFor(Job job, bh::GameObject* target) {
        // Sweeping and spraying are counted in frames at 60 per second, while the repair is given
        // in seconds and converted: 3 s make 180 frames.
        if (job == Job::Sweep) return 101;
        if (job == Job::Spray) return target->GetComponentInChildren<bh::ParticleSystem>()->maxParticles;
        // Rounding keeps a product just under a whole number from losing a frame in the cast.
        return static_cast<int>(std::lround(ToolHandler::Instance->wrenchHandler->repairSeconds * 60.f));
    }
};

class ToolJobTest : public ToolsTest, public ::testing::WithParamInterface<Job> {};

TEST_P(ToolJobTest, LookingTakesTheToolAndHoldingItsButtonFinishesTheJob) {
    const Job job = GetParam();
    BootHere();
    // Held as a reference rather than a pointer, because the loop below goes on asking about the
    // object after it may have been destroyed.
    bh::Ref<bh::GameObject> target = PlaceJob(job);
    ASSERT_TRUE(target);
    EXPECT_EQ(hands().EquipedTool, ToolOf(job)) << "looking at the target puts its tool in hand";
    EXPECT_TRUE(hands().HoldingSomthing);
    ASSERT_TRUE(Shown(ButtonOf(job))) << "the tool's button is offered";
    // Taken after the target was placed, so the meter already includes that item's share.
    const float meter = Meter();
    const int xp = Xp();
    const int frames = FramesFor(job, target.get());
    Hold(ButtonOf(job))->Press();
    int worked = 0;
    // The ten spare frames bound the loop: a job that never ends fails the assertion below instead
    // of hanging the run.
    while (!Done(job, target) && worked < frames + 10) {
        Frames(1);
        ++worked;
    }
    ASSERT_TRUE(Done(job, target)) << "the job never finished";
    // The mess jobs must take exactly the expected frames. The repair is timed in seconds, so the
    // frame on which it ends may be one off.
    EXPECT_NEAR(worked, frames, job == Job::Repair ? 1 : 0);
    EXPECT_GT(Xp(), xp) << "finished work pays";
    if (job == Job::Repair) {
        EXPECT_EQ(Racer()->health(), GymMachine::kFullHealth);
        EXPECT_FALSE(Shown(ui().RepairButton));
        EXPECT_FALSE(Shown(&ToolHandler::Instance->wrenchHandler->RepairFill->gameObject()));
    } else {
        // One finished job takes one item's worth, 0.05, off the meter.
        EXPECT_NEAR(Meter(), meter - GarbageHandler::kItemWorth, 1e-6f);
        EXPECT_EQ(Stored(), Meter());
        EXPECT_EQ(mess().MessCount(), 0);
    }
    // Once the target is gone the view ray meets nothing, and the tool goes away.
    Frames(2);
    // The button may be out of sight by now, but Hold looks it up without asking whether it is
    // shown, so it can still be released.
    Hold(ButtonOf(job))->Release();
    EXPECT_EQ(hands().EquipedTool, ToolsType::Hands);
    EXPECT_FALSE(hands().HoldingSomthing);
    for (bh::GameObject* model :
         {ToolHandler::Instance->broomHandler_->Broom, ToolHandler::Instance->sprayHandler->Spray,
          ToolHandler::Instance->wrenchHandler->Wrench})
        EXPECT_FALSE(Shown(model)) << model->name << " is put away";
}
INSTANTIATE_TEST_SUITE_P(Upkeep, ToolJobTest, ::testing::Values(Job::Sweep, Job::Spray, Job::Repair),
                         [](const auto& p) { return std::string(NameOf(p.param)); });

/// Ways a job ends before it is done: nothing more is paid and nothing is lost.
enum class Cut { ReleaseEarly, LeaveMidway, SomeoneElseCleans };
// Each of the three jobs meets each of the three cuts, which makes nine tests.
class ToolCutTest : public ToolsTest, public ::testing::WithParamInterface<std::tuple<Job, Cut>> {};

TEST_P(ToolCutTest, AJobCutShortPaysNothingAndLeavesTheTarget) {
    const auto [job, cut] = GetParam();
    BootHere();
    bh::Ref<bh::GameObject> target = PlaceJob(job);
    ASSERT_TRUE(Shown(ButtonOf(job)));
    const int frames = FramesFor(job, target.get());
    Hold(ButtonOf(job))->Press();
    // Half the work, rounded down: 50 of the 101 frames for a stain, 90 of 180 for a repair.
    Frames(frames / 2);
    // Not constant, because the case where someone else cleans changes both and takes them afresh.
    int xp = Xp();
    float meter = Meter();
    switch (cut) {
        case Cut::ReleaseEarly:
            Hold(ButtonOf(job))->Release();
            break;
        case Cut::LeaveMidway:
            // Stepping back to z = 0.9 leaves 2.1 m to the racer's front. This separates reach
            // from sight: the repair must stop although the tool is kept.
            if (job == Job::Repair) {
                // A step back, out of the wrench's reach but still looking at the station.
                LookAt(Racer()->transform().position() + bh::Vec3(0.f, 1.f, 0.f),
                       kRacerFront - bh::Vec3(0.f, 0.f, 1.f));
                EXPECT_EQ(hands().EquipedTool, ToolsType::Wrench) << "the wrench stays in hand";
            } else {
                // The look goes to a point 27 m away along z, well past the mess.
                LookAt({0.f, 1.7f, 20.f}, {0.f, 0.f, -7.f});
            }
            break;
        case Cut::SomeoneElseCleans:
            if (job == Job::Repair) {
                // A smell over the station keeps the view ray on something, so the wrench stays in hand.
                const std::vector<GymMachine*> bought = gm().PurchasedMachines;
                gm().PurchasedMachines = {Racer()};
                mess().PlaceSmell();
                gm().PurchasedMachines = bought;
                // The smell just placed raised the meter, so the value to compare with is taken
                // again.
                meter = Meter();
                Racer()->health(GymMachine::kFullHealth);  // the mechanic got there first
                Frames(2);
                EXPECT_EQ(hands().EquipedTool, ToolsType::Wrench);
            } else {
                auto& list = job == Job::Sweep ? mess().dirts : mess().smells;
                // This plays the cleaner's part: the item leaves its list and is destroyed, then
                // the removal is booked.
                list.clear();
                bh::Destroy(*target);
                mess().RemoveGarbage(nullptr);  // the cleaner's own bookkeeping
                // That booking pays the reward and lowers the meter by itself. Taking both values
                // afterwards means that the player's interrupted job must add nothing on top.
                xp = Xp();
                meter = Meter();
            }
            break;
    }
    // A whole job's length, twice what was left to do, so work that secretly went on would finish
    // here and show in the checks below.
    Frames(frames);
    EXPECT_EQ(Xp(), xp) << "work that was cut short pays nothing";
    EXPECT_EQ(Meter(), meter);
    if (job == Job::Repair) {
        WrenchHandler& w = *ToolHandler::Instance->wrenchHandler;
        EXPECT_FALSE(w.Repairing());
        EXPECT_FALSE(Shown(&w.RepairFill->gameObject())) << "the progress bar goes with the repair";
        // The fill is read after the repair has stopped and compared ten frames later, which shows
        // that it stands still and is not merely out of sight.
        const float fill = w.RepairFill->fillAmount;
        Frames(10);
        EXPECT_EQ(w.RepairFill->fillAmount, fill) << "a cancelled repair's bar stops filling";
        // The station works only where the mechanic restored it; half a repair must not count.
        EXPECT_EQ(Racer()->isRepaired, cut == Cut::SomeoneElseCleans);
        if (cut != Cut::SomeoneElseCleans) {
            EXPECT_EQ(Racer()->health(), 0);
        }
    } else if (cut != Cut::SomeoneElseCleans) {
        ASSERT_TRUE(target) << "the mess is still there";
        if (job == Job::Sweep) {
            // After 50 of 101 frames the alpha should be near 0.5. The wide limits leave room for
            // the few frames around the cut.
            const float alpha = target->GetComponentInChildren<bh::SpriteRenderer>()->color.a;
            EXPECT_GT(alpha, 0.3f);
            EXPECT_LT(alpha, 0.7f) << "half the sweeping was done";
        }
        EXPECT_EQ(mess().MessCount(), 1);
    }
    // Where the button was let go early this is a second release, which must do no harm.
    Hold(ButtonOf(job))->Release();
}
INSTANTIATE_TEST_SUITE_P(Upkeep, ToolCutTest,
                         ::testing::Combine(::testing::Values(Job::Sweep, Job::Spray, Job::Repair),
                                            ::testing::Values(Cut::ReleaseEarly, Cut::LeaveMidway,
                                                              Cut::SomeoneElseCleans)),
                         [](const auto& p) {
                             const Cut c = std::get<1>(p.param);
                             // A name is built from both parameters, for example
                             // sweep_release_early.
                             return std::string(NameOf(std::get<0>(p.param))) +
                                    (c == Cut::ReleaseEarly  ? "_release_early"
                                     : c == Cut::LeaveMidway ? "_leave_midway"
                                                             : "_someone_else_first");
                         });

TEST_F(ToolsTest, SweepingTakesTheSameGameTimeAtAnyFrameRate) {
    double took[2] = {0.0, 0.0};
    // The session is stepped with these lengths directly, since the usual frame helper keeps to
    // one fixed step.
    const float steps[2] = {1.f / 60.f, 1.f / 30.f};
    for (int i = 0; i < 2; ++i) {
        // A new session for each rate keeps the first run's meter, tool and held button out of the
        // second.
        session.reset();
        BootHere();
        bh::Ref<bh::GameObject> stain = PlaceJob(Job::Sweep);
        Hold(ui().BroomButton)->Press();
        const double from = bh::Time::time();
        while (stain && !stain->destroying() && bh::Time::time() - from < 5.0) session->Step(steps[i]);
        took[i] = bh::Time::time() - from;
    }
    EXPECT_NEAR(took[0], 101.0 / 60.0, 1e-4) << "an opaque stain goes on the 101st frame at 60 fps";
    // 101 / 60 is about 1.683 s, or 50.5 frames at 30 fps. Work ends on a whole frame, so the two
    // times can't match exactly.
    EXPECT_NEAR(took[1], took[0], 1.0 / 30.0) << "at 30 fps it takes the same time, to within a frame";
}

TEST_F(ToolsTest, PuttingAToolAwayLeavesTheHandsBusyWhileSomethingIsCarried) {
    BootHere();
    bh::GameObject& box = session->engine().scene().CreateObject("Package");
    Package& pack = box.AddComponent<Package>();
    const struct { bool package, garbage; } table[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& row : table) {
        hands().package = row.package ? &pack : nullptr;
        hands().garbage_item = row.garbage ? &box : nullptr;
        ToolHandler::Instance->SelectTool(ToolsType::Spray);
        EXPECT_TRUE(hands().HoldingSomthing);
        ToolHandler::Instance->SelectTool(ToolsType::Hands);
        EXPECT_EQ(hands().HoldingSomthing, row.package || row.garbage);
    }
    // Looking at nothing puts a tool away, but not while a package is carried.
    hands().package = &pack;
    hands().garbage_item = nullptr;
    ToolHandler::Instance->SelectTool(ToolsType::Broom);
    LookAt({0.f, 30.f, 0.f}, {0.f, 0.f, -6.f});
    EXPECT_EQ(hands().EquipedTool, ToolsType::Broom);
    hands().package = nullptr;
    Frames(1);
    EXPECT_EQ(hands().EquipedTool, ToolsType::Hands);
    // Putting the spray away mid-spray stops its sound and hides it.
    SprayHandler& spray = *ToolHandler::Instance->sprayHandler;
    ToolHandler::Instance->SelectTool(ToolsType::Spray);
    Hold(ui().SprayButton)->Press();
    EXPECT_TRUE(spray.spraySound->isPlaying());
    EXPECT_TRUE(Shown(spray.Spray));
    ToolHandler::Instance->SelectTool(ToolsType::Hands);
    EXPECT_FALSE(spray.spraySound->isPlaying());
    EXPECT_FALSE(Shown(spray.Spray));
    EXPECT_FALSE(spray.spraying);
}

TEST_F(ToolsTest, AHeldBroomSweepsTheNextStainThatComesWithoutANewPress) {
    BootHere();
    bh::Ref<bh::GameObject> first = PlaceJob(Job::Sweep);
    // A second stain just beside the first, inside the broom's reach too.
    mess().PlaceRandomDirt();
    bh::Ref<bh::GameObject> second = mess().dirts.back();
    second->transform().position(kOpenFloor + bh::Vec3(0.3f, 0.f, 0.f));
    // One frame lets the engine take in the second stain's new position before the button goes
    // down.
    Frames(1);
    Hold(ui().BroomButton)->Press();
    // Long enough to sweep the stains one after the other, 101 frames each, with two to spare for
    // the change between them.
    Frames(101 * 2 + 2);
    EXPECT_FALSE(first) << "both stains in reach are swept while the button stays down";
    EXPECT_FALSE(second);
    EXPECT_EQ(Meter(), 0.f);
}

/// The tablet opened while a tool works: the tool is put away and stays away while it is open.
class TabletOverToolTest : public ToolsTest, public ::testing::WithParamInterface<Job> {};

TEST_P(TabletOverToolTest, OpeningTheTabletMidJobPutsTheToolAwayUntilItIsClosed) {
    const Job job = GetParam();
    BootHere();
    bh::Ref<bh::GameObject> target = PlaceJob(job);
    ASSERT_EQ(hands().EquipedTool, ToolOf(job));
    Hold(ButtonOf(job))->Press();
    Frames(FramesFor(job, target.get()) / 2);
    TabletHandler& tablet = *TabletHandler::Instance;
    tablet.OpenTablet();
    // Long enough for the view ray, still meeting the target behind the tablet, to have had its say.
    Frames(30);
    EXPECT_EQ(hands().EquipedTool, ToolsType::Hands) << "the view ray under the tablet took the tool again";
    EXPECT_FALSE(hands().HoldingSomthing);
    EXPECT_FALSE(Shown(ButtonOf(job)));
    ToolHandler& tools = *ToolHandler::Instance;
    EXPECT_FALSE(tools.broomHandler_->brooming || tools.sprayHandler->spraying ||
                 tools.wrenchHandler->Repairing());
    Hold(ButtonOf(job))->Release();
    ASSERT_TRUE(target) << "the half-done job is still there";
    EXPECT_FALSE(Done(job, target));
    // Closed again, the view meets the target and offers its tool afresh.
    tablet.CloseTablet();
    Frames(30);
    ASSERT_FALSE(tablet.IsOpen() || tablet.IsSliding());
    EXPECT_EQ(hands().EquipedTool, ToolOf(job));
    EXPECT_TRUE(Shown(ButtonOf(job)));
}
INSTANTIATE_TEST_SUITE_P(Upkeep, TabletOverToolTest, ::testing::Values(Job::Sweep, Job::Spray, Job::Repair),
                         [](const auto& p) { return std::string(NameOf(p.param)); });

/// Two pieces of mess in reach; the one that came last is carried out of reach again. The one still in reach
/// stays the tool's target and is cleaned while the button is held.
class ToolOtherLeavesTest : public ToolsTest, public ::testing::WithParamInterface<Job> {};

TEST_P(ToolOtherLeavesTest, AnotherPieceLeavingTheVolumeLeavesTheTargetInReach) {
    const Job job = GetParam();
    BootHere();
    bh::Ref<bh::GameObject> first = PlaceJob(job);
    ASSERT_TRUE(first);
    bh::Ref<bh::GameObject> second;
    if (job == Job::Sweep) {
        mess().PlaceRandomDirt();
        second = mess().dirts.back();
    } else {
        const std::vector<GymMachine*> bought = gm().PurchasedMachines;
        gm().PurchasedMachines = {Racer()};
        mess().PlaceSmell();
        gm().PurchasedMachines = bought;
        second = mess().smells.back();
    }
    const bh::Vec3 there = first->transform().position();
    second->transform().position(there + bh::Vec3(0.1f, 0.f, 0.f));
    Frames(2);
    second->transform().position(there + bh::Vec3(0.f, 0.f, 30.f));
    Frames(2);
    ASSERT_EQ(hands().EquipedTool, ToolOf(job));
    Hold(ButtonOf(job))->Press();
    Frames(FramesFor(job, first.get()) + 5);
    Hold(ButtonOf(job))->Release();
    EXPECT_TRUE(Done(job, first)) << "the piece still in reach lost its place as the target";
    EXPECT_TRUE(second) << "the piece out of reach is untouched";
}
INSTANTIATE_TEST_SUITE_P(Upkeep, ToolOtherLeavesTest, ::testing::Values(Job::Sweep, Job::Spray),
                         [](const auto& p) { return std::string(NameOf(p.param)); });

/// The wrench's target among two stations side by side: the claw machines at x = 2 (bought, broken) and at
/// x = 0 (bought in play). The player faces them from z = -0.6 at x = kAOnly (only the first in the wrench's
/// reach), kBoth (both) or kAway (neither), the wrench in hand; the view ray is off, so only the wrench's
/// volume decides.
TEST_F(ToolsTest, TheWrenchKeepsABrokenStationInReachWhateverElseComesAndGoes) {
    constexpr float kAOnly = 2.f, kBoth = 1.f, kAway = 4.5f;
    enum class Neighbour { Working, Broken, MendedMeanwhile };
    struct Case {
        const char* name;
        Neighbour neighbour;
        std::vector<float> walk;  // the places walked to after the first, in order
        bool offered;             // REPAIR shown for the first station at the end
    } cases[] = {
        {"a working neighbour bought in play comes into reach", Neighbour::Working, {kBoth}, true},
        {"a broken neighbour comes into reach and leaves again", Neighbour::Broken, {kBoth, kAOnly}, true},
        {"the neighbour is mended while both are in reach", Neighbour::MendedMeanwhile, {kBoth}, true},
        {"the station itself is left behind", Neighbour::Working, {kBoth, kAway}, false},
    };
    for (const Case& c : cases) {
        BootHere();
        GymMachine* a = Station(MachineType::ClawMachine, 0);
        GymMachine* b = Station(MachineType::ClawMachine, 1);
        ASSERT_TRUE(a && b && a->isPurchased && !b->isPurchased);
        gm().Cash(1000.f);
        b->Purchase();
        a->health(0);
        if (c.neighbour != Neighbour::Working) b->health(0);
        CameraRaycast::instance->enabled(false);
        auto* walker = gm().PlayerObject->GetComponent<bh::FirstPersonController>();
        // Walked in short steps, facing the stations, so the volume sees each one come and go.
        float at = kAOnly;
        auto standAt = [&](float x) {
            for (;;) {
                gm().PlayerObject->transform().position({at, 0.f, -0.6f});
                walker->SetLook(0.f, 10.f);
                Frames(1);
                if (std::fabs(x - at) < 0.01f) break;
                at = std::fabs(x - at) <= 0.05f ? x : at + (x > at ? 0.05f : -0.05f);
            }
        };
        standAt(kAOnly);
        ToolHandler::Instance->SelectTool(ToolsType::Wrench);
        Frames(1);
        ASSERT_TRUE(Shown(ui().RepairButton)) << c.name;
        for (float x : c.walk) standAt(x);
        if (c.neighbour == Neighbour::MendedMeanwhile) {
            b->health(GymMachine::kFullHealth);
            Frames(2);
        }
        WrenchHandler& w = *ToolHandler::Instance->wrenchHandler;
        EXPECT_EQ(Shown(ui().RepairButton), c.offered) << c.name;
        EXPECT_EQ(w.machTemp.get(), c.offered ? a : nullptr) << c.name;
        if (c.offered) {
            // And the repair offered is the first station's.
            Hold(ui().RepairButton)->Press();
            Frames(static_cast<int>(std::lround(w.repairSeconds * 60.f)) + 2);
            Hold(ui().RepairButton)->Release();
            EXPECT_TRUE(a->isRepaired) << c.name;
        }
        session.reset();
    }
}

TEST_F(ToolsTest, AStationBoughtInPlayHasTheCollidersItHasAfterARestart) {
    auto colliders = [](GymMachine& m) {
        std::vector<std::pair<std::string, bool>> out;
        for (bh::Collider* c : m.gameObject().GetComponentsInChildren<bh::Collider>(true))
            out.emplace_back(c->gameObject().name, c->enabled() && c->gameObject().activeInHierarchy());
        return out;
    };
    for (const bool broken : {false, true}) {
        BootHere();
        GymMachine* b = Station(MachineType::ClawMachine, 1);
        gm().Cash(1000.f);
        b->Purchase();
        if (broken) b->health(0);
        Frames(1);
        const auto inPlay = colliders(*b);
        // Looking at a working station offers nothing; a broken one puts the wrench in hand.
        LookAt(b->transform().position() + bh::Vec3(0.f, 1.f, 0.f), {0.f, 0.f, -0.9f});
        EXPECT_EQ(hands().EquipedTool, broken ? ToolsType::Wrench : ToolsType::Hands) << "broken " << broken;
        const std::string bought = GymMachine::PurchaseKey(*b), health = b->HealthKey();
        session.reset();

        BootHere([&](bh::Store& s) {
            s.SetInt(bought, 1);
            if (broken) s.SetInt(health, 0);
        });
        b = Station(MachineType::ClawMachine, 1);
        EXPECT_EQ(colliders(*b), inPlay) << "broken " << broken;
        session.reset();
    }
}

}  // namespace
}  // namespace brass::testing
