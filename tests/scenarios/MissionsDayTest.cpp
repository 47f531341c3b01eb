// Business days of the scripted player with the daily tasks: every day is a new calendar date with three new
// tasks, the player's own work advances them, and at closing the player claims each completed one on the
// tasks panel before ending the day.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/CivilTime.h"
#include "platform/base/Log.h"
#include "platform/services/Calendar.h"

namespace brass {
namespace {

TEST(MissionsDay, EachDayDrawsNewTasksAndTheCompletedOnesAreClaimedAtClosing) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::SessionOptions options;
    options.calendarStart = "2026-02-27";
    content::GameSession session(options);
    ASSERT_TRUE(session.Start());
    session.store().SetInt("MartTutorial", 1);
    session.Step();  // the managers start
    content::DayRunner runner(session, /*serveCounter=*/true);
    const long dayFrames = static_cast<long>(2 * TimeManager::instance->CycleDuration / bh::Engine::kFixedDt);
    std::set<std::string> dates;
    int claimedDays = 0, lastCups = 0;
    const char* expected[] = {"2026-02-27", "2026-02-28", "2026-03-01", "2026-03-02", "2026-03-03",
                              "2026-03-04", "2026-03-05", "2026-03-06", "2026-03-07", "2026-03-08"};
    for (int d = 0; d < 10; ++d) {
        const std::string reset = session.store().GetString(DailyMissionsManager::kLastResetKey);
        EXPECT_EQ(reset.substr(0, 10), expected[d]) << "day " << d + 1 << " is its own calendar date";
        dates.insert(reset);
        content::DayReport report;
        ASSERT_TRUE(runner.RunToClosing(dayFrames, report)) << "day " << d + 1;
        EXPECT_EQ(report.tasksClaimed, report.tasksCompleted)
            << "day " << report.day << ": a completed task was left";
        EXPECT_GE(report.cups, lastCups) << "achievement levels are never lost";
        lastCups = report.cups;
        claimedDays += report.tasksClaimed > 0 ? 1 : 0;
        EXPECT_FALSE(UIManager::instance->DailyMissionPanel->activeSelf())
            << "the tasks panel is closed again";
        const std::string line = content::DayLine(report);
        EXPECT_NE(line.find("  tasks " + std::to_string(report.tasksCompleted) + "/" +
                            std::to_string(report.tasksClaimed) + "  cups " + std::to_string(report.cups)),
                  std::string::npos)
            << line;
        // The next morning has its own three tasks, none of them begun.
        ASSERT_EQ(DailyMissionsManager::instance->dailyTasks.size(), 3u);
        for (const DailyTask& t : DailyMissionsManager::instance->dailyTasks) EXPECT_EQ(t.Progress, 0);
    }
    EXPECT_EQ(dates.size(), 10u);
    EXPECT_GT(claimedDays, 0) << "in ten days some task was completed and claimed";
    EXPECT_EQ(lastCups, AchievementManager::instance->LevelsReached());
}

}  // namespace
// A session on a recorded clock (the web page's, so its recording plays back) reads that clock run on by the
// time played, never the device's: the day's reset is stamped with it, and the same steps read the same
// times.
TEST(MissionsDay, ASessionOnAClockReadsItRunOnByThePlayTime) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::SessionOptions options;
    options.clockStart = "2027-01-04T18:40:12";
    options.clockUtcOffset = 3600;
    content::GameSession session(options);
    ASSERT_TRUE(session.Start());
    session.Step();  // the managers start and deal the day's tasks
    EXPECT_EQ(session.store().GetString(DailyMissionsManager::kLastResetKey), "2027-01-04T18:40:12");
    session.engine().StepSeconds(90.f);
    EXPECT_EQ(bh::FormatIso(bh::LocalNow()), "2027-01-04T18:41:42");
    EXPECT_EQ(bh::FormatIso(bh::UtcNow()), "2027-01-04T17:41:42");
}

}  // namespace brass
