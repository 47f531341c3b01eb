/*
 * Counts units of work towards levelled achievements, pays for finished levels and stores the
 * results in Prefs. Start copies the configured table into the live list before Load overlays the
 * stored level and counter, so the order of those two matters. From then on AddProgress finds the
 * entry, lets it count and perhaps finish a level, pays through a callback, then saves the list
 * and refreshes the panel.
 */
#include "game/progression/AchievementManager.h"

#include <algorithm>
#include <limits>

#include "game/progression/AchievementsUI.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {

// Completeness is tested first because a complete achievement has currentLevel 3, one past the
// last index of the title arrays.
std::string Achievement::CurrentLevelTitle() const {
    return IsComplete() ? "Complete" : levelTitles[static_cast<std::size_t>(currentLevel)];
}

std::string Achievement::CurrentFunnyTitle() const {
    return IsComplete() ? "Achievement Master!" : funnyTitles[static_cast<std::size_t>(currentLevel)];
}

int Achievement::CurrentRequirement() const {
    return IsComplete() ? 0 : levelRequirements[static_cast<std::size_t>(currentLevel)];
}

void Achievement::AddProgress(int amount, const std::function<void(int, int)>& onLevelComplete) {
    if (IsComplete()) return;
    // The sum stops at the int limits instead of wrapping, and a negative amount cannot take the
    // counter below 0.
    currentProgress = std::max(0, bh::SaturatedAdd(currentProgress, amount));
    CheckLevelUp(onLevelComplete);
}

void Achievement::CheckLevelUp(const std::function<void(int, int)>& onLevelComplete) {
    // A complete achievement has no requirement left to meet (and no reward to index).
    if (IsComplete() || currentProgress < CurrentRequirement()) return;
    // The index is taken before currentLevel moves on, so the reward is that of the level just
    // finished. With a requirement of 10, a counter at 8 and 25 more units, 33 meets it: one level
    // is paid, the counter returns to 0 and 23 units are lost.
    const auto level = static_cast<std::size_t>(currentLevel);
    if (onLevelComplete) onLevelComplete(cash[level], xp[level]);
    currentLevel += 1;
    currentProgress = 0;
}

void AchievementManager::Awake() { instance = this; }

// Another manager may have taken over `instance` since, and its pointer must survive this one's
// end.
void AchievementManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AchievementManager::Start() {
    achievements = table;
    Load();
    if (achievementsUI) achievementsUI->UpdateUI();
}

// The stored name comes from Name(), so changing what it returns for a type makes that
// achievement's saved level and counter read as 0.
std::string AchievementManager::LevelKey(AchievementType name) {
    return std::string(Name(name)) + std::string(kLevelKeySuffix);
}

std::string AchievementManager::ProgressKey(AchievementType name) {
    return std::string(Name(name)) + std::string(kProgressKeySuffix);
}

void AchievementManager::Load() {
    for (Achievement& a : achievements) {
        // A level below 0 reads as the first, one beyond the last as complete; a counter below 0 as 0.
        a.currentLevel = std::clamp(bh::Prefs::GetInt(LevelKey(a.name), 0), 0, Achievement::kLevels);
        a.currentProgress = std::max(0, bh::Prefs::GetInt(ProgressKey(a.name), 0));
    }
}

void AchievementManager::Save() const {
    for (const Achievement& a : achievements) {
        bh::Prefs::SetInt(LevelKey(a.name), a.currentLevel);
        bh::Prefs::SetInt(ProgressKey(a.name), a.currentProgress);
    }
    bh::Prefs::Save();
}

void AchievementManager::AddProgress(AchievementType achievementName, int amount) {
    const auto it =
        std::find_if(achievements.begin(), achievements.end(),
                     [achievementName](const Achievement& a) { return a.name == achievementName; });
    if (it == achievements.end()) return;
    // The callback runs inside this call, before the entry's level advances; the Save below
    // therefore stores the new level after the reward has been given.
    it->AddProgress(amount, [this](int cash, int xp) {
        if (UIManager::instance) UIManager::instance->showNotification(kCompletedNotice);
        RewardPlayer(cash, xp);
    });
    Save();
    if (achievementsUI) achievementsUI->UpdateUI();
}

void AchievementManager::RewardPlayer(int cash, int xp) {
    if (GymManager* gm = GymManager::instance)
        gm->Cash(bh::SaturatedAdd(gm->Cash(), static_cast<float>(cash)), CashFlow::Achievement, {});
    if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(xp);
}

int AchievementManager::LevelsReached() const {
    int n = 0;
    // A complete achievement adds 3, so levels of 3, 1 and 0 give 4.
    for (const Achievement& a : achievements) n += a.currentLevel;
    return n;
}

}  // namespace brass
