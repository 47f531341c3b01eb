#pragma once
// The desktop's keyboard and mouse: the game actions behind the keys, the pointer capture and the pause.
//   The pointer is captured while the player walks the hall: the mouse looks and a left click acts like the
//   interact key, unless it lands on a HUD button, which it presses. It is free, for the HUD's buttons,
//   wherever there is nothing to walk (the splash screen, the main menu), while a panel, a counter view or
//   the pause is open, after Tab (Tab again captures it) and while the window is out of focus.
//   Walking keys are tracked from the key events themselves, so input pushed into the event queue (the
//   scripted player) walks exactly as typed keys do.
#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/hud/Hud.h"
#include "frontend/hud/HudInput.h"
#include "platform/scene/Object.h"

namespace bh {
class Button;
class FirstPersonController;
class PressButton;
class Scene;
}  // namespace bh

namespace brass::desktop {

/// What a key or a pad button does in the game, through the HUD button that offers it.
enum class Action { Interact, Pickup, Place, Garbage, Drop, Tool, Tablet, LeaveCounter };

struct KeyBinding {
    const char* keys;  ///< as the help shows them
    const char* does;
};
/// Every key and mouse binding, in the order the help overlay and the README list them.
const std::vector<KeyBinding>& KeyBindings();
/// The key help: one line per binding, then the pad and touch lines.
std::string HelpText();

/// The HUD objects that offer `action`, by name, first shown one wins (the tool action has three, one per
/// tool).
const std::vector<const char*>& ActionButtons(Action action);
/// Carries out `action` on `scene`: taps the shown button that offers it; for a press-and-release button
/// (the tools) `down` presses and releases it. False when no shown, interactable button offers it.
bool DoAction(const bh::Scene& scene, Action action, bool down = true);

/// The player's walk-and-look controller, or null outside the hall.
bh::FirstPersonController* PlayerWalker();

/// Walks the player by `v` (x strafes right, y forward) through the HUD's stick, or the controller directly
/// when the HUD has none; a zero `v` lets go of the stick when `wasWalking`.
void FeedWalk(Vec2 v, bool wasWalking);

/// A panel that wants the pointer free is open: the venue's purchase, day-end, level-up, rating, holiday,
/// reward, mission, achievement, pause, language, name or customisation panel, or the player's HUD or
/// controller is hidden (a counter view).
bool PanelOpen();
/// The player looks around the hall (the view's aim is live, no panel is over the walk): the aim mark shows.
bool AimMarkShown();

class Controls {
public:
    bool quit = false;
    bool showHelp = false;
    bool paused = false;
    /// Whether capturing the pointer locks it (SDL's relative mode). A touch screen's browser has no pointer
    /// to lock and refuses to: there the capture only decides what the mouse does, and nothing is asked of
    /// the browser.
    bool pointerLock = true;
    /// The HUD's widgets under the free pointer, and the keyboard while one of its input fields is focused.
    HudInput hud;

    /// Handles one event. `worldOverlay`: a counter camera shows its screen flat under the HUD.
    void Handle(const SDL_Event& e, const bh::Scene* scene, Vec2 windowSize, bool worldOverlay);
    /// Once a frame, before the game steps: captures or frees the pointer for what is on screen, and feeds
    /// the walking keys to the HUD's stick (or the controller when the HUD has none).
    void Update(const bh::Scene* scene, bool counterView);

    bool captured() const { return captured_; }
    /// Tab freed the pointer (Tab again captures it).
    bool freedByTab() const { return userFree_; }
    /// Where the free pointer is, for the HUD's hover; none while captured.
    Pointer pointer() const;
    /// The walk direction the held keys give: x strafes right, y walks forward, at most 1 long.
    Vec2 KeyboardMove() const;
    /// Lets go of every held key and button (focus lost, pause).
    void ReleaseAll();

private:
    void SetCaptured(bool on);
    bool Held(SDL_Scancode code) const;

    std::vector<SDL_Scancode> held_;
    bool userFree_ = false;  // Tab freed the pointer
    bool unfocused_ = false;
    bool captured_ = false;
    bool rightHeld_ = false;
    bool moving_ = false;
    bool toolHeld_ = false;
};

}  // namespace brass::desktop
