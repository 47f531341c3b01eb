/*
 * Builds the rows of the daily task list and refills them from the task data. Initialize replaces
 * the whole set and fills each new row through UpdateTaskUI, which can later refresh a single row
 * by its index. A claim tap goes to DailyMissionsManager with that same index, so the rows and the
 * day's tasks must keep one order.
 */
#include "game/progression/DailyTasksUIManager.h"

#include <fmt/format.h>

#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/progression/DailyMissionsManager.h"
#include "platform/scene/Engine.h"

namespace brass {

std::string_view DailyTasksUIManager::GetTaskDisplayName(TaskType taskType) {
    switch (taskType) {
        case TaskType::RepairMachine:
            return "Repair Machines";
        case TaskType::AttendCustomer:
            return "Attend Customers";
        case TaskType::CleanDirt:
            return "Clean Dirt";
        case TaskType::RemoveSmell:
            return "Remove Smell";
        case TaskType::PickGarbage:
            return "Pick Up Garbage";
        case TaskType::SellProduct:
            return "Sell Products";
    }
    return Name(taskType);
}

void DailyTasksUIManager::Initialize(const std::vector<DailyTask>& tasks) {
    // Rows of an earlier set go at once from view; they are destroyed at the end of the frame.
    for (const auto& row : taskUIs)
        if (row) {
            row->gameObject().SetActive(false);
            bh::Destroy(row->gameObject());
        }
    taskUIs.clear();
    // With no template to build from, the list stays empty and later UpdateTaskUI calls find no
    // row.
    if (!taskUIPrefab.build) return;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        bh::GameObject& o =
            bh::Instantiate(taskUIPrefab, bh::Vec3(0.f), bh::QuatIdentity(), taskListContainer);
        o.SetActive(true);
        TaskUI* row = o.GetComponent<TaskUI>();
        // Stored even when null, so slot i still belongs to task i: if the second copy lacks a
        // TaskUI, the third task keeps index 2.
        taskUIs.emplace_back(row);
        if (!row) continue;
        if (row->claimBtn) {
            row->claimBtn->RemoveAllListeners();
            // Bound to the task's place in the day's list, not to its type.
            row->claimBtn->AddListener([i] {
                if (DailyMissionsManager::instance) DailyMissionsManager::instance->GrantRewards(i);
            });
        }
        UpdateTaskUI(i, tasks[i]);
    }
}

void DailyTasksUIManager::UpdateTaskUI(std::size_t index, const DailyTask& task) {
    // An index past the rows, or an empty slot, is ignored.
    TaskUI* row = index < taskUIs.size() ? taskUIs[index].get() : nullptr;
    if (!row) return;
    if (row->taskDescription) row->taskDescription->text = std::string(GetTaskDisplayName(task.TaskType));
    if (row->cashText) row->cashText->text = fmt::format("{}$", task.CashReward);
    if (row->xpText) row->xpText->text = fmt::format("{}", task.XpReward);
    if (row->progressText) row->progressText->text = FormatProgress(task.Progress, task.Goal);
    // A task at 1 of 4 fills 0.25; a goal of zero or less gives an empty bar instead of a
    // division.
    if (row->progressfill)
        row->progressfill->SetFill(
            task.Goal > 0 ? static_cast<float>(task.Progress) / static_cast<float>(task.Goal) : 0.f);
    // The button and the claimed mark never show together, and an unfinished, unclaimed task shows
    // neither.
    if (row->claimBtn) Show(&row->claimBtn->gameObject(), task.IsCompleted && !task.IsClaimed);
    Show(row->progressIcon, task.IsClaimed);
}

void DailyTasksUIManager::ShowDot(bool shown) { Show(NotificationDot, shown); }

}  // namespace brass
