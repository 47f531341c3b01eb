#pragma once
// Gamepad and touch input for the desktop game.
//   gamepad (hot-plugged): left stick walks (the HUD's stick), right stick looks, A interacts, B leaves the
//   counter, X picks up, Y places, LB throws away, RB drops, Back opens the tablet, the right trigger holds
//   the tool on, Start pauses
//   touch: a finger that goes down in the stick's zone (the left 40 % of the bottom 60 % of the screen)
//   walks: the stick's base comes to where it went down, and its offset from there over the stick's reach
//   (half the HUD stick's box) is the walk; other fingers drag to look; a short tap presses the HUD button
//   under it
#include <SDL.h>

#include <vector>

#include "frontend/input/ControlMath.h"
#include "platform/scene/Object.h"

namespace bh {
class Button;
class PressButton;
class Scene;
}  // namespace bh

namespace brass::desktop {

class HudInput;

constexpr float kStickDeadZone = 0.2f;
/// [drag pixels per second at full tilt] what the right stick feeds the look; 800 px at 0.15 deg/px turns
/// 120 degrees a second.
constexpr float kPadLookPixelsPerSecond = 800.f;
/// [window pixels] the stick's reach where the HUD has no stick to measure it by.
constexpr float kTouchStickRadius = 150.f;
/// [window pixels] how far a finger drags the stick's knob from its base: half the HUD stick's box as laid
/// out for `windowSize`.
float StickReach(const bh::Scene& scene, Vec2 windowSize);

class Gamepad {
public:
    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    /// Handles hot-plug, buttons and the tool trigger on `scene`; true when Start asked for the pause.
    bool Handle(const SDL_Event& e, const bh::Scene* scene);
    /// Feeds the sticks, once a frame.
    void Update(float dt);
    int connected() const { return static_cast<int>(pads_.size()); }

private:
    std::vector<SDL_GameController*> pads_;
    bool walking_ = false;  // the left stick is what holds the HUD stick
    bool toolHeld_ = false;
};

class TouchInput {
public:
    /// `hud`: the HUD's widgets as the pointer works them; a tap on an input field focuses it there (and a
    /// finger down elsewhere ends its edit), so typing reaches it.
    void Handle(const SDL_Event& e, const bh::Scene* scene, Vec2 windowSize, bool worldOverlay,
                HudInput* hud = nullptr);

private:
    struct Finger {
        SDL_FingerID id = 0;
        Vec2 start{0.f};  // window pixels
        Vec2 last{0.f};
        Uint32 downAt = 0;
        float travel = 0.f;
        bool stick = false;
        float reach = kTouchStickRadius;  // window pixels, for a stick finger
        bh::Ref<bh::Button> pressed;
        bh::Ref<bh::PressButton> held;  // a tool's button, on while the finger stays down
        bool field = false;             // went down on an input field
    };
    Finger* Find(SDL_FingerID id);
    std::vector<Finger> fingers_;
};

}  // namespace brass::desktop
