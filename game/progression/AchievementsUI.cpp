/*
 * Mirrors the achievement manager's list into panel rows, matching row to achievement by index
 * alone. UpdateUI first makes sure the set of rows is whole, rebuilding it if not, then rewrites
 * the contents of the rows from the current state. It keeps no progress of its own, so it can be
 * called after any change.
 */
#include "game/progression/AchievementsUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/Enums.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/progression/AchievementManager.h"
#include "platform/scene/Engine.h"

namespace brass {

void AchievementsUI::UpdateUI() {
    AchievementManager* manager = AchievementManager::instance;
    if (!manager || !achievementPrefab.build) return;
    const std::vector<Achievement>& list = manager->achievements;
    // Rows are reused only when their number matches and none has been destroyed; a single dead
    // reference forces a full rebuild.
    const bool intact =
        rows.size() == list.size() &&
        std::all_of(rows.begin(), rows.end(), [](const bh::Ref<AchievementItem>& r) { return bool(r); });
    if (!intact) {
        // Surviving rows go first, otherwise the rebuilt set would stand beside them under the
        // same panel.
        for (const auto& r : rows)
            if (r) bh::Destroy(r->gameObject());
        rows.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            bh::GameObject& o =
                bh::Instantiate(achievementPrefab, bh::Vec3(0.f), bh::QuatIdentity(), achievementPanel);
            o.SetActive(true);
            rows.emplace_back(o.GetComponent<AchievementItem>());
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        AchievementItem* row = rows[i].get();
        // A template without an AchievementItem on its root leaves an empty reference here.
        if (!row) continue;
        const Achievement& a = list[i];
        if (row->Type) row->Type->text = std::string(brass::Name(a.name));
        if (row->Name) row->Name->text = a.CurrentFunnyTitle();
        // Medal m belongs to level m + 1: at currentLevel 2, medals 0 and 1 show and medal 2 stays
        // hidden.
        for (std::size_t m = 0; m < row->Medals.size(); ++m)
            Show(row->Medals[m], a.currentLevel > static_cast<int>(m));
        const bool complete = a.IsComplete();
        // A complete achievement has no next reward to show.
        if (row->cash) Show(&row->cash->gameObject(), !complete);
        if (row->xp) Show(&row->xp->gameObject(), !complete);
        // The reward arrays may be indexed only in this branch, since a complete achievement's
        // level lies past their end.
        if (!complete) {
            const auto level = static_cast<std::size_t>(a.currentLevel);
            const int need = a.CurrentRequirement();
            if (row->cash) row->cash->text = fmt::format("{}$", a.cash[level]);
            if (row->xp) row->xp->text = fmt::format("{}", a.xp[level]);
            if (row->Progress) row->Progress->text = FormatProgress(a.currentProgress, need);
            // Both counts become floats first, as integer division would give 0 until the goal: 3
            // of 12 fills 0.25.
            if (row->ProgressFill)
                row->ProgressFill->SetFill(
                    need > 0 ? static_cast<float>(a.currentProgress) / static_cast<float>(need) : 0.f);
        } else {
            if (row->Progress) row->Progress->text = "Completed";
            if (row->ProgressFill) row->ProgressFill->SetFill(1.f);
        }
        Show(row->CompletedMark, complete);
        if (row->claimBtn) Show(&row->claimBtn->gameObject(), false);
    }
}

}  // namespace brass
