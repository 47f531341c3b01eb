#pragma once
// Rays from screen pixels.
#include "platform/base/Math.h"
#include "platform/render/Camera.h"

namespace bh {

/// The ray through a pixel of a screen of `screenSize` pixels, origin bottom-left (so the centre of the
/// screen gives the camera's forward).
Camera::Ray ScreenPointToRay(const Camera& cam, Vec2 pixel, Vec2 screenSize);

}  // namespace bh
