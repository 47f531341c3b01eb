#pragma once
// The arithmetic of the gamepad and touch controls, free of SDL.
#include "platform/base/Math.h"

namespace brass::desktop {

using bh::Vec2;

/// A gamepad axis (-32768..32767) as -1..1.
float AxisUnit(int raw);
/// Zero inside `deadZone` (0..1 of full tilt); outside it the tilt is rescaled to start again from 0, and the
/// result never exceeds length 1.
Vec2 ApplyDeadZone(Vec2 stick, float deadZone);
/// The touch stick's value for a finger that went down at `start` and is now at `now` (window pixels, y
/// down): the offset over `radius` pixels with y flipped (up walks forward), clamped to length 1.
Vec2 TouchStickValue(Vec2 start, Vec2 now, float radius);
/// The stick's zone: a finger that goes down in the left kStickZoneWidth of the screen's bottom
/// kStickZoneHeight walks; one that goes down anywhere else only looks.
constexpr float kStickZoneWidth = 0.4f;   ///< [share of the screen's width]
constexpr float kStickZoneHeight = 0.6f;  ///< [share of the screen's height]
/// Whether a finger going down at `normalised` (0..1, y down) lands in the stick's zone.
bool InStickCorner(Vec2 normalised);
/// A touch counts as a tap when it moved at most `kTapSlopPixels`, however long it lasted: a slow frame
/// holds the finger's lift back until the frame is over, so a quick tap on a busy phone would read as a long
/// press, and a button lifted off where it was pressed is meant.
constexpr float kTapSlopPixels = 12.f;
bool IsTap(float travelPixels);

}  // namespace brass::desktop
