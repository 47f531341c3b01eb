/*
 * Position changes go through one setter, which stores before notifying and stays silent when
 * clamping leaves the position as it was.
 */
#include "platform/ui/ScrollRect.h"

namespace bh {

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Vec2 next = normalizedPosition;
    if (horizontal) next.x = Clamp01(p.x);
    if (vertical) next.y = Clamp01(p.y);
    if (next == normalizedPosition) return;
    normalizedPosition = next;
    onValueChanged_.Invoke(next);
}

void ScrollRect::ScrollBy(Vec2 delta) { SetNormalizedPosition(normalizedPosition + delta); }

}  // namespace bh
