#pragma once
// The scripted player's hands on the desktop: instead of acting on the game directly, they push the key,
// mouse-motion and click events a person would make into SDL's event queue, so a scripted day runs through
// the window's real input path (the key table, the pointer capture, the HUD's hit testing, the walk along
// the floor). The decisions are the day runner's.
#include <SDL.h>

#include <vector>

#include "autopilot/DayRunner.h"
#include "platform/base/Math.h"

namespace bh {
class Scene;
}

namespace brass::desktop {

class Controls;

/// The mouse motion, in pixels, that turns the look by `yawDegrees` right and `pitchDegrees` down with the
/// given sensitivities (degrees per pixel); y is SDL's, down the screen.
bh::Vec2 TurnPixels(float yawDegrees, float pitchDegrees, float sensitivityX, float sensitivityY);
/// `degrees` wrapped into (-180, 180].
float WrapDegrees(float degrees);

class InputHands : public content::PlayerHands {
public:
    explicit InputHands(const Controls& controls) : controls_(controls) {}

    /// Once a frame, before the runner acts: the scene and window the events are meant for.
    void BeginFrame(const bh::Scene* scene, bh::Vec2 windowSize, bool worldOverlay);

    bool GoTo(bh::Vec3 stand, bh::Vec3 target) override;
    bool Tap(bh::GameObject* object) override;
    /// Holds the tool on with the Space key, as a person at the keyboard does; let go with its key-up.
    bool Hold(bh::GameObject* object, bool down) override;
    /// Holds the walk key W down, or lets it go.
    bool Walk(bool on) override;
    /// Events pushed this frame have not been handled yet.
    bool Busy() const override { return pushed_; }

private:
    /// A person sees a button and reaches for it over a moment: true once asks for `object`, close enough
    /// together, have lasted that long.
    bool Reached(const bh::GameObject* object);
    void Push(SDL_Event e);
    void Key(SDL_Keycode key, SDL_Scancode code, bool down);
    void HoldForward(bool on);
    void Turn(float yawDegrees, float pitchDegrees);
    void Plan(bh::Vec3 from, bh::Vec3 to);

    const Controls& controls_;
    const bh::Scene* scene_ = nullptr;
    bh::Vec2 window_{0.f};
    bool overlay_ = false;
    bool pushed_ = false;
    long frame_ = 0;
    // A person takes a moment to see a button and reach it: the tap asked for, since when.
    const bh::GameObject* reaching_ = nullptr;
    long reachingSince_ = 0;
    long reachingLast_ = 0;
    const bh::GameObject* asked_ = nullptr;  // the button first asked for this frame
    bool forward_ = false;                   // W is held
    bool space_ = false;                     // Space is held (a tool at work)
    // The walk under way.
    bh::Vec3 goal_{1e9f};
    std::vector<bh::Vec3> corners_;
    std::size_t next_ = 0;
    float best_ = 1e9f;    // [m] closest to the goal so far
    int stuckFrames_ = 0;  // frames without getting closer
    int replans_ = 0;
};

}  // namespace brass::desktop
