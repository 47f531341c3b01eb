// Business days in which the scripted player keeps the hall up between counter customers: through the view
// ray and the tools' held buttons it sweeps the dirt, sprays the smells and repairs the broken stations,
// while every customer is still served.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/GymMachine.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/ToolHandler.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"

namespace brass {
namespace {

TEST(UpkeepDay, TheScriptedPlayerCleansAndRepairsBetweenCustomers) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    ASSERT_TRUE(session.Start());
    session.store().SetInt("MartTutorial", 1);
    content::DayRunner runner(session, /*serveCounter=*/true);
    // Dirt and smells that lie loose in the hall, as they appear; the ones still there are watched.
    std::set<const bh::GameObject*> seen;
    std::vector<bh::Ref<bh::GameObject>> watched;
    int repairs = 0, days = 0;
    // The hall as it stood at the closing, which the day's report describes.
    bool wasClosed = false;
    int messAtClosing = 0, brokenAtClosing = 0;
    float meterAtClosing = 0.f;
    const long dayFrames = static_cast<long>(TimeManager::instance->CycleDuration / bh::Engine::kFixedDt);
    for (long frame = 0; days < 3 && frame < 4 * dayFrames; ++frame) {
        content::DayReport report;
        const bool closed = runner.RunToClosing(1, report);
        GarbageHandler& mess = *GarbageHandler::Instance;
        for (const auto* list : {&mess.dirts, &mess.smells})
            for (const auto& r : *list)
                if (r && !r->transform().parent() && seen.insert(r.get()).second) watched.push_back(r);
        watched.erase(std::remove_if(watched.begin(), watched.end(), [](const auto& w) { return !w; }),
                      watched.end());
        const bool nowClosed = GymManager::instance->GymTimeEnded;
        if (nowClosed && !wasClosed) {
            messAtClosing = mess.MessCount();
            meterAtClosing = mess.Meter();
            brokenAtClosing = 0;
            for (GymMachine* m : GymManager::instance->PurchasedMachines) brokenAtClosing += !m->isRepaired;
        }
        wasClosed = nowClosed;
        if (!closed) continue;
        ++days;
        repairs += report.repairs;
        EXPECT_EQ(report.served, report.arrived - static_cast<int>(CashCounterManager::Instance->QueueSize()))
            << "day " << report.day << ": the chores kept a customer waiting at the counter";
        EXPECT_EQ(report.mess, messAtClosing);
        EXPECT_FLOAT_EQ(report.hygiene, meterAtClosing);
        EXPECT_EQ(report.broken, brokenAtClosing);
    }
    ASSERT_EQ(days, 3) << "the days did not close";
    EXPECT_GT(repairs, 0) << "broken stations were repaired";
    EXPECT_GT(seen.size(), 0u);
    EXPECT_GE(seen.size() - watched.size(), seen.size() * 3 / 4) << "most dirt and smells were cleaned away";
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

// A chore someone else finishes (the cleaner sweeps the stain, the customer walks off with the smell) may
// leave the tool the view put in hand: the counter then offers no button while it is held. Back behind the
// desk with a tool in hand, the scripted player puts it away, opens the counter and serves the queue.
TEST(UpkeepDay, BackAtTheCounterWithAToolInHandThePlayerPutsItAwayAndServes) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    ASSERT_TRUE(session.Start());
    session.store().SetInt("MartTutorial", 1);
    content::DayRunner runner(session, /*serveCounter=*/true);
    UIManager& ui = *UIManager::instance;
    const long dayFrames = static_cast<long>(TimeManager::instance->CycleDuration / bh::Engine::kFixedDt);
    content::DayReport report;
    long frame = 0;
    for (; frame < dayFrames && !(ui.LeaveCounter && ui.LeaveCounter->activeSelf()); ++frame)
        runner.RunToClosing(1, report);
    ASSERT_TRUE(ui.LeaveCounter->activeSelf()) << "the counter was never opened";
    GymManager::instance->stopCustomers = true;
    // Off the counter for a chore, and the view on the way has put the spray in hand.
    content::DirectHands hands;
    ASSERT_TRUE(hands.Tap(ui.LeaveCounter));
    ToolHandler::Instance->SelectTool(ToolsType::Spray);
    ASSERT_TRUE(PlayerManager::instance->HoldingSomthing);
    const int served = ui.CustomersPerDay();
    GymManager::instance->GenerateCustomerNow();
    const long limit = frame + static_cast<long>(60.f / bh::Engine::kFixedDt);
    for (; frame < limit && ui.CustomersPerDay() == served; ++frame) runner.RunToClosing(1, report);
    EXPECT_EQ(PlayerManager::instance->EquipedTool, ToolsType::Hands) << "the spray stayed in hand";
    EXPECT_GT(ui.CustomersPerDay(), served) << "the counter offered no button to a busy hand all along";
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass
