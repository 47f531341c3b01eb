/*
 * Checks how experience turns into levels: gains are doubled, compared with the threshold of the
 * current level, and the rest is carried on to the next one. BootWith seeds a level and an amount
 * of xp, the tests then change xp through the setter or AddXp, and the results are read from the
 * manager, its texts and the recorded LevelUp events. The threshold table comes from
 * BBInitializer::LevelGameData when that is valid and from a built-in table otherwise.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/GameFixture.h"
#include "game/counters/CashCounterManager.h"
#include "game/venue/LevelUpManager.h"

namespace brass::testing {
namespace {

class LevelUpTest : public GameTest {
protected:
    // Looked up on every call, because a test may boot several sessions and a kept reference would
    // belong to an earlier one.
    LevelUpManager& levels() { return *LevelUpManager::instance; }
    void BootWith(int level, int xp) {
        Boot([=](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetInt("level", level);
            s.SetInt("xp", xp);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    // Counts by exact name, so other analytics recorded in the session do not disturb the result.
    int LevelUpEvents() {
        int n = 0;
        for (const auto& e : session->recordedAnalytics()->events()) n += e.name == "LevelUp" ? 1 : 0;
        return n;
    }
};

TEST_F(LevelUpTest, GainsDoubleAndLevelsRiseAtTheThresholdWithTheExcessCarried) {
    // The setter doubles the difference to the current xp: 30 + 2 * 6 = 42 passes 40 and leaves 2.
    // A reward of 200 gives 400, which pays for 40, 80 and 120 in turn and leaves 160 at level 3.
    // A decrease is stored without doubling.
    const struct {
        const char* name;
        int level, xp, reward;
        int wantLevel, wantXp, levelUps;
    } cases[] = {
        {"a reward of 5 with 10 stores 20", 0, 10, 5, 0, 20, 0},
        {"reaching the threshold exactly raises the level", 0, 30, 5, 1, 0, 1},
        {"the excess carries over", 0, 30, 6, 1, 2, 1},
        {"several thresholds at once, each against its own level", 0, 0, 200, 3, 160, 3},
        {"the tutorial's reset to 0 is stored as it is", 2, 70, -70, 2, 0, 0},
    };
    for (const auto& c : cases) {
        BootWith(c.level, c.xp);
        ASSERT_EQ(levels().Threshold(0), 40) << "the built-in table starts at 40";
        if (c.reward >= 0)
            levels().Xp(levels().Xp() + c.reward);
        else
            levels().Xp(0);
        EXPECT_EQ(levels().Level(), c.wantLevel) << c.name;
        EXPECT_EQ(levels().Xp(), c.wantXp) << c.name;
        EXPECT_EQ(LevelUpEvents(), c.levelUps) << c.name;
        session.reset();
    }
}

TEST_F(LevelUpTest, ALevelBeyondTheTableKeepsItsLastThreshold) {
    BootWith(500, 0);
    // This call has to come before Data is inspected, because it is what fills the table.
    const int beyond = levels().Threshold(500);  // reads the table
    ASSERT_FALSE(levels().Data.LevelXp.empty());
    EXPECT_EQ(beyond, levels().Data.LevelXp.back());
    const int last = beyond;
    // Doubling makes up for the halving, so the gain equals the threshold as long as that is even;
    // an odd one would fall short by 1.
    levels().Xp(last / 2);
    EXPECT_EQ(levels().Level(), 501);
}

TEST_F(LevelUpTest, ATableThatIsNotValidFallsBackToTheBuiltInOneAndLevelsStillRise) {
    for (const char* table :
         {"{not json", R"({"LevelXp":[])", R"({"LevelXp":[40,0,80]})", R"({"LevelXp":[-5,80]})"}) {
        BootWith(1, 0);
        BBInitializer::LevelGameData = table;
        // Created after the boot, so the count covers the warning of the LoadTable call below and
        // nothing logged earlier.
        bh::LogCapture log;
        bh::Log::SetMinLevel(bh::LogLevel::Warning);
        levels().LoadTable();
        EXPECT_EQ(log.Count("not a valid table"), 1) << table;
        EXPECT_EQ(levels().Threshold(0), 40) << table;
        EXPECT_EQ(levels().Threshold(1), 80) << table;
        // 2 * 40 = 80 meets the threshold of level 1 exactly.
        levels().AddXp(40);  // doubled: the built-in threshold of level 1
        EXPECT_EQ(levels().Level(), 2) << table << ": an entry of 0 must not stop the levels";
        session.reset();
    }
    BootWith(0, 0);
    BBInitializer::LevelGameData = R"({"LevelXp":[7,9]})";
    levels().LoadTable();
    EXPECT_EQ(levels().Threshold(1), 9) << "a remote table takes over when it is valid";
}

TEST_F(LevelUpTest, AHugeRewardSaturatesInsteadOfTurningNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The sum can overflow in two places. Doubling 1,500,000,000 gives 3,000,000,000, beyond the
    // int maximum of 2,147,483,647; in the last row the doubled reward of 2,000,000,000 still
    // fits, but adding it to the stored 2,000,000,000 does not.
    const struct {
        const char* name;
        int xp, reward;
    } cases[] = {{"a reward whose double passes the int range", 0, 1'500'000'000},
                 {"the largest reward", 0, kMax},
                 {"a large reward on top of a large store", 2'000'000'000, 1'000'000'000}};
    for (const auto& c : cases) {
        BootWith(0, c.xp);
        BBInitializer::TaskReward = c.reward;
        // Repeated gains start from whatever the previous one left, so a remainder that had turned
        // negative would show up here.
        for (int gain = 0; gain < 3; ++gain) {
            levels().AddXp(BBInitializer::TaskReward);
            EXPECT_GE(levels().Xp(), 0) << c.name << ", gain " << gain;
            EXPECT_GT(levels().Level(), 0) << c.name;
        }
        // The session starts at level 0, so the level reached equals the number of level-ups.
        EXPECT_EQ(LevelUpEvents(), levels().Level()) << c.name << ": one level-up per level";
        EXPECT_EQ(levels().XpText->text.find('-'), std::string::npos) << levels().XpText->text;
        session.reset();
    }
    // TaskReward is static and would otherwise carry the huge reward into later tests.
    BBInitializer::ResetToDefaults();
}

TEST_F(LevelUpTest, ALevelUpRefreshesTheCounterAndOpensItsScreenThreeSecondsLater) {
    BootWith(1, 70);
    auto& counter = *CashCounterManager::Instance;
    ASSERT_FALSE(counter.membershipButton[1]->interactable);
    levels().Xp(levels().Xp() + 5);  // 70 + 10 reaches 80
    EXPECT_EQ(levels().Level(), 2);
    EXPECT_TRUE(counter.membershipButton[1]->interactable)
        << "a level-up unlocks the Ultimate membership at once";
    // Levels are stored from 0 and shown from 1, so stored level 2 reads as 3.
    EXPECT_EQ(levels().LevelText->text, "Level 3");
    EXPECT_EQ(levels().XpText->text, "0 / 120");
    // The two steps bracket the delay: at 2.9 s the panel is still hidden, and at 3.1 s it is open
    // and game time has stopped.
    StepSeconds(2.9f);
    EXPECT_FALSE(ui().levelUpPanel->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(ui().levelUpPanel->activeSelf());
    EXPECT_EQ(bh::Time::timeScale(), 0.f);
    EXPECT_EQ(ui().LevelText->text, "LEVEL 03");
}

}  // namespace
}  // namespace brass::testing
