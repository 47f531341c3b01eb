#include <gtest/gtest.h>

#include "game/GameFixture.h"

namespace brass::testing {
namespace {

class LevelUpOverMorningTest : public GameTest {};

// The level-up screen stops game time, and the morning screen's timer with it: the level-up screen must lie
// over the morning screen, or its continue button is hidden for good.
TEST_F(LevelUpOverMorningTest, TheLevelUpScreenDrawsOverTheMorningScreen) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    ASSERT_NE(ui().SkipDayScreen, nullptr);
    ASSERT_NE(ui().levelUpPanel, nullptr);
    ASSERT_EQ(ui().SkipDayScreen->transform().parent(), ui().levelUpPanel->transform().parent());
    EXPECT_LT(ui().SkipDayScreen->transform().GetSiblingIndex(),
              ui().levelUpPanel->transform().GetSiblingIndex());
}

}  // namespace
}  // namespace brass::testing
