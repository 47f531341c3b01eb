// Play time over every run and the install date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/services/SessionTime.h"
#include "platform/services/Calendar.h"

namespace brass::testing {
namespace {

// Checks how play time adds up in the store and is reported as PlayTime events, and how days count
// from the stored install date. Each test boots a session, moves the clock by direct ticks, engine
// frames or a manual calendar, then reads the results back from that session before it is reset.
class SessionTimeTest : public GameTest {
protected:
    std::vector<std::string> PlayTimes() {
        std::vector<std::string> out;
        for (const auto& e : session->recordedAnalytics()->events())
            if (e.name == "PlayTime") out.push_back(e.params.at(0).second);
        return out;
    }
};

TEST_F(SessionTimeTest, EachTickAddsToTheStoredTotalAndReportsMultiplesOf15) {
    struct Tick {
        const char* name;
        float stored;
        std::vector<float> frames;  // [seconds]
        float total;
        std::vector<std::string> reported;
    };
    // The timer gathers frames until it holds a second, then adds all it holds: 44.4 + 1.1 gives
    // 45.5. The whole seconds of the new total decide the report, so 74.99 + 1.02 = 76.01 lands on
    // 76 and 75 is skipped. In the last case 3600 counts as 0.25 and 0.75 counts in full, which
    // completes one second.
    const Tick cases[] = {
        {"a second onto 29.5", 29.5f, {0.5f, 0.5f}, 30.5f, {"30"}},
        {"44.4 to 45.5", 44.4f, {0.55f, 0.55f}, 45.5f, {"45"}},
        {"74.99 to 76.01 passes 75 over", 74.99f, {0.51f, 0.51f}, 76.01f, {}},
        {"below a second nothing is added", 14.f, {0.4f, 0.4f}, 14.f, {}},
        {"a huge frame counts a quarter second", 100.f, {3600.f, 0.75f}, 101.f, {}},
    };
    for (const Tick& c : cases) {
        SCOPED_TRACE(c.name);
        Boot([&](bh::Store& s) { s.SetFloat("SessionTime", c.stored); });
        SessionTime& clock = *SessionTime::instance;
        EXPECT_FLOAT_EQ(clock.totalSeconds, c.stored) << "the running total starts from the stored one";
        // Clears any part of a second left from Boot, so that the case's frames alone decide when
        // the total grows.
        clock.timer = 0.f;
        session->recordedAnalytics()->clear();
        for (const float f : c.frames) clock.Tick(f);
        EXPECT_NEAR(clock.totalSeconds, c.total, 1e-4f);
        EXPECT_NEAR(session->store().GetFloat("SessionTime"), c.total, 1e-4f);
        EXPECT_EQ(PlayTimes(), c.reported);
        session.reset();
    }
}

TEST_F(SessionTimeTest, PlayTimeRunsOnRealFramesAcrossRuns) {
    Boot();
    bh::Time::timeScale(0.f);  // a paused game is still played
    StepSeconds(31.f);
    bh::Time::timeScale(1.f);
    EXPECT_EQ(PlayTimes(), (std::vector<std::string>{"15", "30"}));
    const float first = session->store().GetFloat("SessionTime");
    EXPECT_GE(first, 30.f);
    // The next run goes on from there.
    const float kept = first;
    session.reset();
    Boot([kept](bh::Store& s) { s.SetFloat("SessionTime", kept); });
    StepSeconds(2.f);
    EXPECT_GT(session->store().GetFloat("SessionTime"), kept + 1.f);
}

TEST_F(SessionTimeTest, TheInstallDateIsSetOnceAndDaysCountFromIt) {
    bh::ManualCalendar calendar({2026, 5, 10, 8, 30, 0});
    // The manual calendar is current while the session loads, so the install date is written from
    // it.
    Boot([&](bh::Store&) { bh::CalendarService::SetCurrent(&calendar); });
    bh::CalendarService::SetCurrent(&calendar);
    EXPECT_EQ(session->store().GetString("install_date"), "2026-05-10T08:30:00Z");
    EXPECT_EQ(SessionTime::GetCurrentDay(), 0);
    calendar.Set({2026, 5, 11, 9, 30, 0});  // 25 hours on
    EXPECT_EQ(SessionTime::GetCurrentDay(), 1);
    EXPECT_EQ(session->store().GetString("install_date"), "2026-05-10T08:30:00Z");
    calendar.Set({2026, 5, 1, 0, 0, 0});  // a clock set back
    EXPECT_EQ(SessionTime::GetCurrentDay(), 0);

    struct Stored {
        const char* text;
        int day;  // on 2026-05-11T09:30
    };
    calendar.Set({2026, 5, 11, 9, 30, 0});
    // The slashed date is read month first: 5/1 is May 1, ten days before May 11. The unreadable
    // text must stay last, because the check after the loop looks at its replacement.
    for (const Stored& s :
         {Stored{"5/1/2026 9:30:00 AM", 10}, Stored{"2026-05-09 09:30:00", 2}, Stored{"not a date", 0}}) {
        SCOPED_TRACE(s.text);
        session->store().SetString("install_date", s.text);
        EXPECT_EQ(SessionTime::GetCurrentDay(), s.day);
    }
    EXPECT_EQ(session->store().GetString("install_date"), "2026-05-11T09:30:00Z")
        << "an unreadable date is written again";
    // The service was given a pointer to this local calendar, so it is taken back before the
    // calendar goes out of scope.
    bh::CalendarService::SetCurrent(nullptr);
}

}  // namespace
}  // namespace brass::testing
