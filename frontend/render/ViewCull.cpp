#include "frontend/render/ViewCull.h"

#include <glm/gtc/matrix_access.hpp>

namespace brass::desktop {

ViewVolume ViewVolumeOf(const bh::Mat4& viewProj) {
    // Clip space keeps -w <= x, y, z <= w: each bound is a sum or difference of the matrix's rows.
    const glm::vec4 x = glm::row(viewProj, 0), y = glm::row(viewProj, 1), z = glm::row(viewProj, 2),
                    w = glm::row(viewProj, 3);
    ViewVolume v;
    v.planes = {{w + x, w - x, w + y, w - y, w + z, w - z}};
    for (glm::vec4& p : v.planes) {
        const float length = glm::length(bh::Vec3(p));
        if (length > 0.f) p /= length;
    }
    return v;
}

bool OutsideView(const ViewVolume& view, bh::Vec3 centre, float radius) {
    for (const glm::vec4& p : view.planes)
        if (glm::dot(bh::Vec3(p), centre) + p.w < -radius) return true;
    return false;
}

}  // namespace brass::desktop
