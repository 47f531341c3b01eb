#include "frontend/input/Vibration.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>

namespace brass::desktop {
namespace {

constexpr float kTwoPi = 6.2831853071795864f;
// Two unrelated wobble rates, so the shake does not trace a line.
constexpr float kYawHz = 19.f;
constexpr float kPitchHz = 27.f;
constexpr float kPitchShare = 0.6f;

/// Runs the motors of every open game controller; controllers without motors ignore it.
void RumbleControllers(const RumblePulse& pulse) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    const float s = std::clamp(pulse.strength, 0.f, 1.f);
    const auto low = static_cast<Uint16>(s * 0.8f * 0xFFFF);  // the heavy motor a little softer
    const auto high = static_cast<Uint16>(s * 0xFFFF);
    const auto ms = static_cast<Uint32>(std::max(1.f, pulse.seconds * 1000.f));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Only controllers the game has opened: this does not open new ones.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerRumble(pad, low, high, ms);
    }
}

}  // namespace

std::vector<RumblePulse> PulsesOf(std::optional<bh::VibrationPattern> pattern) {
    if (!pattern) return {{0.f, 0.3f, 1.f}};
    switch (*pattern) {
        case bh::VibrationPattern::Short:
            return {{0.f, 0.06f, 0.5f}};
        case bh::VibrationPattern::Double:
            return {{0.f, 0.07f, 0.7f}, {0.15f, 0.07f, 0.7f}};
    }
    return {};
}

void ScreenShake::Kick(float strength) {
    const float amplitude = std::clamp(strength, 0.f, 1.f) * kMaxDegrees;
    const float fade = 1.f - std::min(age_ / kSeconds, 1.f);
    amplitude_ = std::max(amplitude, amplitude_ * fade * fade);
    age_ = 0.f;
}

bh::Vec2 ScreenShake::Advance(float dt) {
    age_ = std::min(age_ + std::max(dt, 0.f), kSeconds);
    if (age_ >= kSeconds || amplitude_ <= 0.f) return bh::Vec2(0.f);
    const float fade = 1.f - age_ / kSeconds;
    const float size = amplitude_ * fade * fade;
    return {size * std::sin(kTwoPi * kYawHz * age_), size * kPitchShare * std::sin(kTwoPi * kPitchHz * age_)};
}

ControllerVibration::ControllerVibration() : previous_(Current()) { SetCurrent(this); }

ControllerVibration::~ControllerVibration() {
    if (Current() == this) SetCurrent(previous_);
}

void ControllerVibration::Vibrate() { Start(std::nullopt); }
void ControllerVibration::VibratePattern(bh::VibrationPattern pattern) { Start(pattern); }

void ControllerVibration::Start(std::optional<bh::VibrationPattern> pattern) {
    for (RumblePulse pulse : PulsesOf(pattern)) {
        if (pulse.start <= 0.f) {
            Fire(pulse);  // the first tap at once, not at the next frame
        } else {
            pulse.start += clock_;
            due_.push_back(pulse);
        }
    }
}

void ControllerVibration::Fire(const RumblePulse& pulse) {
    RumbleControllers(pulse);
#if defined(__EMSCRIPTEN__)
    // A phone's own motor, where the browser has one (the Vibration API); elsewhere this does nothing.
    emscripten_vibrate(static_cast<int>(std::lround(pulse.seconds * 1000.f)));
#endif
    shake_.Kick(pulse.strength);
}

bh::Vec2 ControllerVibration::ShakeOffset(float dt) {
    clock_ += std::max(dt, 0.f);
    bh::Vec2 offset = shake_.Advance(dt);
    // A tap that fell due within this frame starts now, and its shake has run since it was due.
    for (std::size_t i = 0; i < due_.size();) {
        if (due_[i].start <= clock_) {
            Fire(due_[i]);
            offset = shake_.Advance(clock_ - due_[i].start);
            due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (due_.empty()) clock_ = 0.f;  // keeps the clock small over a long session
    return offset;
}

}  // namespace brass::desktop
