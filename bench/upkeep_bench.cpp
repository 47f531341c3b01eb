// One engine frame of the hall at its busiest with the upkeep running: ten customers, twenty pieces of mess
// on the floor and the player's spray at work.
#include <benchmark/benchmark.h>

#include "autopilot/DayRunner.h"
#include "autopilot/BusyHall.h"
#include "content/GameSession.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/Customer.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/SprayHandler.h"
#include "game/upkeep/ToolHandler.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/input/FirstPersonController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace {

// The counter serves its front customer at once, as if someone stood behind it: the hall keeps playing while
// the player is away with a tool.
void ServeTheFront() {
    auto& queue = brass::CashCounterManager::Instance->CustomerQueue;
    if (queue.empty()) return;
    brass::Customer* c = queue.front().get();
    queue.erase(queue.begin());
    if (!c) return;
    c->goingtoCounter = false;
    c->MovetoShopOrMachine();
}

void BM_BrasshallFrameMessAndTool(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    brass::content::GameSession session({});
    session.Start();
    brass::content::HoldBusyMidday(session);
    auto& gm = *brass::GymManager::instance;
    // The player works the counter until the hall is full, leaving the mess where it falls.
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    runner.KeepHallUp(false);
    brass::content::DayReport unused;
    for (int i = 0; i < 60 * 90; ++i) runner.RunToClosing(1, unused);
    if (auto* leave = brass::UIManager::instance->LeaveCounter->GetComponent<bh::Button>()) leave->Click();
    // Litter until the meter is full: twenty pieces of every kind.
    auto& mess = *brass::GarbageHandler::Instance;
    for (int roll = 0; roll < 500 && mess.Meter() < 1.f; ++roll) mess.LitterRoll();
    // On the open floor the player sprays a cloud just in front that never runs out.
    bh::Transform& player = gm.PlayerObject->transform();
    player.position({0.f, 0.f, -6.5f});
    gm.PlayerObject->GetComponent<bh::FirstPersonController>()->SetLook(0.f, 20.f);
    bh::GameObject& cloud = gm.gameObject().scene().Instantiate(
        mess.smellPrefabs.front(), player.TransformPoint({0.f, 1.3f, 0.9f}), bh::QuatIdentity());
    cloud.GetComponentInChildren<bh::ParticleSystem>()->maxParticles = 1 << 30;
    brass::ToolHandler::Instance->SelectTool(brass::ToolsType::Spray);
    brass::SprayHandler& spray = *brass::ToolHandler::Instance->sprayHandler;
    spray.startSpraying();
    session.engine().StepFrames(5);
    if (!spray.spraying || !spray.smellTemp)
        return state.SkipWithError("the spray is not at work on the cloud");
    double customers = 0.0, items = 0.0;
    for (auto _ : state) {
        session.Step();
        ServeTheFront();
        customers += gm.CustomerCount();
        items += mess.MessCount();
    }
    if (!spray.spraying || !spray.smellTemp) state.SkipWithError("the spray stopped during the run");
    const auto n = static_cast<double>(state.iterations());
    state.counters["customers"] = customers / n;
    state.counters["mess"] = items / n;
}
BENCHMARK(BM_BrasshallFrameMessAndTool);

}  // namespace
