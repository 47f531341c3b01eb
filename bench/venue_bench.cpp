// One engine frame of the gameplay scene, and one whole in-game day, headless.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "autopilot/DayRunner.h"
#include "autopilot/BusyHall.h"
#include "content/GameSession.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"

namespace {

void BM_BrasshallFrame10Customers(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.Start();
    // Customers keep coming every few seconds, queue, are served, walk and play.
    brass::content::HoldBusyMidday(session);
    auto& gm = *brass::GymManager::instance;
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    brass::content::DayReport unused;
    for (int i = 0; i < 60 * 90; ++i) runner.RunToClosing(1, unused);  // fill the hall
    double customers = 0.0;
    for (auto _ : state) {
        runner.RunToClosing(1, unused);
        customers += gm.CustomerCount();
    }
    state.counters["customers"] = customers / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BrasshallFrame10Customers);

void BM_WholeDayHeadless(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.Start();
    brass::content::DayRunner runner(session);
    brass::content::DayReport report;
    runner.RunToClosing(1 << 22, report);  // the first day starts at opening; from here on every day is whole
    for (auto _ : state) {
        if (!runner.RunToClosing(1 << 22, report)) state.SkipWithError("the day did not close");
    }
    // Real time of one in-game day (closing to closing) over the time it took.
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(state.iterations()) *
            static_cast<double>(brass::TimeManager::instance->CycleDuration) * (18.0 - 8.5 - 0.2) / 24.0,
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeDayHeadless)->Unit(benchmark::kMillisecond);

// A whole in-game day as the runner plays it: the scripted player works the counter, buys from the tablet in
// the morning, sweeps, sprays and repairs between customers, and ends the day through its screens.
void BM_WholeDayScriptedPlayer(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.Start();
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    brass::content::DayReport report;
    int repairs = 0, bought = 0, days = 0;
    for (auto _ : state) {
        if (!runner.RunToClosing(1 << 22, report)) state.SkipWithError("the day did not close");
        repairs += report.repairs;
        bought += report.bought;
        ++days;
    }
    state.counters["repairs_per_day"] = static_cast<double>(repairs) / std::max(days, 1);
    state.counters["bought"] = bought;
}
BENCHMARK(BM_WholeDayScriptedPlayer)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

namespace {

// Twenty-four in-game hours of frames with the clock running through the night.
void BM_FullClockCycle(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.Start();
    session.Step();
    auto& tm = *brass::TimeManager::instance;
    tm.IsEventsOn = false;
    const int frames = static_cast<int>(tm.CycleDuration / bh::Engine::kFixedDt);
    for (auto _ : state) session.engine().StepFrames(frames);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(tm.CycleDuration),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullClockCycle)->Unit(benchmark::kMillisecond);

}  // namespace
