#pragma once
// The HUD's one look: rounded, opaque panels on a soft shadow; buttons lit from above with their icon over
// their word; nothing touching its box's edge. The widget model keeps its colours; these decide how they
// are drawn.
#include <string_view>

#include "frontend/hud/HudLayout.h"
#include "platform/base/Math.h"
#include "platform/render/Color.h"

struct ImDrawList;

namespace brass::desktop {

/// The drawn symbol of a HUD button, chosen by the button object's name; None draws the word alone.
enum class ButtonGlyph {
    None,
    Tablet,
    Pause,
    Tasks,
    Trophy,
    Sprint,
    Snow,
    Tools,
    Leave,
    ZoomIn,
    ZoomOut,
    Drop
};
ButtonGlyph ButtonGlyphFor(std::string_view objectName);
/// Draws the glyph into the window box [min, max] in `ink`.
void DrawButtonGlyph(ImDrawList& list, ButtonGlyph glyph, bh::Vec2 min, bh::Vec2 max, bh::Color ink,
                     float alpha);

/// What a panel's colour becomes on screen: a see-through colour is laid over the HUD's own dark base, so
/// no panel lets the hall show through it (a fully clear image, the game's invisible shields, stays
/// clear, and a faint one, under kScrimAlpha, dims the view as a scrim).
inline constexpr float kScrimAlpha = 0.5f;
inline constexpr bh::Color kPanelBase{0.09f, 0.1f, 0.14f, 1.f};
bh::Color OpaquePanelColour(bh::Color c);

/// A rounded box with a soft shadow under it, `scale` window pixels per canvas pixel.
void DrawPanel(ImDrawList& list, bh::Vec2 min, bh::Vec2 max, bh::Color fill, float rounding, float scale,
               float alpha, bool shadow);
/// A button's face: `fill` lit from above, a darker rim.
void DrawButtonFace(ImDrawList& list, bh::Vec2 min, bh::Vec2 max, bh::Color fill, float rounding, float scale,
                    float alpha);

/// A held tool button shows its hold: a ring round its face that closes over kHoldRingSeconds of holding,
/// then stays closed and breathes while the work goes on. The share of the ring drawn after `heldSeconds`.
inline constexpr float kHoldRingSeconds = 0.8f;
float HoldRingShare(float heldSeconds);
/// Draws the ring round [min, max], `share` of it from the top, clockwise.
void DrawHoldRing(ImDrawList& list, bh::Vec2 min, bh::Vec2 max, float share, float scale, float alpha);

/// [share of the box's height] the space kept clear between a button's word and its edge.
inline constexpr float kButtonTextInset = 0.14f;

/// Whether touch input has been seen: the on-screen stick is drawn only then (a desktop with a mouse has no
/// use for it; its widget still works for a finger).
void SetTouchSeen(bool seen);
bool TouchSeen();

/// The on-screen stick as a finger holds it, in window pixels: the base sits where the finger went down and
/// the knob follows the finger, never further than `reach` from the base. Not held, the stick rests in its
/// own box.
struct StickHold {
    bool held = false;
    bh::Vec2 base{0.f};
    bh::Vec2 knob{0.f};
    float reach = 0.f;
};
void SetStickHold(const StickHold& hold);
StickHold CurrentStickHold();
/// The knob's radius as a share of the stick's reach.
inline constexpr float kStickKnobShare = 0.42f;
/// Draws the stick: an opaque `base` disc with a rim and its knob. In `rest` (its box) when not held, else
/// where `hold` puts it.
void DrawStick(ImDrawList& list, const ScreenRect& rest, const StickHold& hold, bh::Color base, float alpha);

}  // namespace brass::desktop
