// A whole in-game day headless with the scripted player running the product chain: with the shop licence it
// orders a pack before opening, carries the package to the rack, fills it, throws the box and the litter
// away, and works the counter. Each morning the rack is sold out first, so every day runs the whole chain.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "platform/base/Log.h"

namespace {

void BM_WholeDayProductChain(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.store().SetInt("MartTutorial", 1);
    session.store().SetInt("ShopLicense", 1);
    session.Start();
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    brass::content::DayReport report;
    runner.RunToClosing(1 << 22, report);  // the first day starts at opening; from here on every day is whole
    int stocked = 0, thrown = 0, days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Yesterday's stock sold, so today's pack has a rack to go on.
        for (brass::RackItem* rack : brass::ItemsManager::instance->racks)
            while (rack && rack->itemCount > 0) rack->RemoveItem();
        state.ResumeTiming();
        if (!runner.RunToClosing(1 << 22, report)) state.SkipWithError("the day did not close");
        stocked += report.stock;
        thrown += report.thrown;
        ++days;
    }
    state.counters["stock_per_day"] = static_cast<double>(stocked) / std::max(days, 1);
    state.counters["thrown_per_day"] = static_cast<double>(thrown) / std::max(days, 1);
}
BENCHMARK(BM_WholeDayProductChain)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
