#pragma once
// Daily missions: three tasks a calendar day, each a kind of the player's own work to do a number of times.
// The work reports itself here; a task that reaches its goal is announced, and its row's claim button pays
// its cash and experience. The day's tasks are one JSON document in the save, drawn again when the scene
// starts on another calendar date than the last draw; a game left running past midnight, or a new in-game
// day, keeps them (a task finished and not yet claimed is still there to claim).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "platform/base/CivilTime.h"
#include "platform/scene/Component.h"
#include "platform/storage/JsonRecord.h"

namespace brass {

class DailyTasksUIManager;

struct DailyTask {
    // A task read from a document that names no kind of work has this type and is dropped.
    static constexpr ::brass::TaskType kNoType = static_cast<::brass::TaskType>(-1);

    ::brass::TaskType TaskType = kNoType;  // the kind of work
    bool IsCompleted = false;              // the goal has been reached; stays so
    bool IsClaimed = false;                // the reward has been paid
    int XpReward = 0;                      // experience paid on claim
    int CashReward = 0;                    // cash paid on claim
    int Progress = 0;                      // [0, Goal] units done
    int Goal = 0;                          // [>= 1] units needed

    DailyTask() = default;
    DailyTask(::brass::TaskType taskType, int xp, int cash, int goal)
        : TaskType(taskType), XpReward(xp), CashReward(cash), Goal(goal) {}

    /// Completed once the progress reaches the goal; a completed task stays completed.
    void CheckCompletion() {
        if (Progress >= Goal) IsCompleted = true;
    }
};
BH_JSON_RECORD(DailyTask, TaskType, IsCompleted, IsClaimed, XpReward, CashReward, Progress, Goal)

struct DailyTaskList {
    std::vector<DailyTask> tasks;
};
BH_JSON_RECORD(DailyTaskList, tasks)

/// The day's tasks read from a "dailyTasks" document, cleaned: a task whose type is not a kind of work or
/// whose goal is below 1 is dropped, negative rewards read as 0, the progress is kept within [0, goal], and
/// a task at its goal (or claimed) is completed. Empty for a text that is not such a document.
std::vector<DailyTask> ReadDailyTasks(std::string_view document);

class DailyMissionsManager : public bh::Component {
public:
    static constexpr const char* kTasksKey = "dailyTasks";
    static constexpr const char* kLastResetKey = "lastDailyReset";
    static constexpr std::string_view kCompletedNotice = "Daily Task Completed!";

    std::vector<DailyTask> dailyTasks;                   // the day's tasks, in the order drawn
    DailyTasksUIManager* dailyTasksUIManager = nullptr;  // the panel's rows

    // Configured with the content.
    int tasksPerDay = 3;
    int XpReward = 10;    // every task's experience
    int CashReward = 50;  // every task's cash
    int minGoal = 5;      // goals are drawn from minGoal to maxGoal, upper end excluded
    int maxGoal = 11;

    static inline DailyMissionsManager* instance = nullptr;

    /// One unit of the player's work: the first open task of that type advances.
    void AddProgress(TaskType taskType);
    /// Pays the task at `index` (its row's claim button); only a completed task not yet claimed is paid.
    void GrantRewards(std::size_t index);

    /// Draws a new set of tasks when the stored reset's calendar date is not today's (or cannot be read);
    /// true when it did. The panel's rows follow. Run as the scene starts; the runner, whose calendar turns
    /// a page every in-game day, runs it at each page, as a player opening the game the next day would.
    bool DailyResetCheck();
    /// Tasks completed, and of those claimed.
    int CompletedCount() const;
    int ClaimedCount() const;
    /// Some task waits to be claimed (what the notification dot shows).
    bool HasUnclaimed() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// The reset check proper; true when the tasks were cleared.
    bool ResetIfNewDay();
    void Load();
    void DrawTasks();
    void Save() const;
    void Rebuild();
};

}  // namespace brass
