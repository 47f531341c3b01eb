/*
 * Computes a canvas's screen scale from the logarithms of its width and height ratios.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

namespace bh {

float Canvas::ScaleFactor(Vec2 screenSize) const {
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (screenSize.x <= 0.f || screenSize.y <= 0.f || referenceResolution.x <= 0.f ||
        referenceResolution.y <= 0.f)
        return 1.f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float blended = Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight));
    return std::exp2(blended);
}

}  // namespace bh
