#include "autopilot/hands/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "frontend/hud/Hud.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/input/Controls.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/input/FirstPersonController.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressButton.h"

namespace brass::desktop {
namespace {

using bh::Vec2;
using bh::Vec3;

// How close to its stand the player must come, and how square it must face its target.
constexpr float kArrivedMetres = 0.3f;
constexpr float kAimedDegrees = 1.f;
// A person turns at most this far in one frame.
constexpr float kTurnPerFrame = 15.f;
// Facing further off its way than this, the player turns on the spot before it walks on.
constexpr float kWalkWithin = 25.f;
// Frames without coming 5 cm closer before the way is planned again; plans before it gives up.
constexpr int kStuckFrames = 90;
constexpr int kMaxReplans = 6;
// How long a person takes to see a button and reach it, in frames of the fixed step (half a second); asks
// further apart than a few frames start the wait again.
constexpr long kReactionFrames = 30;
constexpr long kReachGap = 3;
// The grid the pointer searches a button's visible part on.
constexpr float kTapGrid = 8.f;

// The player's controller while it can walk and look.
bh::FirstPersonController* Walker() {
    bh::FirstPersonController* walker = PlayerWalker();
    return walker && walker->enabled() && walker->gameObject().activeInHierarchy() ? walker : nullptr;
}

float Flat(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The middle of the part of `target` that a click would land on, searched on a grid over its box in one
// layout of the HUD.
bool TapPoint(const bh::Scene& scene, Vec2 window, bool overlay, const bh::Button* target, Vec2& out) {
    const std::vector<HudNode> nodes = LayOutHud(scene, window, overlay);
    const auto hits = [&](Vec2 p) {
        const HudNode* top = TargetAt(nodes, p);
        return top && top->object == &target->gameObject();
    };
    const auto node = std::find_if(nodes.begin(), nodes.end(),
                                   [&](const HudNode& n) { return n.object == &target->gameObject(); });
    if (node == nodes.end()) return false;
    const ScreenRect box = node->rect.Intersect(node->clip).Intersect({Vec2(0.f), window});
    // Grid points at kTapGrid / 2 + k * kTapGrid, from the first inside the box.
    const auto first = [](float from) {
        return kTapGrid / 2 + std::max(0.f, std::ceil((from - kTapGrid / 2) / kTapGrid)) * kTapGrid;
    };
    Vec2 lo{1e9f}, hi{-1e9f};
    bool any = false;
    for (float y = first(box.min.y); y <= box.max.y && y < window.y; y += kTapGrid)
        for (float x = first(box.min.x); x <= box.max.x && x < window.x; x += kTapGrid)
            if (hits({x, y})) {
                lo = glm::min(lo, Vec2(x, y));
                hi = glm::max(hi, Vec2(x, y));
                any = true;
            }
    if (!any) return false;
    out = (lo + hi) * 0.5f;
    // A button partly covered may not be hit in its middle; any visible point will do then.
    if (!hits(out)) out = lo;
    return true;
}

}  // namespace

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

Vec2 TurnPixels(float yawDegrees, float pitchDegrees, float sensitivityX, float sensitivityY) {
    // The look turns right for motion right, and down for motion down the screen.
    return {sensitivityX > 0.f ? yawDegrees / sensitivityX : 0.f,
            sensitivityY > 0.f ? pitchDegrees / sensitivityY : 0.f};
}

void InputHands::BeginFrame(const bh::Scene* scene, Vec2 windowSize, bool worldOverlay) {
    scene_ = scene;
    window_ = windowSize;
    overlay_ = worldOverlay;
    pushed_ = false;
    asked_ = nullptr;
    ++frame_;
}

void InputHands::Push(SDL_Event e) {
    if (SDL_PushEvent(&e) < 0)
        bh::Log::Warning("autoplay: could not queue an input event: {}", SDL_GetError());
    pushed_ = true;
}

void InputHands::Key(SDL_Keycode key, SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    e.key.timestamp = SDL_GetTicks();
    Push(e);
}

void InputHands::HoldForward(bool on) {
    if (on == forward_) return;
    forward_ = on;
    Key(SDLK_w, SDL_SCANCODE_W, on);
}

bool InputHands::Walk(bool on) {
    HoldForward(on);
    return true;
}

void InputHands::Turn(float yawDegrees, float pitchDegrees) {
    bh::FirstPersonController* w = Walker();
    if (!w || (yawDegrees == 0.f && pitchDegrees == 0.f)) return;
    const Vec2 px = TurnPixels(yawDegrees, pitchDegrees, w->lookSensitivityX, w->lookSensitivityY);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = static_cast<Sint32>(std::lround(px.x));
    e.motion.yrel = static_cast<Sint32>(std::lround(px.y));
    e.motion.timestamp = SDL_GetTicks();
    if (e.motion.xrel != 0 || e.motion.yrel != 0) Push(e);
}

void InputHands::Plan(Vec3 from, Vec3 to) {
    corners_.clear();
    next_ = 0;
    if (!bh::Navigation::CalculatePath(from, to, corners_) || corners_.empty()) corners_ = {to};
    // The last corner is the floor point nearest the stand; the stand itself is the goal.
    corners_.back() = to;
}

bool InputHands::GoTo(Vec3 stand, Vec3 target) {
    bh::FirstPersonController* w = Walker();
    if (!scene_ || !w || !w->cameraPivot) return false;
    if (!controls_.captured()) {
        // Looking needs the captured pointer: Tab takes it back when Tab is what freed it.
        if (controls_.freedByTab()) {
            Key(SDLK_TAB, SDL_SCANCODE_TAB, true);
            Key(SDLK_TAB, SDL_SCANCODE_TAB, false);
        }
        HoldForward(false);
        return false;
    }
    const Vec3 at = GymManager::instance->PlayerObject->transform().position();
    if (Flat(goal_, stand) > 0.01f) {
        goal_ = stand;
        best_ = 1e9f;
        stuckFrames_ = replans_ = 0;
        Plan(at, stand);
    }
    const float left = Flat(at, stand);
    if (left > kArrivedMetres) {
        if (left < best_ - 0.05f) {
            best_ = left;
            stuckFrames_ = 0;
        } else if (++stuckFrames_ > kStuckFrames) {
            if (++replans_ > kMaxReplans) {
                if (replans_ == kMaxReplans + 1)
                    bh::Log::Warning("autoplay: cannot walk to ({:.1f}, {:.1f}); stuck at ({:.1f}, {:.1f})",
                                     stand.x, stand.z, at.x, at.z);
                HoldForward(false);
                return false;
            }
            stuckFrames_ = 0;
            best_ = left;
            Plan(at, stand);
        }
        while (next_ + 1 < corners_.size() && Flat(at, corners_[next_]) < kArrivedMetres) ++next_;
        const Vec3 to = corners_[next_];
        const float want = glm::degrees(std::atan2(to.x - at.x, to.z - at.z));
        const float off = WrapDegrees(want - w->yaw());
        Turn(std::clamp(off, -kTurnPerFrame, kTurnPerFrame),
             std::clamp(-w->pitch(), -kTurnPerFrame, kTurnPerFrame));
        HoldForward(std::abs(off) < kWalkWithin);
        return false;
    }
    HoldForward(false);
    const Vec3 to = target - w->cameraPivot->position();
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
    const float offYaw = WrapDegrees(yaw - w->yaw());
    const float offPitch = pitch - w->pitch();
    if (std::abs(offYaw) < kAimedDegrees && std::abs(offPitch) < kAimedDegrees) return true;
    Turn(std::clamp(offYaw, -kTurnPerFrame, kTurnPerFrame),
         std::clamp(offPitch, -kTurnPerFrame, kTurnPerFrame));
    return false;
}

bool InputHands::Reached(const bh::GameObject* object) {
    // One pair of hands: the first button asked for in a frame is the one reached for; a second ask in the
    // same frame waits, so two screens' taps cannot keep starting each other's wait again for good.
    if (asked_ && asked_ != object) return false;
    asked_ = object;
    if (object != reaching_ || frame_ - reachingLast_ > kReachGap) {
        reaching_ = object;
        reachingSince_ = frame_;
    }
    reachingLast_ = frame_;
    return frame_ - reachingSince_ >= kReactionFrames;
}

bool InputHands::Tap(bh::GameObject* object) {
    if (!scene_ || !object || !object->activeInHierarchy()) return false;
    auto* button = object->GetComponent<bh::Button>();
    if (!button || !button->IsInteractable()) return false;
    // A person reaches only for a button they can see: one under another screen is left until that
    // screen is closed, and does not hold the hands meanwhile.
    const bool keyed = UIManager::instance && object == UIManager::instance->interactButton;
    Vec2 point;
    if (!keyed && !controls_.captured() && !TapPoint(*scene_, window_, overlay_, button, point)) return false;
    if (!Reached(object)) return false;
    // The interact button has its key.
    if (UIManager::instance && object == UIManager::instance->interactButton) {
        Key(SDLK_e, SDL_SCANCODE_E, true);
        Key(SDLK_e, SDL_SCANCODE_E, false);
        reaching_ = nullptr;
        return true;
    }
    if (controls_.captured()) {
        // Free the pointer first; the tap comes on a later frame.
        HoldForward(false);
        Key(SDLK_TAB, SDL_SCANCODE_TAB, true);
        Key(SDLK_TAB, SDL_SCANCODE_TAB, false);
        return false;
    }
    if (!TapPoint(*scene_, window_, overlay_, button, point)) return false;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(point.x);
    e.motion.y = static_cast<Sint32>(point.y);
    Push(e);
    for (const bool down : {true, false}) {
        SDL_Event b{};
        b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = static_cast<Sint32>(point.x);
        b.button.y = static_cast<Sint32>(point.y);
        Push(b);
    }
    reaching_ = nullptr;
    return true;
}

bool InputHands::Hold(bh::GameObject* object, bool down) {
    if (!down) {
        // Letting go always lands, whatever the button shows by now.
        if (space_) Key(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
        space_ = false;
        return true;
    }
    if (space_) return true;
    if (!scene_ || !object || !object->activeInHierarchy()) return false;
    auto* button = object->GetComponent<bh::PressButton>();
    if (!button || !button->IsInteractable()) return false;
    // The same moment to see the button and reach for it as a tap takes.
    if (!Reached(object)) return false;
    HoldForward(false);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
    space_ = true;
    reaching_ = nullptr;
    return true;
}

}  // namespace brass::desktop
