/*
 * Draws a day's set of work goals, counts work towards them and pays the finished ones on claim.
 * Start discards a set from another date, loads what is stored, draws a new set if nothing is left
 * and then fills the panel. AddProgress and GrantRewards change single tasks in place, update the
 * row of the same index and save. The order of dailyTasks therefore has to stay fixed between
 * rebuilds.
 */
#include "game/progression/DailyMissionsManager.h"

#include <algorithm>

#include "game/business/LicenseManager.h"
#include "game/progression/DailyTasksUIManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/services/Calendar.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {
namespace {

// The check is a range, so it relies on RepairMachine being the lowest kind of work and
// SellProduct the highest; a new kind has to lie between them or the bounds must move.
bool KnownType(TaskType t) {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(TaskType::RepairMachine) && v <= static_cast<int>(TaskType::SellProduct);
}

}  // namespace

std::vector<DailyTask> ReadDailyTasks(std::string_view document) {
    DailyTaskList list;
    if (!bh::FromJson(document, list, "the daily tasks")) return {};
    std::vector<DailyTask> kept;
    // Each task is a copy, repaired freely before it is kept.
    for (DailyTask t : list.tasks) {
        if (!KnownType(t.TaskType) || t.Goal < 1) continue;
        t.XpReward = std::max(t.XpReward, 0);
        t.CashReward = std::max(t.CashReward, 0);
        // The goal test above has to come first, because std::clamp needs its lower bound not to
        // exceed the upper. A progress of 9 with a goal of 5 becomes 5, which CheckCompletion then
        // marks as completed.
        t.Progress = std::clamp(t.Progress, 0, t.Goal);
        // A paid task was finished; a finished one stays so.
        if (t.IsClaimed) t.IsCompleted = true;
        t.CheckCompletion();
        kept.push_back(t);
    }
    return kept;
}

void DailyMissionsManager::Awake() { instance = this; }

void DailyMissionsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DailyMissionsManager::Start() {
    // The reset runs before Load: on a new date it deletes the stored document, so Load finds no
    // key and the empty list leads to a draw.
    ResetIfNewDay();
    Load();
    if (dailyTasks.empty()) {
        DrawTasks();
        Save();
    }
    Rebuild();
}

bool DailyMissionsManager::ResetIfNewDay() {
    const bh::LocalDateTime today = bh::LocalNow();
    bh::LocalDateTime last;
    // With no stored reset, the default is the earliest date, so a first run counts as a new day.
    const std::string stored = bh::Prefs::GetString(kLastResetKey, bh::FormatIso(bh::kEarliestDateTime));
    // A reset date that cannot be read counts as another day.
    if (bh::ParseLocalDateTime(stored, last) && last.SameDate(today)) return false;
    // The new date is stored before tasks exist. If play ends before the draw is saved, the next
    // Start finds today's date but no document, and still draws a set.
    bh::Prefs::SetString(kLastResetKey, bh::FormatIso(today));
    dailyTasks.clear();
    bh::Prefs::DeleteKey(kTasksKey);
    return true;
}

void DailyMissionsManager::Load() {
    if (!bh::Prefs::HasKey(kTasksKey)) return;
    const std::string text = bh::Prefs::GetString(kTasksKey);
    dailyTasks = ReadDailyTasks(text);
    // Play never holds more than a day's draw: more is damage, and left out.
    if (tasksPerDay >= 0 && dailyTasks.size() > static_cast<std::size_t>(tasksPerDay)) {
        bh::Log::Warning("the stored daily tasks hold {} tasks, more than a day's {}; the rest are left out",
                         dailyTasks.size(), tasksPerDay);
        dailyTasks.resize(static_cast<std::size_t>(tasksPerDay));
    }
    // What could not be kept of a damaged document is written back cleaned (or drawn anew when nothing was).
    if (dailyTasks.empty()) {
        // The list stays empty here, and Start draws the new set after Load returns.
        bh::Log::Warning("the stored daily tasks could not be read; a new set is drawn");
    } else if (bh::ToJson(DailyTaskList{dailyTasks}) != text) {
        // Comparing the rewritten text with the stored one catches every repair, whether a dropped
        // task, a clamped number or a trimmed list.
        Save();
    }
}

void DailyMissionsManager::DrawTasks() {
    std::vector<TaskType> pool{TaskType::RepairMachine, TaskType::AttendCustomer, TaskType::CleanDirt,
                               TaskType::RemoveSmell, TaskType::PickGarbage};
    // The licence is looked up only at the draw, so one bought later in the day brings in selling
    // tasks from the next draw on.
    if (LicenseManager::IsLicensePurchased(LicensesPrefs::ShopLicense)) pool.push_back(TaskType::SellProduct);
    bh::Random& random = bh::Random::Global();
    dailyTasks.clear();
    for (int i = 0; i < tasksPerDay; ++i) {
        // Kinds are drawn with replacement, so the same one can come up more than once in a day.
        // The upper end is excluded: five kinds give indices 0 to 4, six give 0 to 5.
        const TaskType type = pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
        // A goal range that names nothing still gives a task that can be done.
        const int goal = std::max(1, random.Range(minGoal, maxGoal));
        dailyTasks.emplace_back(type, XpReward, CashReward, goal);
    }
}

void DailyMissionsManager::Save() const {
    bh::Prefs::SetString(kTasksKey, bh::ToJson(DailyTaskList{dailyTasks}));
}

void DailyMissionsManager::Rebuild() {
    if (!dailyTasksUIManager) return;
    // The rows are made from the whole list, so this belongs after a load or a draw; single
    // changes go through UpdateTaskUI.
    dailyTasksUIManager->Initialize(dailyTasks);
    dailyTasksUIManager->ShowDot(HasUnclaimed());
}

bool DailyMissionsManager::DailyResetCheck() {
    // No Load is needed after a reset, since the stored document has just been deleted.
    if (!ResetIfNewDay()) return false;
    DrawTasks();
    Save();
    Rebuild();
    return true;
}

void DailyMissionsManager::AddProgress(TaskType taskType) {
    // Only the first open task of the type advances, even when another of the type is open too.
    const auto it = std::find_if(dailyTasks.begin(), dailyTasks.end(), [taskType](const DailyTask& t) {
        return t.TaskType == taskType && !t.IsCompleted;
    });
    if (it == dailyTasks.end()) return;
    // With a goal of 5, the step from 4 to 5 completes the task. The search above then passes it
    // over, so its completion is announced once and later work goes to the next open task of that
    // type.
    it->Progress = std::min(it->Progress + 1, it->Goal);
    it->CheckCompletion();
    // The position in the list is also the row's position in the panel.
    const auto index = static_cast<std::size_t>(it - dailyTasks.begin());
    if (dailyTasksUIManager) dailyTasksUIManager->UpdateTaskUI(index, *it);
    if (it->IsCompleted) {
        if (dailyTasksUIManager) dailyTasksUIManager->ShowDot(true);
        if (UIManager::instance) UIManager::instance->showNotification(kCompletedNotice);
    }
    Save();
}

void DailyMissionsManager::GrantRewards(std::size_t index) {
    // The index comes from a row's button, and one beyond the list is ignored.
    if (index >= dailyTasks.size()) return;
    DailyTask& task = dailyTasks[index];
    // A task is paid once, and only once it is done.
    if (!task.IsCompleted || task.IsClaimed) return;
    bh::Log::Info("Granted {} XP and {} cash for completing {}", task.XpReward, task.CashReward,
                  Name(task.TaskType));
    if (GymManager* gm = GymManager::instance)
        gm->Cash(bh::SaturatedAdd(gm->Cash(), static_cast<float>(task.CashReward)), CashFlow::Task,
                 Name(task.TaskType));
    if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(task.XpReward);
    // Marked before the panel calls below, so that the row shows the task as claimed and
    // HasUnclaimed no longer counts it.
    task.IsClaimed = true;
    if (dailyTasksUIManager) {
        dailyTasksUIManager->UpdateTaskUI(index, task);
        // The dot stays while another finished task still waits.
        dailyTasksUIManager->ShowDot(HasUnclaimed());
    }
    Save();
}

// Claimed tasks are included, because a claim requires completion and reading a document enforces
// the same. The difference from ClaimedCount is the number still waiting.
int DailyMissionsManager::CompletedCount() const {
    return static_cast<int>(std::count_if(dailyTasks.begin(), dailyTasks.end(),
                                          [](const DailyTask& t) { return t.IsCompleted; }));
}

int DailyMissionsManager::ClaimedCount() const {
    return static_cast<int>(
        std::count_if(dailyTasks.begin(), dailyTasks.end(), [](const DailyTask& t) { return t.IsClaimed; }));
}

bool DailyMissionsManager::HasUnclaimed() const {
    return std::any_of(dailyTasks.begin(), dailyTasks.end(),
                       [](const DailyTask& t) { return t.IsCompleted && !t.IsClaimed; });
}

}  // namespace brass
