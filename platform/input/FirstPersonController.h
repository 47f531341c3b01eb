#pragma once
// The player's walk and look as a model. The object yaws (about Y); `cameraPivot`, a child, pitches (about
// X). Positive pitch looks down (the Euler convention of platform/base/Math.h).
//   Look        yaw += x * lookSensitivityX, pitch -= y * lookSensitivityY (drag up looks up); pitch is
//               clamped to [minPitch, maxPitch] and yaw kept in [0, 360)
//   ResetLook   back to the yaw and pitch the transforms had at Start
//   Update      the move vector (the joystick's value, else `moveInput` clamped to a length of 1): x strafes
//               right, y walks forward, along the object's facing on the ground plane, at walkSpeed on
//               scaled time. With `constrainMove` set every move goes through it: it gets the position
//               and the wanted one, writes where the player may go into `out` (preset to the wanted one)
//               and returns true, or returns false to refuse the move.
// Disabled, or on a hidden object, the controller does not move the player; switched on again it walks on
// from wherever the player is then. A rotation the game writes to the transforms (a teleport facing a
// machine) is picked up by the next Look.
#include <functional>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

class Joystick;
class Transform;

class FirstPersonController : public Component {
public:
    float walkSpeed = 4.f;           ///< [m/s]
    float lookSensitivityX = 0.15f;  ///< [degrees per pixel of drag]
    float lookSensitivityY = 0.15f;  ///< [degrees per pixel of drag]
    float minPitch = -80.f;          ///< [degrees]
    float maxPitch = 80.f;           ///< [degrees]
    Joystick* joystick = nullptr;
    Transform* cameraPivot = nullptr;
    /// Used when `joystick` is null.
    Vec2 moveInput{0.f};
    std::function<bool(Vec3 from, Vec3 to, Vec3& out)> constrainMove;

    /// `dragPixels` with y up: a drag up the screen looks up.
    void Look(Vec2 dragPixels);
    /// Sets the look directly (pitch clamped).
    void SetLook(float yawDegrees, float pitchDegrees);
    void ResetLook();
    /// [degrees, 0 to 360]
    float yaw() const { return yaw_; }
    /// [degrees, minPitch to maxPitch]
    float pitch() const { return pitch_; }

    void Start() override;
    void Update() override;

private:
    void Capture();
    void PickUpOutsideRotation();
    void Apply();
    float ReadYaw() const;
    float ReadPitch() const;
    float PitchLimit(float p) const;

    float yaw_ = 0.f;
    float pitch_ = 0.f;
    float startYaw_ = 0.f;
    float startPitch_ = 0.f;
    bool captured_ = false;
    Quat wroteYaw_{1.f, 0.f, 0.f, 0.f};    // the object's local rotation as Apply left it
    Quat wrotePitch_{1.f, 0.f, 0.f, 0.f};  // the pivot's local rotation as Apply left it
    Transform* wrotePivot_ = nullptr;
};

}  // namespace bh
