#pragma once
// Draws the screen-space canvases of the widget model with Dear ImGui draw lists and finds the button under
// the pointer. Window pixels have y down from the top-left; canvas pixels y up from the bottom-left. Every
// widget draws itself: images by their sprite's icon (HudIcons.h), buttons with their state, toggles,
// sliders, scroll views (clipped), input fields, colour pickers and press buttons. HudInput.h works them.
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/hud/HudLayout.h"
#include "platform/base/Math.h"

struct ImDrawList;
struct ImFont;

namespace bh {
class Button;
class Camera;
class PressButton;
class Scene;
class Text;
}  // namespace bh

namespace brass::desktop {

class HudInput;

struct Pointer {
    Vec2 position{-1.f};  ///< window pixels
    bool down = false;    ///< the left button held
};

/// Draws every screen-space canvas of `scene` in sorting order onto `list` for a window of `windowSize`;
/// with `worldAsOverlay` the world-space canvases too, flat under them (for a camera that looks straight at
/// one). `font` sets the glyphs (null: the current ImGui font); the pointer shows which widget it is over.
/// With `input`, the widget it holds shows pressed and its focused field a caret.
void DrawHud(ImDrawList& list, ImFont* font, const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay,
             Pointer pointer, const HudInput* input = nullptr);

/// The box a widget's text is laid into: its own, or for a button's word, inset from the button's edges
/// (kButtonTextInset) and below its glyph when it has one.
ScreenRect TextBoxOf(const HudNode& n);
/// Window pixels per font pixel for a widget's text: the node's scale, less for the caption under a glyph.
inline constexpr float kCaptionScale = 0.55f;
float TextScaleOf(const HudNode& n);
/// The share of its designed size `text` (the Text's lines, at its font size times `scale`) is drawn at to
/// fit `box`: 1 when it fits as designed, less when it must shrink.
float TextFit(ImFont* font, const bh::Text& style, std::string_view text, const ScreenRect& box, float scale);

/// The aim mark at the centre of the view: where the view's aim rests, a small dot with a dark rim, and a
/// ring round it while the aim rests on something that can be acted on. Its radius in window pixels.
struct AimMark {
    Vec2 centre{0.f};
    float dot = 0.f;
    float ring = 0.f;  ///< 0 while nothing can be acted on
};
AimMark AimMarkFor(Vec2 windowSize, bool aimed);
/// Draws the aim mark; call it after everything else of the frame, so no HUD element covers it.
void DrawAimMark(ImDrawList& list, Vec2 windowSize, bool aimed);
/// The boxes, clipped to what shows of them, of the widgets on screen that a finger or the pointer works:
/// buttons (locked ones too), press buttons, toggles, sliders and input fields.
std::vector<ScreenRect> WidgetBoxes(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay);
/// The first of `places` (top-left corners, window pixels) where a box of `size` overlaps none of `taken`;
/// none when every one does.
std::optional<Vec2> FreePlace(const std::vector<Vec2>& places, Vec2 size,
                              const std::vector<ScreenRect>& taken);

/// The button a tap at `windowPoint` lands on: the topmost visible hit target there, when it is an
/// interactable button; null otherwise.
bh::Button* ButtonAt(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay, Vec2 windowPoint);
/// The interactable press-and-hold button (a tool's) whose box is the topmost hit target at `windowPoint`, or
/// null.
bh::PressButton* PressButtonAt(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay,
                               Vec2 windowPoint);

/// Labels in the world beyond this distance from the camera are not drawn; they fade out over the last
/// stretch before it.
inline constexpr float kMaxLabelDistance = 25.f;  ///< [metres]
inline constexpr float kLabelFadeDistance = 5.f;  ///< [metres]
/// A world text whose letters would be drawn smaller than this many pixels is not drawn: too small to read,
/// it would only scribble on the sign or screen it lies on (the counter's small print from across the hall).
inline constexpr float kMinLabelPixels = 8.f;
/// Labels with a collider tagged kWallTag between them and the camera are hidden; anything nearer the label
/// than kLabelWallMargin does not count (the thing the label floats over).
inline constexpr const char* kWallTag = "Wall";
inline constexpr float kLabelWallMargin = 0.3f;  ///< [metres]
/// The height of one font pixel of a Text outside any canvas, before its object's scale.
inline constexpr float kLooseTextMetresPerPixel = 0.005f;

/// A text of the world placed on the window (see DrawWorldLabels).
struct WorldLabel {
    const bh::Text* text = nullptr;
    Vec2 centre{0.f};   ///< window pixels
    Vec2 size{0.f};     ///< its box, window pixels
    float scale = 1.f;  ///< window pixels per font pixel
    float alpha = 1.f;
    bool boxed = true;  ///< false for a text outside any canvas: it is as wide as its longest line
};
/// The labels DrawWorldLabels draws, in drawing order.
std::vector<WorldLabel> WorldLabels(const bh::Scene& scene, const bh::Camera& camera, Vec2 windowSize);

/// Draws the texts of the world-space canvases (and Text components outside any canvas) as labels floating
/// at their place in the world, seen through `camera` in a window of `windowSize`: sized by their distance,
/// hidden behind the camera, off screen, beyond kMaxLabelDistance, under an opaque panel of their canvas,
/// behind a wall (kWallTag), or where they would print over the screen HUD.
/// Call it when the world canvases are not shown flat (DrawHud's `worldAsOverlay`).
void DrawWorldLabels(ImDrawList& list, ImFont* font, const bh::Scene& scene, const bh::Camera& camera,
                     Vec2 windowSize);

}  // namespace brass::desktop
