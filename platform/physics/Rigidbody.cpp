/*
 * Passes velocity and sleep calls to the physics world through a weak pointer, so a body with no
 * live world answers from its own state.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace bh {

// Covers a body destroyed while still registered, whose record in the world would otherwise
// outlive it.
Rigidbody::~Rigidbody() {
    if (auto w = world_.lock()) w->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (Engine* e = Engine::Current()) detail::PhysicsWorld::Of(*e)->Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto w = world_.lock()) w->Remove(*this);
}

Vec3 Rigidbody::velocity() const {
    if (auto w = world_.lock()) return w->Velocity(*this);
    return velocity_;
}

void Rigidbody::velocity(Vec3 v) {
    if (auto w = world_.lock())
        w->SetVelocity(*this, v);
    else
        velocity_ = v;
}

void Rigidbody::WakeUp() {
    if (auto w = world_.lock()) w->WakeUp(*this);
}

bool Rigidbody::IsSleeping() const {
    // Without a live world the answer is false.
    auto w = world_.lock();
    return w && w->IsSleeping(*this);
}

}  // namespace bh
