#pragma once
// The tunable settings and the experience counter alive on their own: an engine, an in-memory save and the
// two components, with the built-in experience table the content ships. Built once per fuzzing process.
#include <climits>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/LevelUpManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Store.h"

namespace brass::fuzz {

class VenueRig {
public:
    VenueRig() : store_(bh::Store::InMemory()) {
        QuietLog();
        bh::Store::SetCurrent(store_.get());
        settings = &bh::CreateObject("settings").AddComponent<BBInitializer>();
        settings->DefaultLevelData = ReadFile(BRASSHALL_LEVELS_FILE);
        BH_FUZZ_CHECK(!settings->DefaultLevelData.empty(), "the built-in experience table cannot be read");
        BBInitializer::Instance = settings;
        levels = &bh::CreateObject("levels").AddComponent<LevelUpManager>();
    }

    /// A new run: the built-in settings, level 0 with no experience.
    void Reset() {
        BBInitializer::ResetToDefaults();
        store_->DeleteAll();
    }

    /// Reads the table in force and plays the rewards the game hands out against it, checking what every
    /// reader of the level relies on.
    void PlayTable(int reward) {
        levels->LoadTable();
        BH_FUZZ_CHECK(!levels->Data.LevelXp.empty(), "the built-in table stands in for a bad one");
        for (int need : levels->Data.LevelXp)
            BH_FUZZ_CHECK(need > 0, "a threshold of 0 raises levels without end");
        for (int level : {-1, 0, 1, 19, 20, 1000, INT_MAX})
            BH_FUZZ_CHECK(levels->Threshold(level) > 0, "every level needs some experience");
        levels->updateUI();
        // Each level raised reads the table again, so the gains stay a few levels' worth: the reward the game
        // hands out, then one that finishes the current level.
        const int finish = levels->Threshold(levels->Level());
        for (int amount : {reward, finish, reward}) {
            const int before = levels->Level();
            levels->AddXp(amount);
            BH_FUZZ_CHECK(levels->Level() >= before, "a reward never lowers the level");
            BH_FUZZ_CHECK(levels->Level() - before <= LevelUpManager::kMaxRaisesPerWrite,
                          "one reward raises a bounded number of levels");
        }
        // The tutorial's reset. From a negative count (a negative remote reward) it is an increase, and
        // increases count double, so only a reset from 0 or more is sure to store 0.
        const bool fromNonNegative = levels->Xp() >= 0;
        levels->Xp(0);
        if (fromNonNegative) BH_FUZZ_CHECK(levels->Xp() == 0, "a reset to 0 is stored as it is");
    }

    BBInitializer* settings = nullptr;
    LevelUpManager* levels = nullptr;

private:
    bh::Engine engine_;
    std::unique_ptr<bh::Store> store_;
};

}  // namespace brass::fuzz
