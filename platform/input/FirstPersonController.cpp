/*
 * Turns drags into yaw and pitch, and a move vector into steps along the ground. The angles live
 * in yaw_ and pitch_, and Apply is the one place that writes them to the transforms, remembering
 * what it left there. Look compares against that memory first, so a rotation set from outside
 * becomes its new starting point. Capture runs before any look change and records the angles
 * ResetLook returns to, even if Start has not run yet.
 */
#include "platform/input/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace bh {
namespace {

// Differences up to this size count as rounding, not as an outside rotation.
constexpr float kSameRotationDegrees = 1e-3f;

// [0, 360) to (-180, 180].
float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

// Adding 360 to a tiny negative remainder such as -0.000001 rounds to 360 itself in a float, which
// is folded to 0 to keep the range half open.
float Wrap360(float degrees) {
    const float w = Repeat(degrees, 360.f);
    return w >= 360.f ? 0.f : w;
}

}  // namespace

float FirstPersonController::ReadYaw() const { return EulerFromQuat(transform().localRotation()).y; }

// The sign matters for the clamp: an upward pitch of -10 reads as 350, which would otherwise be
// clamped to maxPitch instead of kept.
float FirstPersonController::ReadPitch() const {
    const Transform* pivot = cameraPivot ? cameraPivot : &transform();
    return Signed(EulerFromQuat(pivot->localRotation()).x);
}

float FirstPersonController::PitchLimit(float p) const {
    // std::clamp needs its bounds in order, so swapped limits are sorted first.
    return std::clamp(p, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

void FirstPersonController::Capture() {
    // Only the first call records; later ones must not overwrite the start angles.
    if (captured_) return;
    captured_ = true;
    startYaw_ = ReadYaw();
    startPitch_ = ReadPitch();
    yaw_ = startYaw_;
    pitch_ = startPitch_;
    wroteYaw_ = transform().localRotation();
    wrotePivot_ = cameraPivot;
    if (cameraPivot) wrotePitch_ = cameraPivot->localRotation();
}

void FirstPersonController::PickUpOutsideRotation() {
    // Without this the comparisons below would run against the identity defaults.
    Capture();
    if (Angle(transform().localRotation(), wroteYaw_) > kSameRotationDegrees) yaw_ = ReadYaw();
    // A swapped pivot counts as an outside change too, since the remembered rotation belongs to
    // the old one.
    if (cameraPivot && (cameraPivot != wrotePivot_ ||
                        Angle(cameraPivot->localRotation(), wrotePitch_) > kSameRotationDegrees))
        pitch_ = ReadPitch();
}

void FirstPersonController::Apply() {
    yaw_ = Wrap360(yaw_);
    pitch_ = PitchLimit(pitch_);
    if (cameraPivot == &transform()) {
        // No separate pivot: the object both yaws and pitches.
        transform().localRotation(QuatFromEuler({pitch_, yaw_, 0.f}));
    } else {
        // Without a pivot the pitch is still tracked in pitch_, but no transform shows it.
        transform().localRotation(QuatFromEuler({0.f, yaw_, 0.f}));
        if (cameraPivot) cameraPivot->localRotation(QuatFromEuler({pitch_, 0.f, 0.f}));
    }
    // Read back from the transform, so the next comparison is like with like.
    wroteYaw_ = transform().localRotation();
    wrotePivot_ = cameraPivot;
    if (cameraPivot) wrotePitch_ = cameraPivot->localRotation();
}

void FirstPersonController::Start() { Capture(); }

void FirstPersonController::Look(Vec2 dragPixels) {
    PickUpOutsideRotation();
    // At the default 0.15, a drag of 100 pixels to the right turns 15 degrees.
    yaw_ += dragPixels.x * lookSensitivityX;
    pitch_ -= dragPixels.y * lookSensitivityY;
    Apply();
}

void FirstPersonController::SetLook(float yawDegrees, float pitchDegrees) {
    Capture();
    yaw_ = yawDegrees;
    pitch_ = pitchDegrees;
    Apply();
}

void FirstPersonController::ResetLook() {
    Capture();
    yaw_ = startYaw_;
    pitch_ = startPitch_;
    Apply();
}

void FirstPersonController::Update() {
    // An assigned joystick wins even at rest; moveInput is not a fallback for a zero value.
    Vec2 input = joystick ? joystick->value() : moveInput;
    if (std::isnan(input.x) || std::isnan(input.y)) return;
    // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71). Shorter vectors keep
    // their length and walk slower.
    if (const float len = glm::length(input); len > 1.f) input /= len;
    if (input == Vec2(0.f)) return;

    // Along the ground: the facing with any tilt flattened out.
    Vec3 forward = transform().forward();
    forward.y = 0.f;
    // Looking straight up or down (an object that pitches itself): its yaw still tells the way.
    forward =
        glm::length(forward) < 1e-6f ? QuatFromEuler({0.f, yaw_, 0.f}) * kForward : glm::normalize(forward);
    const Vec3 right = glm::cross(kUp, forward);

    // At 4 m/s and a frame of 0.02 s, full input moves 0.08 m.
    const Vec3 step = (right * input.x + forward * input.y) * (walkSpeed * Time::deltaTime());
    // With no scaled time passing, constrainMove is not called.
    if (step == Vec3(0.f)) return;
    const Vec3 from = transform().position();
    const Vec3 to = from + step;
    if (!constrainMove) {
        transform().position(to);
        return;
    }
    Vec3 out = to;
    if (constrainMove(from, to, out)) transform().position(out);
}

}  // namespace bh
