#pragma once
// Achievements: long-running counters of the player's own work, each with three levels. Reaching a level's
// requirement announces it, pays that level's cash and experience at once and starts the next level from 0;
// after the third the achievement is complete. Each one's level and counter are kept in the save.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"

namespace brass {

class AchievementsUI;

struct Achievement {
    static constexpr int kLevels = 3;

    AchievementType name = AchievementType::MachinesRepaired;
    std::array<std::string, kLevels> levelTitles{};  // "Bronze", "Silver", "Gold"
    std::array<std::string, kLevels> funnyTitles{};  // the title at each level
    std::array<int, kLevels> levelRequirements{};    // [>= 1] units to finish each level
    int currentLevel = 0;                            // [0, 3]; 3 is complete
    int currentProgress = 0;                         // [>= 0] units in the current level
    std::array<int, kLevels> cash{};                 // paid on finishing each level
    std::array<int, kLevels> xp{};

    bool IsComplete() const { return currentLevel >= kLevels; }
    std::string CurrentLevelTitle() const;
    std::string CurrentFunnyTitle() const;
    /// The requirement of the current level; 0 once complete.
    int CurrentRequirement() const;
    /// Counts `amount` units unless complete, then finishes the level when its requirement is met.
    void AddProgress(int amount, const std::function<void(int cash, int xp)>& onLevelComplete);
    /// Finishes at most one level: pays it through `onLevelComplete`, moves on, drops the surplus units.
    void CheckLevelUp(const std::function<void(int cash, int xp)>& onLevelComplete);
};

class AchievementManager : public bh::Component {
public:
    static constexpr std::string_view kCompletedNotice = "Achievement Completed!";
    // The stored keys are the member's name followed by these ("DirtCleaned_currentLevel").
    static constexpr std::string_view kLevelKeySuffix = "_currentLevel";
    static constexpr std::string_view kProgressKeySuffix = "_currentProgress";
    static std::string LevelKey(AchievementType name);
    static std::string ProgressKey(AchievementType name);

    AchievementsUI* achievementsUI = nullptr;
    std::vector<Achievement> table;         // configured with the content: the achievements, in panel order
    std::vector<Achievement> achievements;  // built from the table when the manager starts

    static inline AchievementManager* instance = nullptr;

    /// Counts `amount` units of the player's work for the first achievement of that name; saves and
    /// refreshes the panel (also for a complete one). A name without an achievement changes nothing.
    void AddProgress(AchievementType achievementName, int amount);
    /// Pays a finished level.
    void RewardPlayer(int cash, int xp);
    /// Levels finished over every achievement, all told.
    int LevelsReached() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Load();
    void Save() const;
};

}  // namespace brass
