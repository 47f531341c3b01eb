// A whole in-game day headless with the scripted player running the product chain: with the shop licence it
// orders a pack before opening, carries the package to the rack, fills it, throws the box and the litter
// away, and works the counter. Each morning the rack is sold out first, so every day runs the whole chain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "autopilot/BusyHall.h"
#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/venue/GymManager.h"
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

/// Keeps units flying outside the timing: every bought rack sells its last unit and takes a new one, which
/// flies in from the hands for 0.65 s; a rack that has sold out is filled again.
void KeepUnitsFlying() {
    for (brass::RackItem* rack : brass::ItemsManager::instance->racks) {
        if (!rack || !rack->Purchased) continue;
        const brass::StoreItem item = rack->item != brass::StoreItem::none
                                          ? rack->item
                                          : brass::ItemsManager::instance->Items.front().item;
        if (rack->itemCount >= rack->Capacity()) rack->RemoveItem();
        while (rack->itemCount < rack->Capacity() / 2 && rack->PlaceItem(item)) {
        }
        rack->PlaceItem(item);
    }
}

// One engine frame at the peak with both counters open: ten customers coming in, queueing at the membership
// counter and the store counter, served in turn by the scripted player, walking and playing; units flying
// from the hands into the racks.
void BM_FramePeakBothCounters(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.store().SetInt("ShopLicense", 1);
    session.Start();
    brass::content::HoldBusyMidday(session);
    auto& gm = *brass::GymManager::instance;
    gm.GymStarted();
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    runner.KeepHallUp(false);  // the player stays at the counters
    brass::content::DayReport unused;
    for (int i = 0; i < 60 * 90; ++i) {  // fill the hall
        runner.RunToClosing(1, unused);
        if (i % 30 == 0) KeepUnitsFlying();
    }
    double customers = 0.0, storeQueue = 0.0, membersQueue = 0.0, worst = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runner.RunToClosing(1, unused);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        customers += gm.CustomerCount();
        storeQueue += static_cast<double>(brass::GymShopManager::Instance->QueueSize());
        membersQueue += static_cast<double>(brass::CashCounterManager::Instance->QueueSize());
        if (++frames % 30 == 0) KeepUnitsFlying();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["customers"] = customers / n;
    state.counters["store_queue"] = storeQueue / n;
    state.counters["members_queue"] = membersQueue / n;
    state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(BM_FramePeakBothCounters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
