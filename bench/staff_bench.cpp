// The hall at its busiest with the hired workers at work, and a whole in-game day with them hired.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "autopilot/DayRunner.h"
#include "bench/BusyHall.h"
#include "content/GameSession.h"
#include "game/customers/GymMachine.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/MechanicHandler.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"

namespace {

constexpr int kPeakMess = 20;  // a full hygiene meter

void HireBoth(brass::content::GameSession& session) {
    session.store().SetInt("WorkersLicense", 1);
    session.store().SetInt("Cleaner_Hired", 1);
    session.store().SetInt("Mechanic_Hired", 1);
}

/// Keeps the peak going outside the timing: the meter full of mess, and a station broken for the mechanic.
void KeepThePeak() {
    auto* mess = brass::GarbageHandler::Instance;
    for (int i = 0; mess && i < 4 && mess->MessCount() < kPeakMess; ++i) mess->PlaceRandomDirt();
    auto* mechanic = brass::MechanicHandler::instance;
    if (mechanic && !mechanic->isPerformingTask)
        for (brass::GymMachine* m : brass::GymManager::instance->PurchasedMachines)
            if (m->type != brass::MachineType::SwimingPool && !m->isOccupied) {
                m->health(0);
                break;
            }
}

bool Walking(const brass::WalkingWorker* w) {
    return w && w->navAgent && glm::length(w->navAgent->velocity()) > 0.5f;
}

// One engine frame at the peak: ten customers queueing, served, walking and playing, both workers walking
// or at work, twenty pieces of mess, the counter busy. The store counter is not in the venue yet.
void BM_FramePeakWithWorkers(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    HireBoth(session);
    session.Start();
    brass::bench::HoldBusyMidday(session);
    auto& gm = *brass::GymManager::instance;
    gm.GymStarted();
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    runner.KeepHallUp(false);  // the workers clean and repair; the player stays at the counter
    brass::content::DayReport unused;
    for (int i = 0; i < 60 * 90; ++i) {  // fill the hall
        runner.RunToClosing(1, unused);
        if (i % 30 == 0) KeepThePeak();
    }
    double customers = 0.0, mess = 0.0, walking = 0.0, worst = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runner.RunToClosing(1, unused);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        customers += gm.CustomerCount();
        mess += brass::GarbageHandler::Instance->MessCount();
        walking += (Walking(brass::CleanerHandler::instance) ? 1.0 : 0.0) +
                   (Walking(brass::MechanicHandler::instance) ? 1.0 : 0.0);
        if (++frames % 30 == 0) KeepThePeak();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["customers"] = customers / n;
    state.counters["mess"] = mess / n;
    state.counters["workers_walking"] = walking / n;  // of 2
    state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(BM_FramePeakWithWorkers)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole in-game day as the runner plays it, with the cleaner and the mechanic hired and at work.
void BM_WholeDayWithWorkers(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    HireBoth(session);
    session.Start();
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    brass::content::DayReport report;
    runner.RunToClosing(1 << 22, report);  // the first day starts at opening; from here on every day is whole
    int cleaned = 0, fixed = 0, days = 0;
    for (auto _ : state) {
        if (!runner.RunToClosing(1 << 22, report)) state.SkipWithError("the day did not close");
        cleaned += report.cleaned;
        fixed += report.fixed;
        ++days;
    }
    state.counters["cleaned_per_day"] = static_cast<double>(cleaned) / std::max(days, 1);
    state.counters["fixed_per_day"] = static_cast<double>(fixed) / std::max(days, 1);
}
BENCHMARK(BM_WholeDayWithWorkers)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
