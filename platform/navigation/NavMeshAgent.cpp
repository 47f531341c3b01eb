/*
 * Forwards an agent's requests to the NavWorld of the current engine and answers with neutral
 * values when it is in none. The world is held weakly and looked up through WorldOf for each
 * request, so an agent may outlive it. The destination state sits in the agent itself and survives
 * OnDisable, which lets it resume after being enabled again.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/navigation/NavWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {

namespace {
/// The agent's world while it is in it.
std::shared_ptr<detail::NavWorld> WorldOf(const std::weak_ptr<detail::NavWorld>& world, bool registered) {
    // The returned pointer keeps the world alive for the length of the caller's request.
    return registered ? world.lock() : nullptr;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (auto w = WorldOf(world_, registered_)) w->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    auto w = detail::NavWorld::Of(*engine);
    world_ = w;
    w->Register(*this);
}

void NavMeshAgent::OnDisable() {
    // Must come before registered_ is cleared, because WorldOf finds no world afterwards.
    if (auto w = WorldOf(world_, registered_)) w->Unregister(*this);
    crowdIndex_ = -1;
    registered_ = false;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    auto w = WorldOf(world_, registered_);
    return w && w->SetDestination(*this, target);
}

// The target still counts after arrival, when hasPath_ is already false.
Vec3 NavMeshAgent::destination() const { return (hasPath_ || arrived_) ? target_ : transform().position(); }

bool NavMeshAgent::pathPending() const {
    auto w = WorldOf(world_, registered_);
    return w && w->PathPending(*this);
}

void NavMeshAgent::isStopped(bool stopped) {
    if (stopped_ == stopped) return;
    // Stored even outside the crowd, so isStopped() reports it while disabled.
    stopped_ = stopped;
    if (auto w = WorldOf(world_, registered_)) w->SetStopped(*this, stopped);
}

void NavMeshAgent::ResetPath() {
    // Cleared here first, so a disabled agent also forgets its destination.
    hasPath_ = false;
    arrived_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    if (auto w = WorldOf(world_, registered_)) w->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vec3 position) {
    auto w = WorldOf(world_, registered_);
    return w && w->Warp(*this, position);
}

Vec3 NavMeshAgent::velocity() const {
    auto w = WorldOf(world_, registered_);
    return w ? w->Velocity(*this) : Vec3(0.f);
}

bool NavMeshAgent::isOnNavMesh() const {
    auto w = WorldOf(world_, registered_);
    return w && w->OnMesh(*this);
}

}  // namespace bh
