#pragma once
// The pointer, wheel and keyboard as the HUD's widgets see them. The window's event loop tells it where the
// pointer goes and what is typed; it works the widget under the pointer through the widget model, so every
// rule of the model (interactable, CanvasGroup locks, listeners) holds:
//   - Button, Toggle: a press and a release over the same widget taps it (Click).
//   - PressButton: the press reaches Press at once; the release, wherever it happens, Release.
//   - Slider, ColorPicker: the press and every move while held pick the value under the pointer.
//   - ScrollRect: the wheel scrolls the view under the pointer; a press that drags further than a few pixels
//     scrolls the view around it and no longer taps the widget it started on.
//   - InputField: a tap focuses it; typed text, Backspace and Enter go to it; Enter, Escape or a press
//     anywhere else ends the edit (Submit).
#include <string_view>
#include <vector>

#include "frontend/hud/HudLayout.h"
#include "platform/scene/Object.h"

namespace bh {
class Button;
class ColorPicker;
class Component;
class GameObject;
class InputField;
class PressButton;
class ScrollRect;
class Slider;
class Toggle;
}  // namespace bh

namespace brass::desktop {

enum class HudKey { Backspace, Enter, Escape };

class HudInput {
public:
    /// Canvas pixels one wheel notch scrolls.
    static constexpr float kWheelStep = 80.f;
    /// Window pixels a press must travel before it becomes a drag of the scroll view around it.
    static constexpr float kDragThreshold = 12.f;

    /// What the pointer is over, set once a frame before the events: the scene (null: none), the window size
    /// and whether world canvases show flat as an overlay.
    void SetView(const bh::Scene* scene, Vec2 windowSize, bool worldAsOverlay);

    /// Returns whether the HUD took the press (a hit target was under it).
    bool OnPointerDown(Vec2 windowPoint);
    void OnPointerMove(Vec2 windowPoint);
    /// Returns whether the HUD had the press.
    bool OnPointerUp(Vec2 windowPoint);
    /// Ends a press without tapping anything (the window lost focus, the pointer was captured).
    void CancelPointer();
    /// Wheel notches, SDL's sign: +y scrolls up (towards the start of a list), +x right. Returns whether a
    /// scroll view was under the pointer.
    bool OnWheel(Vec2 windowPoint, Vec2 notches);
    /// UTF-8 text typed while a field is focused. Returns whether a field took it.
    bool OnText(std::string_view utf8);
    /// Returns whether the key went to a focused field.
    bool OnKey(HudKey key);

    /// Ends the focused field's edit (its end-edit listeners hear it), as a press elsewhere does.
    void EndEdit() { Blur(); }
    /// The input field that is the hit target under `windowPoint`, null when none.
    bh::InputField* FieldAt(Vec2 windowPoint) const;

    /// Whether an input field has the keyboard (and can still take typing).
    bool WantsText() const;
    /// Whether a hit target of the HUD is under `windowPoint`, or a press of the HUD is under way: the world
    /// should not take that pointer.
    bool Captures(Vec2 windowPoint) const;
    /// Whether the hit target under `windowPoint` is a widget the player works (a button, toggle, press
    /// button, slider, input field or colour picker), not a bare panel or shield.
    bool WidgetAt(Vec2 windowPoint) const;

    /// The widget under the press, while it is held and not turned into a scroll drag.
    const bh::GameObject* pressedObject() const;
    /// The focused field, null when none or while it cannot take typing.
    bh::InputField* focusedField() const;

private:
    std::vector<HudNode> Layout() const;
    void Blur();

    const bh::Scene* scene_ = nullptr;
    Vec2 windowSize_{0.f};
    bool worldAsOverlay_ = false;

    bool down_ = false;
    bool dragging_ = false;  // the press became a scroll drag
    Vec2 downAt_{0.f}, lastAt_{0.f};
    bh::Ref<bh::GameObject> target_;  // the hit target under the press
    bh::Ref<bh::Button> button_;
    bh::Ref<bh::Toggle> toggle_;
    bh::Ref<bh::PressButton> pressButton_;
    bh::Ref<bh::Slider> slider_;
    bh::Ref<bh::ColorPicker> picker_;
    bh::Ref<bh::InputField> field_;   // the field a tap would focus
    bh::Ref<bh::ScrollRect> scroll_;  // the view a drag would move
    ScreenRect targetRect_;           // where the slider or picker under the press lies
    float scrollScale_ = 1.f;         // window pixels per canvas pixel of that view
    Vec2 scrollCanvas_{0.f};

    bh::Ref<bh::InputField> focused_;
};

/// Where a slider's value sits in its box for a pointer at `windowX`, in [0, 1] (left to right).
float SliderPointAt(const ScreenRect& rect, float windowX);

/// The hue a colour picker's strip gives for a pointer at `windowX`, in [0, 1].
float HueAt(const ScreenRect& rect, float windowX);

/// The text without its last UTF-8 character.
std::string_view DropLastCharacter(std::string_view utf8);

}  // namespace brass::desktop
