/*
 * Turns keyboard, mouse and window events into game actions, walking and looking, and decides once
 * a frame whether the pointer is captured. Handle takes the events one by one and keeps the held
 * keys and flags; Update reads those to set the capture and to pass the walk to FeedWalk. Actions
 * go through the HUD: DoAction looks up the names from ActionButtons in the scene and works the
 * first usable button, so an action whose buttons are hidden does nothing. The binding table only
 * feeds the help; the keys themselves are in Handle's switch, and the two have to be changed
 * together.
 */
#include "frontend/input/Controls.h"

#include <algorithm>

#include "game/player/CameraRaycast.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressButton.h"

namespace brass::desktop {
namespace {

bool Shown(const bh::GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

// Looked up anew on each call, so callers keep no pointer to a controller that may be gone by the
// next frame. They have to test for null, which stands for no GymManager, no player object or no
// controller on it.
bh::FirstPersonController* PlayerWalker() {
    if (!GymManager::instance || !GymManager::instance->PlayerObject) return nullptr;
    return GymManager::instance->PlayerObject->GetComponent<bh::FirstPersonController>();
}

// The HUD's stick is used when the controller reads that very stick, or when there is no
// controller to ask. A controller with another stick, or none, gets the direction written into it.
void FeedWalk(Vec2 v, bool wasWalking) {
    bh::FirstPersonController* w = PlayerWalker();
    bh::Joystick* stick = UIManager::instance ? UIManager::instance->joystick : nullptr;
    if (stick && (!w || w->joystick == stick)) {
        // A zero releases the stick only for a caller that was walking, so an idle device does not
        // let go of a stick that another one is dragging.
        if (v != Vec2(0.f))
            stick->Drag(v);
        else if (wasWalking)
            stick->Release();
    } else if (w) {
        // Written for a zero too, so that letting go overwrites the last direction.
        w->moveInput = v;
    }
}

const std::vector<KeyBinding>& KeyBindings() {
    static const std::vector<KeyBinding> table{
        {"W A S D / arrows", "walk"},
        {"mouse", "look around (while the pointer is captured)"},
        {"left click", "interact when captured; press the HUD button under a free pointer"},
        {"right button + drag", "look around with a free pointer"},
        {"Tab", "free / capture the pointer"},
        {"E", "interact: open the doors, take the counter, use a station"},
        {"Q", "pick up"},
        {"F", "place"},
        {"G", "throw away"},
        {"X", "drop what you hold"},
        {"Space (hold)", "use the tool in hand"},
        {"T", "open the tablet; again, close it"},
        {"Backspace", "leave the counter"},
        {"Esc", "pause (Q in the pause quits)"},
        {"F1", "this help"},
        {"F11", "fullscreen on / off"},
    };
    return table;
}

// The pad and touch lines are typed out by hand and not drawn from a table, so they have to follow
// changes in Gamepad::Handle and TouchInput.
std::string HelpText() {
    std::string text;
    for (const KeyBinding& b : KeyBindings()) text += std::string(b.keys) + "   " + b.does + "\n";
    text +=
        "pad: left stick walk, right stick look, A interact, B leave counter,\n"
        "     X pick up, Y place, LB throw away, RB drop, RT (hold) tool, Back tablet (open / close),\n"
        "     Start pause\n"
        "touch: bottom-left walk, drag look, tap press";
    return text;
}

// The order of names is the order DoAction tries them in. Tablet lists the opening button and the
// closing one, so a single key does whichever of the two is on offer at the moment. The lists are
// static, so the returned reference stays valid.
const std::vector<const char*>& ActionButtons(Action action) {
    static const std::vector<const char*> interact{"interactButton"}, pickup{"PickupButton"},
        place{"PlaceButton"}, garbage{"GarbageButton"}, drop{"DropButton"},
        tool{"BroomButton", "SprayButton", "RepairButton"}, tablet{"TabletButton", "CloseTablet"},
        leave{"LeaveCounter", "LeaveShopCounter"};
    switch (action) {
        case Action::Interact:
            return interact;
        case Action::Pickup:
            return pickup;
        case Action::Place:
            return place;
        case Action::Garbage:
            return garbage;
        case Action::Drop:
            return drop;
        case Action::Tool:
            return tool;
        case Action::Tablet:
            return tablet;
        case Action::LeaveCounter:
            return leave;
    }
    return interact;
}

// A hidden or non-interactable button is passed over rather than ending the search, so a later
// name can still take the action. The result tells the caller whether a button took it; Handle
// uses that to know if a tool was really switched on.
bool DoAction(const bh::Scene& scene, Action action, bool down) {
    for (const char* name : ActionButtons(action)) {
        bh::GameObject* o = scene.Find(name);
        if (!Shown(o)) continue;
        if (auto* press = o->GetComponent<bh::PressButton>()) {
            if (down && !press->IsInteractable()) continue;
            // A release always lands, so a tool never stays on after its key is let go.
            if (down)
                press->Press();
            else
                press->Release();
            return true;
        }
        // A plain button acts on the press alone, so a release has nothing to do here.
        if (!down) continue;
        if (auto* button = o->GetComponent<bh::Button>(); button && button->IsInteractable()) {
            button->Click();
            return true;
        }
    }
    return false;
}

// With no UIManager nothing counts as open. A missing canvas or controller is skipped and not
// taken for a hidden one, and a missing panel counts as closed.
bool PanelOpen() {
    const UIManager* ui = UIManager::instance;
    if (!ui) return false;
    if (ui->PlayerCanvas && !ui->PlayerCanvas->activeInHierarchy()) return true;
    if (ui->FPController && !ui->FPController->activeInHierarchy()) return true;
    for (const bh::GameObject* panel :
         {ui->PurchasePanel, ui->DayEndPanel, ui->levelUpPanel, ui->RateUsPanel, ui->ChristmasPanel,
          ui->DailyRewardPanel, ui->DailyMissionPanel, ui->AchievementsPanel, ui->PausePanel,
          ui->LanguagePanel, ui->ChangePanel, ui->CustomizationPanel})
        if (Shown(panel)) return true;
    return false;
}

bool AimMarkShown() {
    const CameraRaycast* aim = CameraRaycast::instance;
    return aim && aim->isActiveAndEnabled() && !PanelOpen();
}

bool Controls::Held(SDL_Scancode code) const {
    return std::find(held_.begin(), held_.end(), code) != held_.end();
}

// Opposite keys cancel out. W with D gives (1, 1), length 1.41, which is scaled to about (0.71,
// 0.71), so a diagonal is no faster than a straight walk. Walking goes by scancode, the key's
// place on the keyboard, while the action keys in Handle go by the keycode of the layout.
Vec2 Controls::KeyboardMove() const {
    Vec2 v{0.f};
    if (Held(SDL_SCANCODE_W) || Held(SDL_SCANCODE_UP)) v.y += 1.f;
    if (Held(SDL_SCANCODE_S) || Held(SDL_SCANCODE_DOWN)) v.y -= 1.f;
    if (Held(SDL_SCANCODE_D) || Held(SDL_SCANCODE_RIGHT)) v.x += 1.f;
    if (Held(SDL_SCANCODE_A) || Held(SDL_SCANCODE_LEFT)) v.x -= 1.f;
    const float len = glm::length(v);
    return len > 1.f ? v / len : v;
}

// moving_ is left set on purpose of the next Update, which then sees a zero direction and lets go
// of the stick. toolHeld_ stays too: the key-up of Space is handled even in the pause and switches
// the tool off.
void Controls::ReleaseAll() {
    held_.clear();
    rightHeld_ = false;
    hud.CancelPointer();
}

void Controls::Handle(const SDL_Event& e, const bh::Scene* scene, Vec2 windowSize, bool worldOverlay) {
    // The HUD has to know the scene and window size of this event before any of the pointer and
    // key calls below reach it.
    hud.SetView(scene, windowSize, worldOverlay);
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_KEYDOWN: {
            // A focused input field has the keyboard: nothing walks, acts or pauses meanwhile.
            if (hud.WantsText() && !paused) {
                // This branch stands before the repeat test, so a held Backspace goes on deleting.
                const SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_BACKSPACE) hud.OnKey(HudKey::Backspace);
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) hud.OnKey(HudKey::Enter);
                if (k == SDLK_ESCAPE) hud.OnKey(HudKey::Escape);
                break;
            }
            if (e.key.repeat) break;
            // Keys pressed during the pause are noted as well, so one that is still down when the
            // pause ends walks at once.
            if (!Held(e.key.keysym.scancode)) held_.push_back(e.key.keysym.scancode);
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE) {
                // Handled ahead of the pause test below, since the same key has to end the pause.
                paused = !paused;
                if (paused) ReleaseAll();
                break;
            }
            if (key == SDLK_F1) showHelp = !showHelp;
            // Stops the keys below from acting on the game in the pause; Q quits here and does not
            // reach the pickup.
            if (paused) {
                if (key == SDLK_q) quit = true;
                break;
            }
            // Only notes the wish; the capture itself changes in the next Update.
            if (key == SDLK_TAB) userFree_ = !userFree_;
            if (!scene) break;
            switch (key) {
                case SDLK_e:
                    DoAction(*scene, Action::Interact);
                    break;
                case SDLK_q:
                    DoAction(*scene, Action::Pickup);
                    break;
                case SDLK_f:
                    DoAction(*scene, Action::Place);
                    break;
                case SDLK_g:
                    DoAction(*scene, Action::Garbage);
                    break;
                case SDLK_x:
                    DoAction(*scene, Action::Drop);
                    break;
                case SDLK_t:
                    DoAction(*scene, Action::Tablet);
                    break;
                case SDLK_BACKSPACE:
                    DoAction(*scene, Action::LeaveCounter);
                    break;
                case SDLK_SPACE:
                    // Remembers whether a tool button took the press, so the key-up sends a
                    // release only when there is something to release.
                    toolHeld_ = DoAction(*scene, Action::Tool, true);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_KEYUP:
            // Runs in the pause and while a text field has the keyboard too; otherwise a key let
            // go at such a time would stay in held_ and walk on.
            held_.erase(std::remove(held_.begin(), held_.end(), e.key.keysym.scancode), held_.end());
            if (e.key.keysym.sym == SDLK_SPACE && toolHeld_ && scene) {
                DoAction(*scene, Action::Tool, false);
                toolHeld_ = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The pause screen is part of the HUD: its buttons take the pointer.
            if (!scene) break;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // A click on a HUD button presses it, captured or not; a captured click anywhere else
                // interacts with what the view points at. While captured the pointer stands at the
                // crosshair (see Update), so a look around never lands a click on a button by chance.
                const Vec2 at{float(e.button.x), float(e.button.y)};
                if (captured_ && !hud.WidgetAt(at))
                    DoAction(*scene, Action::Interact);
                else
                    hud.OnPointerDown(at);
            }
            if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            // A tap lands when the press ends over the widget it started on.
            if (e.button.button == SDL_BUTTON_LEFT) hud.OnPointerUp({float(e.button.x), float(e.button.y)});
            if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = false;
            break;
        case SDL_MOUSEWHEEL: {
            if (captured_) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // SDL reports a reversed wheel by this direction with the signs turned round; the
            // factor brings both kinds to one convention, so a flipped y of 1 becomes -1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            hud.OnWheel({float(x), float(y)}, {float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            break;
        }
        case SDL_TEXTINPUT:
            if (!paused) hud.OnText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (!captured_) hud.OnPointerMove({float(e.motion.x), float(e.motion.y)});
            // With the right button held, a free pointer both moves over the HUD and turns the
            // view. yrel grows downwards and is negated, so moving the mouse up looks up.
            if (!paused && (captured_ || rightHeld_))
                if (auto* w = PlayerWalker()) w->Look({float(e.motion.xrel), -float(e.motion.yrel)});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keeps Update from capturing the pointer again while another window has the
                // focus.
                unfocused_ = true;
                ReleaseAll();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                unfocused_ = false;
            }
            break;
        default:
            break;
    }
}

// Update calls this every frame; the early return leaves SDL alone unless the state changes.
void Controls::SetCaptured(bool on) {
    if (on == captured_) return;
    captured_ = on;
    // Drops a press begun under the free pointer, which would otherwise still be pending when the
    // pointer goes to the crosshair.
    if (on) hud.CancelPointer();
    // pointerLock matters only on the way in. Relative mode is switched off regardless, so a flag
    // cleared while the pointer was locked cannot leave it locked.
    if (pointerLock || !on) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void Controls::Update(const bh::Scene* scene, bool counterView) {
    // With nothing to walk (the splash screen, the main menu) the pointer is free for the HUD's buttons.
    SetCaptured(scene && PlayerWalker() && !paused && !userFree_ && !unfocused_ && !counterView &&
                !PanelOpen());
    // SDL is asked for the real mode because captured_ can be set without it, when pointerLock is
    // off or the lock was refused. The warp would then move the visible pointer.
    if (captured_ && SDL_GetRelativeMouseMode() == SDL_TRUE) {
        // The hidden pointer stays at the crosshair: SDL moves it by the look's motion, and a captured
        // click is pressed where it stands. (In relative mode this moves SDL's idea of the pointer only, with
        // no motion event.)
        if (SDL_Window* window = SDL_GetMouseFocus()) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_WarpMouseInWindow(window, w / 2, h / 2);
        }
    }
    const Vec2 v = paused ? Vec2(0.f) : KeyboardMove();
    // moving_ lets one zero through after the last walking frame, which releases the stick. Later
    // idle frames send nothing and leave the stick to the pad or a finger.
    if (v != Vec2(0.f) || moving_) FeedWalk(v, moving_);
    moving_ = v != Vec2(0.f);
}

Pointer Controls::pointer() const {
    if (captured_) return {};
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    return {{float(x), float(y)}, (buttons & SDL_BUTTON_LMASK) != 0};
}

}  // namespace brass::desktop
