#pragma once
// Runs business days headless the way a player ends them: at closing it taps the end-day button once, then
// the day-end screen's close control. Counts the customers who arrived during the day.
#include <vector>

#include "content/GameSession.h"
#include "game/customers/Customer.h"

namespace brass::content {

struct DayReport {
    int day = 0;            ///< the day number that closed
    int arrived = 0;        ///< customers who came in that day
    float cash = 0.f;       ///< at closing
    float timeOfDay = 0.f;  ///< at closing
};

class DayRunner {
public:
    explicit DayRunner(GameSession& session) : session_(session) {}

    /// Steps until the venue's closing event of the current day; false when it does not come within
    /// `maxFrames`. The previous day's end-day flow is carried out on the way.
    bool RunToClosing(long maxFrames, DayReport& report);

private:
    void CountArrivals();
    void EndTheDay();

    GameSession& session_;
    std::vector<bh::Ref<Customer>> seen_;
    int arrived_ = 0;
    bool closed_ = false;  // the closing of the current day has been reported
    bool endTapped_ = false;
};

}  // namespace brass::content
