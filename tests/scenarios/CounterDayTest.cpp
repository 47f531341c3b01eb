// A whole business day played through the widgets and the view ray: the doors, the counter view and every
// customer served with the membership they ask for.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"

namespace brass {
namespace {

constexpr double kLongestPhase = 120.0;  // [game seconds] no customer may stay longer in one phase

/// What a customer is doing, as far as the outside can tell.
using Phase = std::tuple<bool, bool, bool, bool, bool>;
Phase PhaseOf(Customer& c) {
    bool queued = false;
    if (CashCounterManager* counter = CashCounterManager::Instance)
        for (const auto& q : counter->CustomerQueue) queued |= q.get() == &c;
    return {c.leaving(), c.currentMach != nullptr, c.waitingArea, c.canDetectDistance, queued};
}

TEST(CounterDay, EveryCustomerIsServedPlaysOrLeavesAndTheHallEmptiesAtClosing) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    ASSERT_TRUE(session.Start());
    session.store().SetInt("MartTutorial", 1);
    content::DayRunner runner(session, /*serveCounter=*/true);

    struct Seen {
        Phase phase;
        double since;
        bool played = false;
    };
    std::map<const Customer*, Seen> seen;
    double longest = 0.0;
    int finishedPlays = 0;
    content::DayReport report;
    // Step the day a frame at a time, watching every customer's phase.
    for (long frame = 0; frame < 60L * 60 * 10; ++frame) {
        content::DayReport partial;
        const bool closed = runner.RunToClosing(1, partial);
        const double now = bh::Time::time();
        for (const auto& ref : GymManager::instance->CustomersSpawned) {
            Customer* c = ref.get();
            if (!c) continue;
            const Phase p = PhaseOf(*c);
            auto [it, fresh] = seen.try_emplace(c, Seen{p, now});
            if (!fresh && it->second.phase != p) it->second = Seen{p, now, it->second.played};
            longest = std::max(longest, now - it->second.since);
            if (c->currentMach) it->second.played = true;
        }
        if (closed) {
            report = partial;
            break;
        }
    }
    ASSERT_GT(report.day, 0) << "the day never closed";
    EXPECT_GT(report.arrived, 3);
    EXPECT_EQ(report.served, report.arrived - static_cast<int>(CashCounterManager::Instance->QueueSize()))
        << "every customer who reached the front was served";
    EXPECT_LE(longest, kLongestPhase) << "a customer stood still in one phase for too long";
    for (GymMachine* m : GymManager::instance->PurchasedMachines)
        finishedPlays += GymMachine::kFullHealth - m->health();
    EXPECT_GT(finishedPlays, 0) << "customers played and wore the stations";

    // Ten seconds after closing nobody is left in the hall.
    session.engine().StepSeconds(11.f);
    EXPECT_EQ(GymManager::instance->CustomerCount(), 0);
    EXPECT_EQ(session.engine().scene().FindObjectsOfType<Customer>().size(), 0u);
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass
