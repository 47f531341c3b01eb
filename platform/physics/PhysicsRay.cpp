#include "platform/physics/PhysicsRay.h"

namespace bh {

Camera::Ray ScreenPointToRay(const Camera& cam, Vec2 pixel, Vec2 screenSize) {
    // A screen of no size has only its centre.
    const Vec2 viewport{screenSize.x > 0.f ? pixel.x / screenSize.x : 0.5f,
                        screenSize.y > 0.f ? pixel.y / screenSize.y : 0.5f};
    return cam.ViewportPointToRay(viewport);
}

}  // namespace bh
