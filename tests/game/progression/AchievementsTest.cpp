/*
 * Feeds progress into the achievement manager of a booted game and checks what follows: row texts,
 * medals, rewards and stored values. AddProgress is the single entry point; finishing a level pays
 * at once, moves the row to the next level and resets its counter. Levels count from 0, and a
 * stored level of 3 means the achievement is complete. Boot must run before the helpers, which go
 * through the live singletons and session.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameFixture.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/AchievementsUI.h"
#include "game/venue/LevelUpManager.h"

namespace brass::testing {
namespace {

class AchievementsTest : public GameTest {
protected:
    // Looks the singleton up on each call, so it follows the current session in a test that boots
    // several times.
    AchievementManager& cups() { return *AchievementManager::instance; }
    // Rows and achievements share one order, so index 0 is DirtCleaned in both. at() throws on a
    // bad index instead of reading past the end.
    AchievementItem& Row(std::size_t i) { return *cups().achievementsUI->rows.at(i); }
    /// A row's widget is switched on (the panel itself may be closed).
    static bool Shown(const bh::GameObject* o) { return o && o->activeSelf(); }
    // Counts lit medals and does not check which ones are lit.
    int Medals(std::size_t i) {
        int n = 0;
        for (bh::GameObject* m : Row(i).Medals) n += Shown(m) ? 1 : 0;
        return n;
    }
    /// A player far up the levels, so a reward's experience never raises the level in the middle of a test.
    void BootPlayer(const std::function<void(bh::Store&)>& more = {}) {
        // The extra setup runs after the defaults, so a test can add keys or override these two.
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetInt("level", 40);
            if (more) more(s);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    int Xp() { return LevelUpManager::instance->Xp(); }
    int StoredLevel(AchievementType t) {
        // The fallback of -99 is a value no test expects, so a key that was never written cannot
        // pass for a stored 0.
        return session->store().GetInt(AchievementManager::LevelKey(t), -99);
    }
    int StoredProgress(AchievementType t) {
        return session->store().GetInt(AchievementManager::ProgressKey(t), -99);
    }
};

TEST_F(AchievementsTest, ANewPlayerSeesSixRowsAtTheirFirstLevel) {
    BootPlayer();
    // Entries follow the row order, since row i is compared with entry i.
    const struct {
        const char* type;
        const char* title;
        const char* progress;
    } rows[] = {{"DirtCleaned", "Dust Buster", "0/50"},        {"MachinesRepaired", "Wrench Rookie", "0/20"},
                {"CustomerAttended", "People Person", "0/30"}, {"SmellRemoved", "Odor Obliterator", "0/25"},
                {"GarbagePicked", "Trash Trooper", "0/15"},    {"ProductSold", "Starter Salesman", "0/10"}};
    ASSERT_EQ(cups().achievementsUI->rows.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Row(i).Type->text, rows[i].type);
        EXPECT_EQ(Row(i).Name->text, rows[i].title);
        EXPECT_EQ(Row(i).Progress->text, rows[i].progress);
        EXPECT_EQ(Row(i).cash->text, "250$");
        EXPECT_EQ(Row(i).xp->text, "25");
        EXPECT_FLOAT_EQ(Row(i).ProgressFill->fillAmount, 0.f);
        EXPECT_EQ(Medals(i), 0);
        EXPECT_FALSE(Shown(&Row(i).claimBtn->gameObject())) << "levels pay at once: no claim button";
        EXPECT_FALSE(Shown(Row(i).CompletedMark));
    }
}

TEST_F(AchievementsTest, TheTenthProductSoldFinishesTheFirstLevelAndPaysIt) {
    BootPlayer();
    const std::size_t row = 5;
    // Nine single steps stop one short of the goal of 10. Cash and experience are sampled after
    // them, so the differences below belong to the tenth step alone.
    for (int i = 0; i < 9; ++i) cups().AddProgress(AchievementType::ProductSold, 1);
    EXPECT_EQ(Row(row).Progress->text, "9/10");
    EXPECT_FLOAT_EQ(Row(row).ProgressFill->fillAmount, 0.9f);
    const float cash = gm().Cash();
    const int xp = Xp();
    cups().AddProgress(AchievementType::ProductSold, 1);
    EXPECT_EQ(ui().NotificationText->text, AchievementManager::kCompletedNotice);
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 250.f);
    EXPECT_EQ(Xp(), xp + 2 * 25) << "the experience write of 25 (gains count double)";
    EXPECT_EQ(Row(row).Name->text, "Sales Shark");
    EXPECT_EQ(Medals(row), 1);
    EXPECT_EQ(Row(row).Progress->text, "0/25") << "the next level starts from nothing";
    EXPECT_EQ(Row(row).cash->text, "500$");
    EXPECT_EQ(Row(row).xp->text, "50");
    EXPECT_EQ(StoredLevel(AchievementType::ProductSold), 1);
    EXPECT_EQ(StoredProgress(AchievementType::ProductSold), 0);
    EXPECT_EQ(cups().LevelsReached(), 1);
}

TEST_F(AchievementsTest, TheLastLevelCompletesTheAchievementAndNothingMoreIsPaid) {
    BootPlayer([](bh::Store& s) {
        // Level 2 is the third and last, and 199 is one unit short of its goal, so a single step
        // completes the achievement.
        s.SetInt("DirtCleaned_currentLevel", 2);
        s.SetInt("DirtCleaned_currentProgress", 199);
    });
    const float cash = gm().Cash();
    cups().AddProgress(AchievementType::DirtCleaned, 1);
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 1000.f);
    EXPECT_EQ(Row(0).Name->text, "Achievement Master!");
    EXPECT_EQ(Medals(0), 3);
    EXPECT_EQ(Row(0).Progress->text, "Completed");
    EXPECT_FLOAT_EQ(Row(0).ProgressFill->fillAmount, 1.f);
    EXPECT_TRUE(Shown(Row(0).CompletedMark));
    EXPECT_FALSE(Shown(&Row(0).cash->gameObject())) << "no reward is left to show";
    EXPECT_EQ(cups().achievements[0].CurrentLevelTitle(), "Complete");
    const int xp = Xp();
    // 300 steps exceed the 200 the last level took, so a counter that wrongly started over would
    // pay again and show up in the cash.
    for (int i = 0; i < 300; ++i) cups().AddProgress(AchievementType::DirtCleaned, 1);
    EXPECT_FLOAT_EQ(gm().Cash(), cash + 1000.f);
    EXPECT_EQ(Xp(), xp);
    EXPECT_EQ(StoredLevel(AchievementType::DirtCleaned), 3);
    // Progress on a completed achievement is dropped, not accumulated.
    EXPECT_EQ(StoredProgress(AchievementType::DirtCleaned), 0);
    // Counters without an achievement change nothing.
    cups().AddProgress(AchievementType::CashEarned, 1);
    EXPECT_EQ(session->store().HasKey(AchievementManager::LevelKey(AchievementType::CashEarned)), false);
}

TEST_F(AchievementsTest, StoredLevelsAreReadWithinTheirRangeAndResumeAfterARestart) {
    const struct {
        const char* name;
        int level, progress;
        // The first pair is what the store holds, the second what must be read. Levels are held
        // within 0 to 3, so -5 reads as 0 and 7 as 3, and a progress of -40 reads as 0.
        int readLevel, readProgress;
    } cases[] = {{"as stored", 1, 17, 1, 17},
                 {"a level below the first", -5, 3, 0, 3},
                 {"a level past the last", 7, 3, 3, 3},
                 {"a counter below 0", 0, -40, 0, 0}};
    for (const auto& c : cases) {
        BootPlayer([&](bh::Store& s) {
            s.SetInt("MachinesRepaired_currentLevel", c.level);
            s.SetInt("MachinesRepaired_currentProgress", c.progress);
        });
        const Achievement& a = cups().achievements[1];
        EXPECT_EQ(a.currentLevel, c.readLevel) << c.name;
        EXPECT_EQ(a.currentProgress, c.readProgress) << c.name;
        EXPECT_EQ(Medals(1), c.readLevel) << c.name;
        // Counting goes on from there, never past the tables.
        const float cash = gm().Cash();
        // One step finishes no level in any of these cases: from 3 of 20, for example, it only
        // reaches 4.
        cups().AddProgress(AchievementType::MachinesRepaired, 1);
        if (c.readLevel == Achievement::kLevels) {
            EXPECT_FLOAT_EQ(gm().Cash(), cash) << c.name;
        }
        // For the out-of-range cases this also shows that the corrected level replaces the stored
        // one: a seeded -5 has become 0, and 7 has become 3.
        EXPECT_EQ(StoredLevel(AchievementType::MachinesRepaired), c.readLevel) << c.name;
        // Ends this case's session so that the next case boots with its own seeded store.
        session.reset();
    }
}

}  // namespace
}  // namespace brass::testing
