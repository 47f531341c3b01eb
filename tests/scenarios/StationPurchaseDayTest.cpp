// A morning on the tablet: before the doors let anyone in, the scripted player opens the tablet with its
// button, buys on the station store what the cash pays for with its reserve left over, closes the tablet and
// goes on to work the counter.
#include <gtest/gtest.h>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/business/LicenseManager.h"
#include "game/business/ShopManager.h"
#include "game/business/TabletHandler.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"

namespace brass {
namespace {

TEST(StationPurchaseDay, TheMorningTripBuysWhatTheReserveAllowsAndTheDayGoesOn) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    session.store().SetInt("MartTutorial", 1);
    session.store().SetFloat("GymCash", 400.f);
    session.store().SetFloat("Time", 8.5f);
    ASSERT_TRUE(session.Start());
    content::DayRunner runner(session, /*serveCounter=*/true);

    // The store's entries come two seconds in, and the morning lasts seven and a half.
    bool openedBeforeNine = false;
    content::DayReport report;
    for (long frame = 0; frame < 60L * 60 * 10 && report.day == 0; ++frame) {
        if (!runner.RunToClosing(1, report)) report.day = 0;
        if (TabletHandler::Instance->IsOpen() && TimeManager::instance->TimeOfDay() < 9.f)
            openedBeforeNine = true;
    }
    ASSERT_GT(report.day, 0) << "the day never closed";
    EXPECT_TRUE(openedBeforeNine) << "the trip is made before opening time";
    // The cheapest station first (150), then the next (200) would leave less than the reserve of 100.
    EXPECT_EQ(report.bought, 1);
    // Besides, the first level-up's licence lesson, once the cash pays for its licence, has it bought.
    const LicenseItem* lesson = LicenseManager::instance->GetLicenseItemData(TutorialManager::kLessonLicence);
    ASSERT_NE(lesson, nullptr);
    const float licence = LicenseManager::IsLicensePurchased(lesson->PurchasePref) ? lesson->Price : 0.f;
    EXPECT_FLOAT_EQ(report.spent, 150.f + licence);
    GymManager& gm = *GymManager::instance;
    GymMachine* bought = nullptr;
    for (GymMachine* m : gm.Machines)
        if (m->type == MachineType::ArcadeMachine && m->Id == 1) bought = m;
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->isPurchased);
    EXPECT_TRUE(ShopManager::instance->ItemFor(*bought)->purchased->activeSelf());
    EXPECT_EQ(session.store().GetInt("ArcadeMachine_purchased_1"), 1);
    EXPECT_FALSE(TabletHandler::Instance->Tablet->activeSelf()) << "the tablet was closed again";
    EXPECT_GT(report.served, 3) << "the counter was worked after the trip";
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass
