// Three days of play entered through the splash screen and the main menu: the analytics events they raise,
// each at its point and with its parameters, as the recording sink receives them, and the sounds the game's
// events make, as the headless mixer records them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/ui/UIManager.h"
#include "game/venue/TimeManager.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/base/Log.h"

namespace brass {
namespace {

TEST(AnalyticsCatalogue, ThreeDaysSendEveryEventTheyReachWithItsParametersAndSoundEveryEffect) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    bh::HeadlessMixer mixer;
    content::SessionOptions options;
    options.frontEnd = true;
    content::GameSession session(options);
    ASSERT_TRUE(session.Start());
    content::DayRunner runner(session, /*serveCounter=*/true);
    ASSERT_TRUE(runner.EnterTheHall(60 * 60)) << "the scripted player taps play on the main menu";
    const long stuck = static_cast<long>(3 * TimeManager::instance->CycleDuration / bh::Engine::kFixedDt);
    for (int d = 0; d < 3; ++d) {
        content::DayReport report;
        ASSERT_TRUE(runner.RunToClosing(stuck, report)) << "day " << d + 1;
    }

    struct Expected {
        std::string name;  // the event, or the start of its name
        bool prefix;
        std::vector<std::string> params;
    };
    const Expected catalogue[] = {
        {"PlayTime", false, {"Time"}},
        {"subscription:", true, {}},
        {"LevelUp", false, {"Level", "SessionTime", "UserRetentionDay"}},
        {"LevelUp_", true, {"Level", "SessionTime", "UserRetentionDay"}},
        {"DayEnded", false, {"Day", "SessionTime", "UserRetentionDay"}},
        {"DayEnded_", true, {"Day", "SessionTime", "UserRetentionDay"}},
        {"ItemPurchased", false, {"Item"}},
    };
    const auto& events = session.recordedAnalytics()->events();
    for (const Expected& e : catalogue) {
        SCOPED_TRACE(e.name);
        int seen = 0;
        for (const auto& ev : events) {
            const bool match =
                e.prefix ? ev.name.rfind(e.name, 0) == 0 && ev.name != e.name : ev.name == e.name;
            if (!match) continue;
            ++seen;
            std::vector<std::string> names;
            for (const auto& [k, v] : ev.params) names.push_back(k);
            EXPECT_EQ(names, e.params) << ev.name;
        }
        EXPECT_GT(seen, 0) << "never sent in three days";
    }
    // The figures they carry.
    std::vector<std::string> retention;
    for (const auto& ev : events) {
        if (ev.name == "PlayTime") {
            EXPECT_EQ(std::atoi(ev.params[0].second.c_str()) % 15, 0) << "a multiple of 15";
        }
        if (ev.name == "DayEnded") retention.push_back(ev.params[2].second);
        if (ev.name.rfind("subscription:", 0) == 0) {
            const std::string price = ev.name.substr(13);
            EXPECT_TRUE(price == "50" || price == "70" || price == "100") << ev.name;
        }
    }
    // The runner's calendar turns a page with every in-game day: days since the install date.
    EXPECT_EQ(retention, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(session.store().HasKey("install_date"));

    // A cash change, a membership chosen, a notification, a satisfied customer, mess cleaned or a repair, a
    // station bought, the hall's ambience and the radio.
    for (const char* clip : {"cardSuccess", "typing", "levelUp", "happy", "points", "checkout",
                             "ambience/hall", "music/radio1"}) {
        SCOPED_TRACE(clip);
        EXPECT_GT(mixer.CountOf(clip), 0) << "never heard in three days";
    }
    EXPECT_GT(session.store().GetFloat("SessionTime"), 0.f);
}

}  // namespace
}  // namespace brass
