#pragma once
// The daily-mission panel: one row per task of the day, in the tasks' order, and the HUD's dot that says a
// task waits to be claimed.
#include <cstddef>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

struct DailyTask;

/// One row of the panel; its widgets come with the row template.
class TaskUI : public bh::Component {
public:
    bh::Text* taskDescription = nullptr;
    bh::Text* cashText = nullptr;
    bh::Text* xpText = nullptr;
    bh::Text* progressText = nullptr;        // "{done}/{needed}"
    bh::Image* progressfill = nullptr;       // done ÷ needed
    bh::GameObject* progressIcon = nullptr;  // the claimed mark
    bh::Button* claimBtn = nullptr;          // shown while the task is completed and not claimed
};

class DailyTasksUIManager : public bh::Component {
public:
    bh::Prefab taskUIPrefab;                    // a row; its root carries a TaskUI
    bh::GameObject* NotificationDot = nullptr;  // on the HUD's tasks button
    bh::Transform* taskListContainer = nullptr;
    // The rows, one per task in the tasks' order (two tasks of one type have a row each).
    std::vector<bh::Ref<TaskUI>> taskUIs;

    /// Replaces the rows with one per task, each claim button bound to its own task.
    void Initialize(const std::vector<DailyTask>& tasks);
    /// Refills the row of the task at `index`.
    void UpdateTaskUI(std::size_t index, const DailyTask& task);
    void ShowDot(bool shown);
    /// The row's description of a kind of work; the member's name for a value without one.
    static std::string_view GetTaskDisplayName(TaskType taskType);
};

}  // namespace brass
