#pragma once
// Draws the screen-space canvases of the widget model with Dear ImGui draw lists and finds the button under
// the pointer. Window pixels have y down from the top-left; canvas pixels y up from the bottom-left.
#include "platform/base/Math.h"

struct ImDrawList;
struct ImFont;

namespace bh {
class Button;
class Scene;
}  // namespace bh

namespace brass::desktop {

using bh::Vec2;

struct Pointer {
    Vec2 position{-1.f};  ///< window pixels
    bool down = false;    ///< the left button held
};

/// Draws every screen-space canvas of `scene` in sorting order onto `list` for a window of `windowSize`;
/// with `worldAsOverlay` the world-space canvases too, flat under them (for a camera that looks straight at
/// one). `font` sets the glyphs (null: the current ImGui font); the pointer tints the button it is over.
void DrawHud(ImDrawList& list, ImFont* font, const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay,
             Pointer pointer);

/// The button a tap at `windowPoint` lands on: the topmost visible raycast target there, when it is an
/// interactable button; null otherwise.
bh::Button* ButtonAt(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay, Vec2 windowPoint);

}  // namespace brass::desktop
