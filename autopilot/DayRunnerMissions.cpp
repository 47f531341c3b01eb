// The scripted player's daily tasks: at closing it opens the tasks panel from the HUD, taps the claim button
// of every completed task, and closes the panel again, as a person would before ending the day. The rest of
// the runner is in DayRunner.cpp.
#include "autopilot/DayRunner.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/DailyTasksUIManager.h"
#include "game/ui/UIManager.h"

namespace brass::content {
namespace {

// [game seconds] claims that have not ended by then are given up, so the day still ends.
constexpr float kClaimGiveUp = 10.f;

bh::GameObject* Child(bh::GameObject* parent, const char* path) {
    bh::Transform* t = parent ? parent->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

bool DayRunner::ClaimDailyTasks() {
    if (claimsDone_) return false;
    UIManager* ui = UIManager::instance;
    DailyMissionsManager* missions = DailyMissionsManager::instance;
    DailyTasksUIManager* rows = missions ? missions->dailyTasksUIManager : nullptr;
    bh::GameObject* panel = ui->DailyMissionPanel;
    const bool open = panel && panel->activeInHierarchy();
    const bool givenUp = ++claimFrames_ > static_cast<long>(kClaimGiveUp / bh::Engine::kFixedDt);
    const auto finish = [&] {
        closing_.tasksCompleted = missions ? missions->CompletedCount() : 0;
        closing_.tasksClaimed = missions ? missions->ClaimedCount() : 0;
        closing_.cups = AchievementManager::instance ? AchievementManager::instance->LevelsReached() : 0;
        claimsDone_ = true;
        claimFrames_ = 0;
        return false;
    };
    if (!missions || !rows || !panel) return finish();
    if (!open) {
        if (givenUp || !missions->HasUnclaimed()) return finish();
        // The counter's view hides the HUD's buttons: off the counter first.
        if (ui->LeaveCounter && ui->LeaveCounter->activeInHierarchy()) {
            hands_->Tap(ui->LeaveCounter);
            return true;
        }
        hands_->Tap(Child(ui->PlayerCanvas, "DailyMissionsButton"));
        return true;
    }
    // One claim a tap, the first row that offers one.
    if (!givenUp)
        for (const auto& row : rows->taskUIs)
            if (row && row->claimBtn && row->claimBtn->gameObject().activeInHierarchy()) {
                hands_->Tap(&row->claimBtn->gameObject());
                return true;
            }
    hands_->Tap(Child(panel, "CloseDailyMissionPanel"));
    return true;
}

}  // namespace brass::content
