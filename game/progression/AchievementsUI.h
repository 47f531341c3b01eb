#pragma once
// The achievement panel: a row per achievement, in the table's order, showing its title, medals, progress
// and the reward of the level under way.
#include <array>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

/// One row of the panel; its widgets come with the row template.
class AchievementItem : public bh::Component {
public:
    bh::Text* Type = nullptr;  // the achievement's member name
    bh::Text* Name = nullptr;  // the title at the current level
    bh::Text* Progress = nullptr;
    bh::Image* ProgressFill = nullptr;
    bh::Text* cash = nullptr;  // the current level's reward
    bh::Text* xp = nullptr;
    std::array<bh::GameObject*, 3> Medals{};  // bronze, silver, gold: shown once that level is finished
    bh::Button* claimBtn = nullptr;           // levels pay at once, so it stays hidden
    bh::GameObject* CompletedMark = nullptr;  // shown once every level is finished
};

class AchievementsUI : public bh::Component {
public:
    bh::Transform* achievementPanel = nullptr;   // the rows are made under it
    bh::Prefab achievementPrefab;                // a row; its root carries an AchievementItem
    std::vector<bh::Ref<AchievementItem>> rows;  // one per achievement, in the table's order

    /// Fills a row per achievement of the manager from its state now. The rows are made once and filled again
    /// on every change.
    void UpdateUI();
};

}  // namespace brass
