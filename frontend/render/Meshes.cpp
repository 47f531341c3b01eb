/*
 * Builds the vertex and index lists of six primitive shapes. BuildMesh picks the shape: the cube,
 * plane, quad and the cylinder's side go through AddQuad, which appends four corners and two
 * triangles, while the sphere and capsule share one routine that lays out rows of vertices and
 * then joins neighbouring rows. Each build fills a fresh MeshData and keeps no state between
 * calls, so the indices count from that mesh's own first vertex.
 */
#include "frontend/render/Meshes.h"

#include <algorithm>
#include <cmath>

namespace brass::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

using V = MeshData::Vertex;

// The corners must follow the outline in order, because both triangles share the diagonal from a
// to c; swapping two neighbours would fold the quad over itself.
void AddQuad(MeshData& m, V a, V b, V c, V d) {
    // Read before the insert, so it is the index of the first new corner: with 8 vertices present
    // the quad takes 8 to 11 and its triangles are 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Cube() {
    MeshData m;
    // One face per axis direction; each gets its own four corners so the normals stay flat.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            float n[3] = {0, 0, 0};
            n[axis] = static_cast<float>(sign);
            // The two axes that span the face, in cyclic order: for axis 1 they are 2 and 0, so p
            // below gets all three components.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            V corners[4];
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                float p[3];
                p[axis] = 0.5f * static_cast<float>(sign);
                p[u] = us[i];
                p[v] = vs[i];
                corners[i] = {p[0], p[1], p[2], n[0], n[1], n[2], us[i] + 0.5f, vs[i] + 0.5f};
            }
            AddQuad(m, corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return m;
}

// A sphere of `radius` whose upper half is lifted by `halfGap` and lower half lowered by it: a sphere for a
// gap of 0, a capsule otherwise (the seam between the halves becomes the straight side).
MeshData SweptSphere(float radius, float halfGap, int segments) {
    MeshData m;
    const int rings = segments / 2;
    // Two rows at the equator (one per half) so the side stays a straight band.
    const float height = 2.f * (radius + halfGap);
    for (int r = 0; r <= rings + 1; ++r) {
        // With 24 segments there are 12 rings and 14 rows: rows 6 and 7 both use ring 6, the first
        // raised and the second lowered by halfGap.
        const int ring = r <= rings / 2 ? r : r - 1;
        const float phi = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the top
        const float y = std::cos(phi), s = std::sin(phi);
        const float offset = r <= rings / 2 ? halfGap : -halfGap;
        // Height as a share of the whole shape, gap included: the capsule's top gives 0.5 + (0.5 +
        // 0.5) / 2 = 1 and its bottom 0.
        const float v = 0.5f + (y * radius + offset) / height;
        // One column more than there are segments. The last lies on the first but carries 1
        // instead of 0 as its texture coordinate; sharing them would squeeze the whole texture
        // backwards into the last segment.
        for (int k = 0; k <= segments; ++k) {
            const float around = static_cast<float>(k) / static_cast<float>(segments);
            const float theta = 2.f * kPi * around;
            const float x = s * std::cos(theta), z = s * std::sin(theta);
            m.vertices.push_back({x * radius, y * radius + offset, z * radius, x, y, z, around, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    // The rings + 2 rows leave rings + 1 bands. The band between the two middle rows has no height
    // when halfGap is 0.
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings + 1); ++r)
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segments); ++k) {
            const std::uint32_t a = r * row + k, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

MeshData Cylinder() {
    MeshData m;
    for (int k = 0; k < kSegments; ++k) {
        const float t0 = 2.f * kPi * static_cast<float>(k) / kSegments;
        const float t1 = 2.f * kPi * static_cast<float>(k + 1) / kSegments;
        const float x0 = std::cos(t0), z0 = std::sin(t0), x1 = std::cos(t1), z1 = std::sin(t1);
        const float u0 = static_cast<float>(k) / kSegments, u1 = static_cast<float>(k + 1) / kSegments;
        // Neighbouring quads repeat the vertices of their common edge with the same radial normal,
        // so the side shades as round.
        AddQuad(m, {0.5f * x0, -1.f, 0.5f * z0, x0, 0, z0, u0, 0.f},
                {0.5f * x1, -1.f, 0.5f * z1, x1, 0, z1, u1, 0.f},
                {0.5f * x1, 1.f, 0.5f * z1, x1, 0, z1, u1, 1.f},
                {0.5f * x0, 1.f, 0.5f * z0, x0, 0, z0, u0, 1.f});
        // The caps need vertices of their own, since their normals point along Y rather than
        // outwards.
        for (float y : {-1.f, 1.f}) {
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            m.vertices.push_back({0.f, y, 0.f, 0.f, y, 0.f, 0.5f, 0.5f});
            m.vertices.push_back({0.5f * x0, y, 0.5f * z0, 0.f, y, 0.f, 0.5f + 0.5f * x0, 0.5f + 0.5f * z0});
            m.vertices.push_back({0.5f * x1, y, 0.5f * z1, 0.f, y, 0.f, 0.5f + 0.5f * x1, 0.5f + 0.5f * z1});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        }
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    AddQuad(m, {-5.f, 0.f, -5.f, 0, 1, 0, 0, 0}, {5.f, 0.f, -5.f, 0, 1, 0, 1, 0},
            {5.f, 0.f, 5.f, 0, 1, 0, 1, 1}, {-5.f, 0.f, 5.f, 0, 1, 0, 0, 1});
    return m;
}

MeshData Quad() {
    MeshData m;
    // Faces the camera that looks along +Z at it, which sees texture coordinate 0,0 at its bottom left.
    AddQuad(m, {-0.5f, -0.5f, 0.f, 0, 0, -1, 0, 0}, {0.5f, -0.5f, 0.f, 0, 0, -1, 1, 0},
            {0.5f, 0.5f, 0.f, 0, 0, -1, 1, 1}, {-0.5f, 0.5f, 0.f, 0, 0, -1, 0, 1});
    return m;
}

}  // namespace

MeshData BuildMesh(bh::MeshRenderer::Mesh mesh) { return BuildMesh(mesh, kSegments); }

MeshData BuildMesh(bh::MeshRenderer::Mesh mesh, int segments) {
    using M = bh::MeshRenderer::Mesh;
    // Rounds odd counts up, so 7 becomes 8, and lifts 0 or a negative count to 4. Only the sphere
    // and capsule use the result; the cylinder keeps kSegments.
    segments = std::max(4, segments + segments % 2);
    switch (mesh) {
        case M::Cube:
            return Cube();
        case M::Sphere:
            return SweptSphere(0.5f, 0.f, segments);
        case M::Capsule:
            return SweptSphere(0.5f, 0.5f, segments);
        case M::Cylinder:
            return Cylinder();
        case M::Plane:
            return Plane();
        case M::Quad:
            return Quad();
    }
    // Reached only by a value that matches none of the cases.
    return Cube();
}

}  // namespace brass::desktop
