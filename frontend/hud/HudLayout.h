#pragma once
// Where every object of the HUD's canvases lands in the window, in drawing order, and which one a pointer
// hits. Window pixels have y down from the top-left; canvas pixels y up from the bottom-left. A ScrollRect
// places its content from its normalized position and clips everything below it to its own box.
#include <vector>

#include "platform/base/Math.h"

namespace bh {
class Camera;
class Canvas;
class GameObject;
class Scene;
class ScrollRect;
}  // namespace bh

namespace brass::desktop {

using bh::Vec2;

struct ScreenRect {
    Vec2 min{0.f}, max{0.f};  ///< window pixels, min top-left
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    Vec2 Size() const { return max - min; }
    ScreenRect Intersect(const ScreenRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

/// One object of a HUD canvas with a RectTransform, as laid out for a window.
struct HudNode {
    bh::GameObject* object = nullptr;
    ScreenRect rect;       ///< its box, scrolled
    ScreenRect clip;       ///< what of the window it may draw on and be hit in (the scroll views around it)
    float scale = 1;       ///< window pixels per canvas pixel
    Vec2 canvasSize{0.f};  ///< the size its canvas lays out with, in canvas pixels
    bool world = false;    ///< on a world-space canvas shown flat
};

/// The UI scale the player chose, multiplying the screen canvases' reference-to-window scale; clamped to
/// [kMinUiScale, kMaxUiScale], 1 for a value that is not a number.
inline constexpr float kMinUiScale = 0.5f;
inline constexpr float kMaxUiScale = 3.f;
void SetUiScale(float scale);
float UiScale();

/// Every active object with a RectTransform under the scene's root canvases, in drawing order: screen-space
/// canvases by sorting order and, with `worldAsOverlay`, the world-space ones first, flat under them.
std::vector<HudNode> LayOutHud(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay);

/// Whether `camera` looks at a screen of the world that shows flat under the HUD (a counter's): a world-space
/// canvas has it for its camera. Another camera (the one that frames the venue's sign) shows the world as
/// the player's eyes do, its labels floating in it.
bool ShowsWorldCanvasFlat(const bh::Scene& scene, const bh::Camera* camera);

/// Appends the objects of one canvas laid out for a window of `windowSize` at `scale` window pixels per
/// canvas pixel.
void LayOutCanvas(const bh::Canvas& canvas, Vec2 windowSize, float scale, std::vector<HudNode>& nodes);

/// The root canvases that are not inside another canvas, in drawing order (see LayOutHud).
std::vector<bh::Canvas*> RootCanvases(const bh::Scene& scene, bool includeWorld);

/// Whether the object catches pointer hits: an enabled image that is a raycast target, or a widget the HUD
/// draws itself (toggle, slider, input field, colour picker), with no CanvasGroup over it that lets hits
/// through. A clear image still catches: the game lays invisible shields over widgets to lock them.
bool CatchesHits(const bh::GameObject& object);

/// The node whose object is the topmost hit target at `windowPoint`, or null.
const HudNode* TargetAt(const std::vector<HudNode>& nodes, Vec2 windowPoint);

/// The scroll view a pointer at `windowPoint` moves: the nearest around (or on) the topmost target there, or,
/// over no target, the topmost scroll view under the point. Null when there is none.
bh::ScrollRect* ScrollRectAt(const std::vector<HudNode>& nodes, Vec2 windowPoint);

/// How far a scroll view's content reaches past its box, in canvas pixels (0 when it fits).
Vec2 ScrollOverflow(const bh::ScrollRect& scroll, Vec2 canvasSize);

}  // namespace brass::desktop
