/*
 * Computes a primitive's world box from its unit half extents and its transform's matrix.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/Transform.h"

namespace bh {

Vec3 MeshRenderer::HalfExtents(Mesh mesh) {
    switch (mesh) {
        case Mesh::Capsule:
        case Mesh::Cylinder:
            return {0.5f, 1.f, 0.5f};
        case Mesh::Plane:
            return {5.f, 0.f, 5.f};
        case Mesh::Quad:
            return {0.5f, 0.5f, 0.f};
        case Mesh::Cube:
        case Mesh::Sphere:
            break;
    }
    return Vec3(0.5f);
}

Bounds MeshRenderer::bounds() const {
    // The first three columns are the scaled, rotated axes; absolute values stop opposite signs
    // cancelling. A unit cube turned 45 degrees about Y reaches 0.354 + 0.354 = 0.707 along X.
    const Mat4 m = transform().localToWorldMatrix();
    const Vec3 half = HalfExtents(mesh);
    // How far the box reaches along each world axis from its centre.
    const Vec3 reach =
        glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y + glm::abs(Vec3(m[2])) * half.z;
    const Vec3 centre(m[3]);
    return {centre - reach, centre + reach};
}

}  // namespace bh
