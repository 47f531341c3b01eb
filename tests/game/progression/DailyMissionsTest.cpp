/*
 * Checks the life of the daily task set: how it is drawn, counted, claimed, saved and replaced. A
 * test boots a session over a store prepared by a lambda, then advances tasks through the manager
 * or through the player's own work. The results are compared in three places that have to agree:
 * the manager's list, the row widgets and the saved document. The stored reset date decides
 * whether a saved set survives the boot, so a test that brings its own tasks must store today's
 * date with them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/counters/CashCounterManager.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/DailyTasksUIManager.h"
#include "game/upkeep/ToolHandler.h"
#include "game/upkeep/UpkeepFixture.h"
#include "platform/services/Calendar.h"

namespace brass::testing {
namespace {

// The first in-game day of a test session falls on the session's fixed calendar start.
constexpr const char* kToday = "2026-01-01T00:00:00";

// Tests compare this text with the stored string, so one comparison covers the whole list, but it
// also depends on the manager saving through the same serialization.
std::string Doc(const std::vector<DailyTask>& tasks) { return bh::ToJson(DailyTaskList{tasks}); }

// The helpers look their object up on each call, so after session.reset() and another boot they
// reach the new session's managers.
class DailyMissionsTest : public UpkeepTest {
protected:
    DailyMissionsManager& missions() { return *DailyMissionsManager::instance; }
    DailyTasksUIManager& rows() { return *missions().dailyTasksUIManager; }
    // Uses at(), which throws when the row is missing, so a list that is too short fails the test
    // there instead of reading past the end.
    TaskUI& Row(std::size_t i) { return *rows().taskUIs.at(i); }
    // False while the tasks panel is open, whatever the tasks' state, because the dot sits on a
    // HUD button that is hidden then. Close the panel before asking.
    bool Dot() { return Shown(rows().NotificationDot); }
    /// A row's widget is switched on (the panel itself may be closed).
    static bool On(const bh::GameObject* o) { return o && o->activeSelf(); }
    /// Boots on "today" with `tasks` as the stored day's tasks.
    void BootWith(const std::vector<DailyTask>& tasks, const std::function<void(bh::Store&)>& more = {}) {
        // Both keys are needed: with another date, or none, the boot would draw a new set in place
        // of `tasks`. `more` runs last, so it can still overwrite either of them.
        BootHere([&](bh::Store& s) {
            s.SetString(DailyMissionsManager::kLastResetKey, kToday);
            s.SetString(DailyMissionsManager::kTasksKey, Doc(tasks));
            if (more) more(s);
        });
    }
    // Parses the saved text instead of asking the manager, so it shows whether a change has
    // actually reached the store.
    std::vector<DailyTask> Stored() {
        return ReadDailyTasks(session->store().GetString(DailyMissionsManager::kTasksKey));
    }
};

TEST_F(DailyMissionsTest, ANewDayDrawsThreeTasksAndOnlyLicensedKindsOfWork) {
    BootHere();
    ASSERT_EQ(missions().dailyTasks.size(), 3u);
    for (const DailyTask& t : missions().dailyTasks) {
        // The goal may be anything from 5 to 10 inclusive, while the two rewards are the same
        // whatever the goal.
        EXPECT_GE(t.Goal, 5);
        EXPECT_LE(t.Goal, 10);
        EXPECT_EQ(t.XpReward, 10);
        EXPECT_EQ(t.CashReward, 50);
        EXPECT_EQ(t.Progress, 0);
    }
    EXPECT_EQ(session->store().GetString(DailyMissionsManager::kLastResetKey), kToday);
    EXPECT_EQ(session->store().GetString(DailyMissionsManager::kTasksKey), Doc(missions().dailyTasks))
        << "the day's tasks are saved as drawn";
    ASSERT_EQ(rows().taskUIs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const DailyTask& t = missions().dailyTasks[i];
        EXPECT_EQ(Row(i).taskDescription->text, DailyTasksUIManager::GetTaskDisplayName(t.TaskType));
        EXPECT_EQ(Row(i).progressText->text, "0/" + std::to_string(t.Goal));
        EXPECT_EQ(Row(i).cashText->text, "50$");
        EXPECT_EQ(Row(i).xpText->text, "10");
        // The claim button belongs to a finished, unclaimed task and the icon to a claimed one, so
        // a fresh task shows neither.
        EXPECT_FALSE(On(&Row(i).claimBtn->gameObject()));
        EXPECT_FALSE(On(Row(i).progressIcon));
    }
    EXPECT_FALSE(Dot());

    // Many new days: the store's products come only with its licence, then as one kind of work in six.
    bh::ManualCalendar calendar(bh::LocalNow());
    // From here on the date comes from this calendar, so each AdvanceDays(1) makes a new date and
    // DailyResetCheck() must report a redraw.
    bh::CalendarService::SetCurrent(&calendar);
    for (bool licensed : {false, true}) {
        session->store().SetInt("ShopLicense", licensed ? 1 : 0);
        std::map<TaskType, int> seen;
        const int days = 600;
        for (int d = 0; d < days; ++d) {
            calendar.AdvanceDays(1);
            ASSERT_TRUE(missions().DailyResetCheck());
            for (const DailyTask& t : missions().dailyTasks) ++seen[t.TaskType];
        }
        // 600 days of three tasks give 1800 draws per licence state, so a kind drawn with an even
        // share is practically certain to turn up.
        EXPECT_EQ(seen.size(), licensed ? 6u : 5u);
        // One in six of 1800 draws is 300, and the margin of 0.03 accepts about 246 to 354. For
        // independent draws the standard deviation is about 16, so the random spread stays well
        // inside that range.
        if (licensed)
            EXPECT_NEAR(seen[TaskType::SellProduct] / (3.0 * days), 1.0 / 6, 0.03);
        else
            EXPECT_EQ(seen.count(TaskType::SellProduct), 0u);
    }
    // The calendar is a local of this test, so the service has to let go of it before it goes out
    // of scope.
    bh::CalendarService::SetCurrent(nullptr);
}

// The player's own work of each kind advances its task (and its achievement) by one.
enum class Work { Serve, Sweep, Spray, Repair };
// Produces one unit of work through the counter or a held tool button, so the count comes from the
// game's own handlers and not from a direct AddProgress() call.
class DailyWorkTest : public DailyMissionsTest, public ::testing::WithParamInterface<Work> {
protected:
    GymMachine* Racer() { return Station(MachineType::MotoGp); }
    // An ASSERT in here returns from this function alone, which is why the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE. The three tool jobs set `button` and share the hold at the end;
    // serving is complete inside its own case.
    void DoWork(Work w) {
        const bh::Vec3 racerFront{-2.f, 0.f, 1.9f};
        bh::GameObject* button = nullptr;
        switch (w) {
            case Work::Serve: {
                CashCounterManager& counter = *CashCounterManager::Instance;
                // Serving needs somebody in the queue, so 22 seconds pass for the new customer to
                // reach the counter.
                gm().GenerateCustomerNow();
                StepSeconds(22.f);
                ASSERT_EQ(counter.QueueSize(), 1u);
                counter.StartRegister();
                // counter.sub is the membership this customer asks for, so the choice matches the
                // request and the sale counts.
                counter.SelectSubsciption(counter.sub);
                return;
            }
            case Work::Sweep: {
                mess().PlaceRandomDirt();
                bh::GameObject* stain = mess().dirts.back().get();
                const bh::Vec3 floor{0.f, 0.f, -6.5f};
                // The stain lands at a random place; moving it to a fixed one lets the view be set
                // up from a known spot 0.9 units away.
                stain->transform().position(floor);
                LookAt(floor, floor - bh::Vec3(0.f, 0.f, 0.9f));
                button = ui().BroomButton;
                break;
            }
            case Work::Spray: {
                // The smell is placed at a purchased machine, so the list is cut down to this one
                // station for the call and put back straight after. With the full list it could
                // appear where racerFront does not face it.
                const std::vector<GymMachine*> bought = gm().PurchasedMachines;
                gm().PurchasedMachines = {Racer()};
                mess().PlaceSmell();
                gm().PurchasedMachines = bought;
                LookAt(mess().smells.back()->transform().position(), racerFront);
                button = ui().SprayButton;
                break;
            }
            case Work::Repair:
                // A station at health 0 needs repair, which is what brings up the repair button.
                Racer()->health(0);
                LookAt(Racer()->transform().position() + bh::Vec3(0.f, 1.f, 0.f), racerFront);
                button = ui().RepairButton;
                break;
        }
        // A wrong position or a missing job shows up here, before the hold, instead of later as a
        // count that did not move.
        ASSERT_TRUE(Shown(button));
        Hold(button)->Press();
        // The job goes on while the button is down, so the hold has to outlast the longest of the
        // three.
        StepSeconds(5.f);
        Hold(button)->Release();
    }
};

TEST_P(DailyWorkTest, OneUnitOfThePlayersWorkAdvancesItsTaskAndItsAchievement) {
    const Work w = GetParam();
    const TaskType type = w == Work::Serve   ? TaskType::AttendCustomer
                          : w == Work::Sweep ? TaskType::CleanDirt
                          : w == Work::Spray ? TaskType::RemoveSmell
                                             : TaskType::RepairMachine;
    const AchievementType cup = w == Work::Serve   ? AchievementType::CustomerAttended
                                : w == Work::Sweep ? AchievementType::DirtCleaned
                                : w == Work::Spray ? AchievementType::SmellRemoved
                                                   : AchievementType::MachinesRepaired;
    // An open task of another kind, then the one this work belongs to.
    const TaskType other = type == TaskType::PickGarbage ? TaskType::CleanDirt : TaskType::PickGarbage;
    // The arguments are kind, experience, cash and goal. With a goal of 1 a single unit takes the
    // task from 0/1 to complete, and the unrelated task placed first shows that progress goes by
    // kind, not by position.
    BootWith({DailyTask(other, 10, 50, 5), DailyTask(type, 10, 50, 1)});
    ASSERT_NO_FATAL_FAILURE(DoWork(w));
    EXPECT_EQ(missions().dailyTasks[0].Progress, 0) << "another kind of work is not advanced";
    EXPECT_EQ(missions().dailyTasks[1].Progress, 1);
    EXPECT_TRUE(missions().dailyTasks[1].IsCompleted);
    EXPECT_TRUE(Stored().at(1).IsCompleted) << "saved at once";
    EXPECT_EQ(Row(1).progressText->text, "1/1");
    EXPECT_FLOAT_EQ(Row(1).progressfill->fillAmount, 1.f);
    EXPECT_TRUE(On(&Row(1).claimBtn->gameObject()));
    EXPECT_TRUE(Dot());
    EXPECT_EQ(ui().NotificationText->text, DailyMissionsManager::kCompletedNotice);
    // Exactly 1 also shows that the job was reported once, not once for each frame of the hold.
    EXPECT_EQ(session->store().GetInt(AchievementManager::ProgressKey(cup), 0), 1);
}
// The names are indexed by the enum's value, from 0 for Serve to 3 for Repair, so their order must
// follow that of Work.
std::string WorkName(const ::testing::TestParamInfo<Work>& info) {
    static const char* const kNames[] = {"serve", "sweep", "spray", "repair"};
    return kNames[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Work, DailyWorkTest,
                         ::testing::Values(Work::Serve, Work::Sweep, Work::Spray, Work::Repair), WorkName);

TEST_F(DailyMissionsTest, TwoTasksOfOneKindAreCountedAndClaimedOneAfterTheOther) {
    BootWith({DailyTask(TaskType::CleanDirt, 10, 50, 2), DailyTask(TaskType::CleanDirt, 10, 50, 3)});
    ASSERT_EQ(rows().taskUIs.size(), 2u) << "a row for each task, whatever its kind";
    // Progress goes to the first unfinished task of the kind. The goals are 2 and 3, so both calls
    // land on the first task (2/2) and the second stays at 0/3.
    for (int i = 0; i < 2; ++i) missions().AddProgress(TaskType::CleanDirt);
    EXPECT_TRUE(missions().dailyTasks[0].IsCompleted);
    EXPECT_EQ(missions().dailyTasks[1].Progress, 0) << "only the first open task advances";
    EXPECT_TRUE(On(&Row(0).claimBtn->gameObject()));
    EXPECT_FALSE(On(&Row(1).claimBtn->gameObject()));
    EXPECT_EQ(Row(1).progressText->text, "0/3") << "the second row keeps its own task";

    const float cash = gm().Cash();
    const int xp = Xp();
    ui().openDailyMissions(true);
    ASSERT_TRUE(Tap(&Row(0).claimBtn->gameObject()));
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 50.f);
    EXPECT_EQ(Xp(), xp + 2 * 10) << "the experience write of 10 (gains count double)";
    EXPECT_TRUE(missions().dailyTasks[0].IsClaimed);
    EXPECT_FALSE(On(&Row(0).claimBtn->gameObject()));
    EXPECT_TRUE(On(Row(0).progressIcon));
    // The dot is on the HUD's tasks button, which is put away while the panel is up.
    ui().openDailyMissions(false);
    EXPECT_FALSE(Dot());
    ui().openDailyMissions(true);
    // A second claim of the same task, or of a task not finished, pays nothing.
    EXPECT_FALSE(Tap(&Row(0).claimBtn->gameObject()));
    // Called directly, past the hidden button. The argument is a task index: 0 is claimed, 1 is
    // unfinished and 7 lies beyond the two tasks, and the cash must stay the same for all three.
    missions().GrantRewards(0);
    missions().GrantRewards(1);
    missions().GrantRewards(7);
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 50.f);
    ui().openDailyMissions(false);

    // Five calls meet a goal of 3: the last two find no open task of this kind and change nothing.
    for (int i = 0; i < 5; ++i) missions().AddProgress(TaskType::CleanDirt);
    EXPECT_EQ(missions().dailyTasks[1].Progress, 3) << "counted up to its goal, no further";
    EXPECT_TRUE(Dot()) << "the second task now waits";

    // A restart on the same day keeps both, the claimed state and the dot for the one waiting.
    const std::string doc = session->store().GetString(DailyMissionsManager::kTasksKey);
    // The saved text was copied out before the session goes, and the next boot gets it back by
    // hand.
    session.reset();
    BootHere([&](bh::Store& s) {
        s.SetString(DailyMissionsManager::kLastResetKey, kToday);
        s.SetString(DailyMissionsManager::kTasksKey, doc);
    });
    ASSERT_EQ(missions().dailyTasks.size(), 2u);
    EXPECT_TRUE(missions().dailyTasks[0].IsClaimed);
    EXPECT_TRUE(On(Row(0).progressIcon));
    EXPECT_TRUE(On(&Row(1).claimBtn->gameObject()));
    EXPECT_TRUE(Dot()) << "a finished task waiting to be claimed shows the dot after a restart";
}

// What counts is the calendar date, not the time of day or the text form. Any other date, earlier
// or later, and a value that is missing or unreadable lead to a new set.
TEST_F(DailyMissionsTest, TheTasksAreDrawnAgainOnAnotherDateOnly) {
    const DailyTask kept(TaskType::PickGarbage, 10, 50, 7);
    const struct {
        const char* name;
        const char* lastReset;  // null: none stored
        bool redrawn;
    } cases[] = {
        {"same date", "2026-01-01T23:59:59", false},
        {"same date in another form", "1/1/2026 3:15:00 PM", false},
        {"the day before", "2025-12-31T23:59:59", true},
        {"a year later", "2027-01-01T00:00:00", true},
        {"unreadable", "the first of January", true},
        {"never reset", nullptr, true},
    };
    for (const auto& c : cases) {
        // Progress 3 marks the stored set. A drawn task starts at 0, so a new set cannot be
        // mistaken for this one even if it holds the same kind.
        DailyTask t = kept;
        t.Progress = 3;
        BootHere([&](bh::Store& s) {
            if (c.lastReset) s.SetString(DailyMissionsManager::kLastResetKey, c.lastReset);
            s.SetString(DailyMissionsManager::kTasksKey, Doc({t}));
        });
        const bool same = missions().dailyTasks.size() == 1 &&
                          missions().dailyTasks[0].TaskType == t.TaskType &&
                          missions().dailyTasks[0].Progress == 3;
        EXPECT_EQ(!same, c.redrawn) << c.name;
        if (c.redrawn) {
            EXPECT_EQ(missions().dailyTasks.size(), 3u) << c.name;
            EXPECT_EQ(session->store().GetString(DailyMissionsManager::kLastResetKey), kToday) << c.name;
        }
        // A new in-game day, on the next calendar date, is no new start of the scene: the set stays.
        const std::vector<DailyTask> drawn = missions().dailyTasks;
        const std::string reset = session->store().GetString(DailyMissionsManager::kLastResetKey);
        ui().NewDay();
        // Two frames give per-frame code the chance to react to the new in-game day, which must
        // leave the set alone.
        Frames(2);
        EXPECT_EQ(session->store().GetString(DailyMissionsManager::kLastResetKey), reset) << c.name;
        EXPECT_EQ(Doc(missions().dailyTasks), Doc(drawn)) << c.name;
        session.reset();
    }
}

// Two ways of moving on are set against each other: Frames() leaves the calendar date where it
// was, while session->Step() carries it forward with the in-game day and so brings the redraw.
TEST_F(DailyMissionsTest, AFinishedUnclaimedTaskOutlivesMidnightUntilTheNextStartOnAnotherDate) {
    DailyTask done(TaskType::CleanDirt, 10, 50, 5);
    // Progress and the flag are set together, since a loaded task is complete exactly when its
    // progress has reached its goal.
    done.Progress = 5;
    done.IsCompleted = true;
    BootWith({done, DailyTask(TaskType::RepairMachine, 10, 50, 6)});
    ASSERT_TRUE(Dot());
    // Midnight in the game: the next in-game day falls on the next calendar date.
    ui().NewDay();
    Frames(2);
    ASSERT_EQ(missions().dailyTasks.size(), 2u) << "the tasks were drawn again at a new in-game day";
    EXPECT_TRUE(missions().dailyTasks[0].IsCompleted && !missions().dailyTasks[0].IsClaimed);
    EXPECT_TRUE(On(&Row(0).claimBtn->gameObject())) << "the reward is still there to claim";
    const float cash = gm().Cash();
    ui().openDailyMissions(true);
    // The claim has to come before the Step() below, which replaces the set along with any reward
    // still waiting in it.
    EXPECT_TRUE(Tap(&Row(0).claimBtn->gameObject()));
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 50.f);
    ui().openDailyMissions(false);
    // The runner's calendar turns a page with that day: its frame runs the check a restart on the new date
    // would, and the new date brings a new set.
    session->Step();
    EXPECT_EQ(missions().dailyTasks.size(), 3u);
    EXPECT_EQ(session->store().GetString(DailyMissionsManager::kLastResetKey), "2026-01-02T00:00:00");
    for (const DailyTask& t : missions().dailyTasks) EXPECT_EQ(t.Progress, 0);
}

// Damage is handled at two levels. An entry without a valid kind or goal is dropped while its
// neighbours stay, and a new set of three is drawn when no entry is left. Bad values in the other
// members do not cost the entry; they are brought back into range.
TEST_F(DailyMissionsTest, ADamagedTasksDocumentNeverStopsTheGame) {
    const struct {
        const char* name;
        std::string doc;
        std::size_t kept;  // 0: a new set is drawn
    } cases[] = {
        {"not JSON", "{\"tasks\":[{\"TaskType\":1,", 0},
        {"not an object", "[1,2,3]", 0},
        {"no tasks", "{}", 0},
        {"tasks not a list", "{\"tasks\":5}", 0},
        {"a task that is not an object", "{\"tasks\":[7]}", 0},
        {"nested too deep", std::string(200, '[') + std::string(200, ']'), 0},
        {"a kind of work that does not exist", "{\"tasks\":[{\"TaskType\":9,\"Goal\":5}]}", 0},
        {"no kind of work", "{\"tasks\":[{\"Goal\":5}]}", 0},
        {"a goal of 0", "{\"tasks\":[{\"TaskType\":1,\"Goal\":0}]}", 0},
        {"one good and one bad",
         "{\"tasks\":[{\"TaskType\":-1,\"Goal\":5},{\"TaskType\":2,\"Goal\":6,\"Progress\":2,\"XpReward\":10,"
         "\"CashReward\":50}]}",
         1},
        {"progress past the goal", "{\"tasks\":[{\"TaskType\":2,\"Goal\":6,\"Progress\":60}]}", 1},
        {"negative numbers", "{\"tasks\":[{\"TaskType\":2,\"Goal\":6,\"Progress\":-4,\"CashReward\":-50}]}",
         1},
        {"wrong member types",
         "{\"tasks\":[{\"TaskType\":2,\"Goal\":6,\"IsClaimed\":\"yes\",\"Progress\":1.5}]}", 1},
    };
    for (const auto& c : cases) {
        BootHere([&](bh::Store& s) {
            s.SetString(DailyMissionsManager::kLastResetKey, kToday);
            s.SetString(DailyMissionsManager::kTasksKey, c.doc);
        });
        const std::vector<DailyTask>& tasks = missions().dailyTasks;
        EXPECT_EQ(tasks.size(), c.kept == 0 ? 3u : c.kept) << c.name;
        for (const DailyTask& t : tasks) {
            EXPECT_GE(t.Goal, 1) << c.name;
            EXPECT_GE(t.Progress, 0) << c.name;
            EXPECT_LE(t.Progress, t.Goal) << c.name;
            EXPECT_GE(t.CashReward, 0) << c.name;
            // None of these documents gives IsCompleted, so it has to follow from the progress. A
            // stored 60 against a goal of 6 must come back as no more than 6, and at 6 the task
            // counts as complete.
            EXPECT_EQ(t.IsCompleted, t.Progress >= t.Goal) << c.name;
        }
        EXPECT_EQ(Stored().size(), tasks.size()) << c.name << ": the save holds a sound document again";
        EXPECT_EQ(rows().taskUIs.size(), tasks.size()) << c.name;
        // Whatever was read, the work goes on being counted.
        for (const DailyTask& t : std::vector<DailyTask>(tasks)) missions().AddProgress(t.TaskType);
        session.reset();
    }
}

}  // namespace
}  // namespace brass::testing
