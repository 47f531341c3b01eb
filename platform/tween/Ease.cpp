#include "platform/tween/Ease.h"

namespace bh {
namespace {
constexpr float kBack = 1.70158f;             // how far the Back eases pull back or overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same for the two halves of InOutBack
}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact whatever rounding the curves below do.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u * 0.5f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u * u * 0.5f;
        }
        case Ease::InBack:
            return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + u * u * ((kBack + 1.f) * u + kBack);
        }
        case Ease::InOutBack: {
            const float u = 2.f * t;
            if (u < 1.f) return 0.5f * u * u * ((kBackInOut + 1.f) * u - kBackInOut);
            const float w = u - 2.f;
            return 0.5f * (w * w * ((kBackInOut + 1.f) * w + kBackInOut) + 2.f);
        }
    }
    return t;
}

}  // namespace bh
