/*
 * Pure functions that turn raw axis values and finger positions into stick vectors, and tell a tap
 * and the stick's corner by fixed limits.
 */
#include "frontend/input/ControlMath.h"

#include <algorithm>

namespace brass::desktop {

// The lowest raw value, -32768, divides to just below -1, which the clamp cuts off.
float AxisUnit(int raw) { return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f); }

Vec2 ApplyDeadZone(Vec2 stick, float deadZone) {
    const float len = glm::length(stick);
    if (len <= deadZone || deadZone >= 1.f) return Vec2(0.f);
    // With a dead zone of 0.2, a tilt of 0.6 gives 0.4 / 0.8 = 0.5.
    const float scaled = std::min((len - deadZone) / (1.f - deadZone), 1.f);
    return stick * (scaled / len);
}

Vec2 TouchStickValue(Vec2 start, Vec2 now, float radius) {
    if (radius <= 0.f) return Vec2(0.f);
    const Vec2 v{(now.x - start.x) / radius, (start.y - now.y) / radius};
    const float len = glm::length(v);
    return len > 1.f ? v / len : v;
}

bool InStickCorner(Vec2 normalised) {
    return normalised.x < kStickZoneWidth && normalised.y > 1.f - kStickZoneHeight;
}

bool IsTap(float travelPixels) { return travelPixels <= kTapSlopPixels; }

}  // namespace brass::desktop
