/*
 * Lets game controllers and fingers walk, look and work the same HUD buttons as the keyboard.
 * Gamepad::Handle takes buttons, the trigger and hot-plug from events, while Gamepad::Update polls
 * the sticks once a frame, since a stick held still sends no events but must keep turning the
 * view. TouchInput keeps a Finger record from down to up and settles at the down whether it holds
 * a tool, walks or may turn out to be a tap; later events follow that choice. Both walk through
 * FeedWalk and send a zero only after they have walked.
 */
#include "frontend/input/PadAndTouch.h"

#include <algorithm>

#include "frontend/hud/Hud.h"
#include "frontend/hud/HudInput.h"
#include "frontend/hud/HudStyle.h"
#include "frontend/input/Controls.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressButton.h"

namespace brass::desktop {

// The handles are owned here, which is why the class cannot be copied: a copy would close the same
// pads again.
Gamepad::~Gamepad() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

bool Gamepad::Handle(const SDL_Event& e, const bh::Scene* scene) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For a pad that is already open SDL hands back the same pointer and counts the
            // opening. So the search by pointer finds it, and the extra close only undoes the
            // second opening.
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
                // SDL reports pads already open again on start; keep one handle each.
                if (std::find(pads_.begin(), pads_.end(), p) == pads_.end())
                    pads_.push_back(p);
                else
                    SDL_GameControllerClose(p);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // In this event which is an instance id, whereas in the added event it is a device
            // index, so the two need different calls.
            if (SDL_GameController* p = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                pads_.erase(std::remove(pads_.begin(), pads_.end(), p), pads_.end());
                SDL_GameControllerClose(p);
            }
            // With the last pad gone Update returns early and would not send the closing zero, so
            // the stick is let go here.
            if (pads_.empty() && walking_) {
                FeedWalk(Vec2(0.f), true);
                walking_ = false;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Comes before the scene test, so the pause can be asked for without a scene. The
            // button's release returns false and does not toggle it back.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) return down;
            if (!scene) break;
            Action action{};
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    action = Action::Interact;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    action = Action::LeaveCounter;
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    action = Action::Pickup;
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    action = Action::Place;
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    action = Action::Garbage;
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    action = Action::Drop;
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    action = Action::Tablet;
                    break;
                default:
                    return false;
            }
            if (down) DoAction(*scene, action);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The right trigger holds the tool on while it is pulled past half way.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && scene) {
                // The value 16384 is just over half of 32767 and counts as pulled, 16383 does not.
                // Axis events come in a stream, and the comparison with toolHeld_ lets only a
                // crossing of the half act.
                const bool pulled = AxisUnit(e.caxis.value) > 0.5f;
                if (pulled != toolHeld_) {
                    DoAction(*scene, Action::Tool, pulled);
                    toolHeld_ = pulled;
                }
            }
            break;
        default:
            break;
    }
    return false;
}

void Gamepad::Update(float dt) {
    if (pads_.empty()) return;
    Vec2 move{0.f}, look{0.f};
    for (SDL_GameController* p : pads_) {
        const auto axis = [p](SDL_GameControllerAxis a) { return AxisUnit(SDL_GameControllerGetAxis(p, a)); };
        // Pad axes read y down; the stick walks forward for up.
        move += ApplyDeadZone({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)},
                              kStickDeadZone);
        look += ApplyDeadZone({axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)},
                              kStickDeadZone);
    }
    // Two pads pushed the same way add up to 2 and are cut back to 1; a sum below 1 is kept, so a
    // gentle tilt still walks slowly.
    if (glm::length(move) > 1.f) move = glm::normalize(move);
    if (move != Vec2(0.f) || walking_) FeedWalk(move, walking_);
    walking_ = move != Vec2(0.f);
    // Scaling by dt makes the turn independent of the frame rate: at full tilt a frame of 1/60 s
    // feeds about 13.3 pixels.
    if (look != Vec2(0.f))
        if (auto* w = PlayerWalker()) w->Look(look * (kPadLookPixelsPerSecond * dt));
}

// Lays out the whole HUD on each call, so the touch code asks once, when the finger goes down, and
// keeps the answer in the Finger. A stick box of 300 by 240 gives a reach of 120; a box without
// size is passed over.
float StickReach(const bh::Scene& scene, Vec2 windowSize) {
    for (const HudNode& n : LayOutHud(scene, windowSize, false))
        if (n.object->GetComponent<bh::Joystick>()) {
            const Vec2 size = n.rect.Size();
            const float reach = std::min(size.x, size.y) * 0.5f;
            if (reach > 0.f) return reach;
        }
    return kTouchStickRadius;
}

// The pointer leads into fingers_ and holds only until a finger is added or erased.
TouchInput::Finger* TouchInput::Find(SDL_FingerID id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void TouchInput::Handle(const SDL_Event& e, const bh::Scene* scene, Vec2 windowSize, bool worldOverlay,
                        HudInput* hud) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
    const Vec2 normalised{e.tfinger.x, e.tfinger.y};
    // SDL gives finger positions as shares of the window: 0.25 in a window 1000 pixels wide is
    // 250.
    const Vec2 at = normalised * windowSize;
    if (hud) hud->SetView(scene, windowSize, worldOverlay);
    if (e.type == SDL_FINGERDOWN) {
        // From the first finger on, the HUD shows its on-screen stick.
        SetTouchSeen(true);
        Finger f;
        f.id = e.tfinger.fingerId;
        f.start = f.last = at;
        f.downAt = e.tfinger.timestamp;
        f.pressed = scene ? ButtonAt(*scene, windowSize, worldOverlay, at) : nullptr;
        // A finger down anywhere but on the field being typed in ends its edit.
        f.field = hud && hud->FieldAt(at);
        if (hud && hud->WantsText() && hud->FieldAt(at) != hud->focusedField()) hud->EndEdit();
        // A press-and-hold button works while the finger stays on the screen, wherever it slides.
        if (!f.pressed && scene) f.held = PressButtonAt(*scene, windowSize, worldOverlay, at);
        if (f.held) f.held->Press();
        // A finger on a button is a press, even in the stick's corner; only one finger walks at a time.
        const bool stickTaken =
            std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& o) { return o.stick; });
        f.stick = !f.pressed && !f.held && !f.field && !stickTaken && InStickCorner(normalised);
        // The stick's base comes to the finger; it reaches as far as the stick drawn in its box.
        if (f.stick) {
            f.reach = scene ? StickReach(*scene, windowSize) : kTouchStickRadius;
            SetStickHold({true, at, at, f.reach});
        }
        // A finger id that goes down again without an up replaces its old record, so there is one
        // record for an id.
        if (Finger* old = Find(f.id))
            *old = f;
        else
            fingers_.push_back(f);
        return;
    }
    Finger* f = Find(e.tfinger.fingerId);
    if (!f) return;
    if (e.type == SDL_FINGERMOTION) {
        const Vec2 delta = at - f->last;
        // Sums the path and not the distance from the start: 10 pixels out and 10 back make 20,
        // which is no longer a tap.
        f->travel += glm::length(delta);
        f->last = at;
        if (f->stick) {
            const Vec2 v = TouchStickValue(f->start, at, f->reach);
            FeedWalk(v, true);
            // v is clamped to length 1, so the knob stays within the reach; its y is flipped back
            // to window pixels. With a reach of 100, a finger 150 to the right draws the knob 100
            // to the right.
            SetStickHold({true, f->start, f->start + Vec2(v.x, -v.y) * f->reach, f->reach});
        } else if (f->held) {
            // Holding a tool: the finger works the button, not the look.
        } else if (auto* w = PlayerWalker()) {
            // A finger that went down on a button or a field looks around as well while it slides;
            // its travel then rules out the tap at the up.
            w->Look({delta.x, -delta.y});
        }
        return;
    }
    // Finger up.
    if (bh::PressButton* held = f->held.get()) held->Release();
    // A button is clicked only if it is also the one under the finger at the up, so a HUD that
    // changed in the meantime does not get a press meant for something else.
    if (f->stick) {
        FeedWalk(Vec2(0.f), true);
        SetStickHold({});
    } else if (f->pressed && scene && IsTap(f->travel) &&
               ButtonAt(*scene, windowSize, worldOverlay, at) == f->pressed.get()) {
        f->pressed->Click();
    } else if (f->field && hud && hud->FieldAt(at) && IsTap(f->travel)) {
        // A tap on an input field focuses it, its text selected, as a click does.
        hud->OnPointerDown(at);
        hud->OnPointerUp(at);
    }
    // Copied first, because remove_if moves other records over the one f points to while it is
    // still comparing ids.
    const SDL_FingerID id = f->id;
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [id](const Finger& o) { return o.id == id; }),
        fingers_.end());
}

}  // namespace brass::desktop
