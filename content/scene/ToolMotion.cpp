/*
 * Swings a shown tool about a point by rewriting its local pose in each late update from a
 * captured rest pose, which OnEnable records and OnDisable restores; Pose does nothing before that
 * capture.
 */
#include "content/scene/ToolMotion.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace brass::content {

namespace {
constexpr float kTau = 6.28318530718f;
}

void ToolMotion::OnEnable() {
    bh::Transform& t = transform();
    // Captured on the first enable only, so a later enable cannot take a posed tool as the rest.
    if (!rested_) {
        restPosition_ = t.localPosition();
        restRotation_ = t.localRotation();
        rested_ = true;
    }
    age_ = 0.f;
    Pose(0.f);
}

void ToolMotion::OnDisable() {
    if (!rested_) return;
    transform().localPosition(restPosition_);
    transform().localRotation(restRotation_);
}

void ToolMotion::LateUpdate() {
    age_ += bh::Time::deltaTime();
    if (seconds > 0.f) age_ = std::fmod(age_, seconds);
    Pose(seconds > 0.f ? age_ / seconds : 0.f);
}

void ToolMotion::Pose(float t) {
    if (!rested_) return;
    // -1..1 for a swing both ways, 0..1 and back for a press.
    const float wave = oneWay ? 0.5f - 0.5f * std::cos(t * kTau) : std::sin(t * kTau);
    const float len = glm::length(axis);
    const bh::Vec3 a = len > 0.f ? axis / len : bh::kUp;
    const bh::Quat turn = glm::angleAxis(glm::radians(degrees * wave), a);
    transform().localRotation(turn * restRotation_);
    // The offset from the pivot turns with the tool, so the pivot point stays put apart from the
    // dip.
    transform().localPosition(pivot + turn * (restPosition_ - pivot) + dip * std::fabs(wave));
}

}  // namespace brass::content
