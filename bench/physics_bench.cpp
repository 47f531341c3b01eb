// Physics queries and steps at the sizes of the hall: a masked closest-hit ray among ~60 colliders, and one
// physics step with 5 trigger volumes and 12 kinematic capsules walking through them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace {

using bh::Vec3;

/// Counts what enters it.
class EnterCounter : public bh::Component {
public:
    void OnTriggerEnter(bh::Collider&) override { ++enters; }
    static inline long enters = 0;
};

class Hall {
public:
    Hall() {
        bh::Log::SetMinLevel(bh::LogLevel::Error);
        engine_ = std::make_unique<bh::Engine>();
        engine_->scenes().Register("S", [](bh::Scene&) {});
        engine_->scenes().LoadSceneNow("S");
        auto& floor = bh::CreateObject("floor").AddComponent<bh::BoxCollider>();
        floor.transform().position({0.f, -0.5f, 0.f});
        floor.size = {40.f, 1.f, 40.f};
    }
    /// `n` props on a grid over the floor: boxes, spheres and capsules, every other one on layer 8.
    void Props(int n) {
        for (int i = 0; i < n; ++i) {
            bh::GameObject& o = bh::CreateObject("prop");
            o.transform().position(
                {-15.f + 3.f * static_cast<float>(i % 10), 0.5f, -15.f + 3.f * static_cast<float>(i / 10)});
            o.layer = i % 2 == 0 ? 8 : 0;
            if (i % 3 == 0)
                o.AddComponent<bh::SphereCollider>();
            else if (i % 3 == 1)
                o.AddComponent<bh::BoxCollider>();
            else
                o.AddComponent<bh::CapsuleCollider>();
        }
    }
    void Triggers(int n) {
        for (int i = 0; i < n; ++i) {
            auto& t = bh::CreateObject("zone").AddComponent<bh::BoxCollider>();
            t.transform().position({-8.f + 4.f * static_cast<float>(i), 1.f, 0.f});
            t.size = {2.f, 2.f, 2.f};
            t.isTrigger = true;
            t.gameObject().AddComponent<EnterCounter>();
        }
    }
    void Walkers(int n) {
        for (int i = 0; i < n; ++i) {
            bh::GameObject& o = bh::CreateObject("walker");
            auto& c = o.AddComponent<bh::CapsuleCollider>();
            c.center = {0.f, 1.f, 0.f};
            c.radius = 0.3f;
            o.AddComponent<bh::Rigidbody>().isKinematic = true;
            walkers_.push_back(&o.transform());
        }
    }
    /// Every walker one frame further along its own line back and forth across the trigger row.
    void Walk() {
        ++frame_;
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            const float phase = static_cast<float>(frame_) * 0.02f + static_cast<float>(i);
            walkers_[i]->position({10.f * std::sin(phase), 0.f, -1.5f + 0.25f * static_cast<float>(i)});
        }
    }
    bh::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<bh::Engine> engine_;
    std::vector<bh::Transform*> walkers_;
    long frame_ = 0;
};

void BM_RaycastMasked60Colliders(benchmark::State& state) {
    Hall hall;
    hall.Props(59);  // and the floor
    hall.engine().Step();
    const bh::LayerMask mask = bh::LayerMask::Of({8});
    bh::RaycastHit hit;
    long hits = 0;
    for (auto _ : state) {
        // Along a row from outside the hall: the first prop of layer 8 is the hit.
        const bool ok = bh::Physics::Raycast({-20.f, 0.5f, -15.f}, {1.f, 0.f, 0.f}, 50.f, mask, hit);
        hits += ok ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    if (hits != static_cast<long>(state.iterations())) state.SkipWithError("the ray missed");
}
BENCHMARK(BM_RaycastMasked60Colliders);

void BM_RaycastCameraReach60Colliders(benchmark::State& state) {
    Hall hall;
    hall.Props(59);
    hall.engine().Step();
    const bh::LayerMask mask = bh::LayerMask::Of({8});
    bh::RaycastHit hit;
    for (auto _ : state) {
        // A short look-ray from the player's eye that finds nothing, the common case.
        benchmark::DoNotOptimize(
            bh::Physics::Raycast({-1.5f, 1.7f, -1.5f}, {0.f, -0.2f, 1.f}, 2.f, mask, hit));
    }
}
BENCHMARK(BM_RaycastCameraReach60Colliders);

void PhysicsStep(benchmark::State& state, int props) {
    Hall hall;
    hall.Props(props);
    hall.Triggers(5);
    hall.Walkers(12);
    hall.engine().Step();
    auto world = bh::detail::PhysicsWorld::Find(hall.engine());
    EnterCounter::enters = 0;
    for (auto _ : state) {
        hall.Walk();
        world->Step(bh::Engine::kFixedDt);
    }
    if (EnterCounter::enters == 0) state.SkipWithError("no walker entered a trigger");
    state.counters["enters_per_step"] =
        static_cast<double>(EnterCounter::enters) / static_cast<double>(state.iterations());
}

void BM_PhysicsStep5Triggers12KinematicCapsules(benchmark::State& state) { PhysicsStep(state, 0); }
BENCHMARK(BM_PhysicsStep5Triggers12KinematicCapsules);

void BM_PhysicsStep5Triggers12KinematicCapsules60Props(benchmark::State& state) { PhysicsStep(state, 60); }
BENCHMARK(BM_PhysicsStep5Triggers12KinematicCapsules60Props);

}  // namespace
