/*
 * Steps both clocks by one frame, taking a negative step as 0 so that neither total runs
 * backwards.
 */
#include "platform/scene/Time.h"

namespace bh {

void Time::Advance(float unscaledDt) {
    if (unscaledDt < 0.f) unscaledDt = 0.f;
    state_.unscaledDeltaTime = unscaledDt;
    state_.deltaTime = unscaledDt * state_.timeScale;
    state_.unscaledTime += unscaledDt;
    state_.time += state_.deltaTime;
    ++state_.frameCount;
}

}  // namespace bh
