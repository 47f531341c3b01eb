// The navmesh build of a hall and one crowd step with twelve walking agents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using bh::NavMeshSource;
using bh::Vec3;

void Box(NavMeshSource::Kind kind, Vec3 position, Vec3 size, float yaw = 0.f) {
    bh::GameObject& o = bh::CreateObject("box");
    o.transform().position(position);
    o.transform().eulerAngles({0.f, yaw, 0.f});
    auto& src = o.AddComponent<NavMeshSource>();
    src.kind = kind;
    src.size = size;
}

/// A 24 x 20 m hall: floor, four 4 m walls and a 4 x 4 grid of counters and racks (20 boxes).
void MakeHall(bh::Engine& engine) {
    engine.scenes().Register("Hall", [](bh::Scene&) {});
    engine.scenes().LoadSceneNow("Hall");
    Box(NavMeshSource::Kind::Walkable, {0.f, -0.05f, 0.f}, {24.f, 0.1f, 20.f});
    Box(NavMeshSource::Kind::Obstacle, {12.f, 2.f, 0.f}, {0.2f, 4.f, 20.4f});
    Box(NavMeshSource::Kind::Obstacle, {-12.f, 2.f, 0.f}, {0.2f, 4.f, 20.4f});
    Box(NavMeshSource::Kind::Obstacle, {0.f, 2.f, 10.f}, {24.4f, 4.f, 0.2f});
    Box(NavMeshSource::Kind::Obstacle, {0.f, 2.f, -10.f}, {24.4f, 4.f, 0.2f});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            Box(NavMeshSource::Kind::Obstacle,
                {-7.5f + 5.f * static_cast<float>(i), 0.6f, -6.f + 4.f * static_cast<float>(j)},
                {1.8f, 1.2f, 0.8f}, (i + j) % 2 ? 30.f : 0.f);
}

void BM_NavMeshBuildHall(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    bh::Engine engine;
    MakeHall(engine);
    bh::NavMeshSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.f;
    for (auto _ : state)
        if (!bh::Navigation::Build(engine.scene(), settings)) state.SkipWithError("the build failed");
    state.counters["cell_cm"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_NavMeshBuildHall)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

Vec3 RandomSpot(bh::Random& rng) {
    for (;;) {
        Vec3 p;
        if (bh::Navigation::SamplePosition({rng.Range(-11.f, 11.f), 0.f, rng.Range(-9.f, 9.f)}, 0.2f, p))
            return p;
    }
}

/// One engine frame of the hall with twelve agents always walking (a new destination on arrival, outside the
/// timing). Nothing else runs in the frame, so this is the navigation step.
void BM_CrowdStep12Walking(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    bh::Engine engine;
    MakeHall(engine);
    if (!bh::Navigation::Build(engine.scene())) state.SkipWithError("the build failed");
    bh::Random rng(7);
    std::vector<bh::NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        bh::GameObject& o = bh::CreateObject("agent");
        o.transform().position(RandomSpot(rng));
        agents.push_back(&o.AddComponent<bh::NavMeshAgent>());
        agents.back()->SetDestination(RandomSpot(rng));
    }
    double worst = 0.0;
    long walkingSteps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        for (bh::NavMeshAgent* a : agents) {
            if (glm::length(a->velocity()) > 0.5f) ++walkingSteps;
            if (a->hasArrived()) a->SetDestination(RandomSpot(rng));
        }
    }
    state.counters["worst_us"] = worst * 1e6;
    // Share of agent-steps at walking pace: the agents really are on the move.
    state.counters["walking"] =
        static_cast<double>(walkingSteps) / (12.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CrowdStep12Walking)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
