// One engine frame of the busy hall with the whole crowd moving: ten customers idling, walking, playing with
// their hands on the stations, the walkers in the street, the fighting ring and the night club running.
#include <benchmark/benchmark.h>

#include "autopilot/DayRunner.h"
#include "bench/BusyHall.h"
#include "content/GameSession.h"
#include "game/customers/ClubHandler.h"
#include "game/customers/NPCsManager.h"
#include "game/venue/GymManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"

namespace {

void BM_BrasshallFrameCrowdAnimation(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.Start();
    brass::bench::HoldBusyMidday(session);
    if (!brass::ClubHandler::instance || !brass::NPCsManager::instance) {
        state.SkipWithError("the hall has no club or background figures");
        return;
    }
    brass::ClubHandler::instance->StartClub();
    brass::NPCsManager::instance->startFightingRing();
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
    state.counters["figures"] = static_cast<double>(
        session.engine().scenes().activeScene()->FindObjectsOfType<bh::Animator>().size());
}
BENCHMARK(BM_BrasshallFrameCrowdAnimation);

}  // namespace
