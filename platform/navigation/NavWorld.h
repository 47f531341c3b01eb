#pragma once
// The navigation state of one engine: the navmesh, its query object and the crowd. Internal to
// platform/navigation; game code uses Navigation and NavMeshAgent. The engine owns it through its Navigation
// phase hook (like the tween runner), so it goes with the engine; a registry of weak pointers finds it.
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/navigation/Navigation.h"

namespace bh {

class Engine;
class Scene;
class NavMeshAgent;

namespace detail {

class NavWorld {
public:
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    /// The world of `engine`, installed into its Navigation phase on first use.
    static std::shared_ptr<NavWorld> Of(Engine& engine);
    /// The world of `engine` if it has one.
    static std::shared_ptr<NavWorld> Find(const Engine& engine);
    /// The world of Engine::Current(), if any.
    static std::shared_ptr<NavWorld> Current();

    bool Build(Scene& scene, const NavMeshSettings& settings);
    bool HasMesh() const;
    double LastBuildMilliseconds() const { return buildMs_; }
    const NavMeshSettings& settings() const { return settings_; }

    bool SamplePosition(Vec3 point, float maxDistance, Vec3& out) const;
    bool MoveAlongSurface(Vec3 from, Vec3 to, Vec3& out) const;
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    // The agents' side.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, Vec3 target);
    void SetStopped(NavMeshAgent& agent, bool stopped);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vec3 position);
    Vec3 Velocity(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    bool OnMesh(const NavMeshAgent& agent) const;

    /// One navigation step of `dt` scaled seconds (0: nothing moves).
    void Step(float dt);

private:
    struct Impl;
    explicit NavWorld(const Engine& engine);
    void Relocate(NavMeshAgent& agent, Vec3 position);
    void Place(NavMeshAgent& agent, Vec3 position);
    void Leave(NavMeshAgent& agent);
    bool Plan(NavMeshAgent& agent, Vec3 target);
    void Request(NavMeshAgent& agent);
    void Halt(NavMeshAgent& agent);
    void Arrive(NavMeshAgent& agent, float remaining);
    void FollowObject(NavMeshAgent& agent);
    void ApplyParameters(NavMeshAgent& agent);
    void Turn(NavMeshAgent& agent, Vec3 velocity, float dt);

    const Engine* engine_ = nullptr;
    std::unique_ptr<Impl> impl_;
    NavMeshSettings settings_{};
    double buildMs_ = 0.0;
    std::vector<NavMeshAgent*> agents_;  // enabled agents, in order of enabling
};

}  // namespace detail
}  // namespace bh
