#include "platform/input/Joystick.h"

#include <cmath>

namespace bh {
namespace {

float ClampAxis(float a) {
    if (std::isnan(a)) return 0.f;
    return a < -1.f ? -1.f : (a > 1.f ? 1.f : a);
}

}  // namespace

void Joystick::Drag(Vec2 v) {
    if (!isActiveAndEnabled()) return;
    Vec2 c(ClampAxis(v.x), ClampAxis(v.y));
    const float len = glm::length(c);
    if (len > 1.f) c /= len;
    value_ = c;
    if (c == Vec2(0.f) || firstDragReported_) return;
    firstDragReported_ = true;
    // A copy, so the handler may replace `onFirstDrag` while it runs.
    if (auto handler = onFirstDrag) handler();
}

}  // namespace bh
