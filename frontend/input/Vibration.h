#pragma once
// Vibration on the desktop: every open game controller rumbles, and the view gives a small shake so players
// without a controller feel it too.
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/services/Device.h"

namespace brass::desktop {

/// One rumble of a vibration.
struct RumblePulse {
    float start = 0.f;     ///< [seconds] after the vibration was asked for
    float seconds = 0.f;   ///< [seconds, > 0] how long the motors run
    float strength = 0.f;  ///< [0, 1]
};

/// A plain vibration (no pattern) is one long buzz; Short one tap; Double two taps a little apart.
std::vector<RumblePulse> PulsesOf(std::optional<bh::VibrationPattern> pattern);

/// The view's shake: each kick starts a wobble whose size fades to exactly nothing over kSeconds.
class ScreenShake {
public:
    static constexpr float kSeconds = 0.25f;
    /// The largest swing, for a kick of strength 1.
    static constexpr float kMaxDegrees = 0.8f;

    /// Starts over at `strength` [0, 1], or keeps the wobble on show when that is the larger.
    void Kick(float strength);
    /// Moves the shake on by `dt` seconds; returns the offset now as (yaw, pitch) degrees, 0 when still.
    bh::Vec2 Advance(float dt);

private:
    float age_ = kSeconds;   // [seconds] since the last kick
    float amplitude_ = 0.f;  // [degrees] of the last kick
};

/// The desktop's device services: installs itself as bh::DeviceServices::Current() and puts back the
/// previous services when destroyed.
class ControllerVibration final : public bh::DeviceServices {
public:
    ControllerVibration();
    ~ControllerVibration() override;
    ControllerVibration(const ControllerVibration&) = delete;
    ControllerVibration& operator=(const ControllerVibration&) = delete;

    void Vibrate() override;
    void VibratePattern(bh::VibrationPattern pattern) override;

    /// Call once a frame with the frame's real seconds: starts the pattern's later taps when they are due and
    /// returns the view's shake offset (yaw, pitch) in degrees. The offset starts and ends at 0, so adding
    /// its change since the last frame to the look leaves the view where the player put it.
    bh::Vec2 ShakeOffset(float dt);

private:
    void Start(std::optional<bh::VibrationPattern> pattern);
    void Fire(const RumblePulse& pulse);

    std::vector<RumblePulse> due_;  // the taps still to come; start is on clock_
    float clock_ = 0.f;             // [seconds] advanced by ShakeOffset
    ScreenShake shake_;
    bh::DeviceServices* previous_ = nullptr;
};

}  // namespace brass::desktop
