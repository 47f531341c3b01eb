#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "frontend/render/Meshes.h"
#include "frontend/render/ViewCull.h"

namespace brass::desktop {
namespace {

using M = bh::MeshRenderer::Mesh;

TEST(DesktopMeshes, EachPrimitiveHasItsDocumentedSizeAndOutwardNormals) {
    const struct {
        M mesh;
        glm::vec3 min, max;
    } cases[] = {
        {M::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {M::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {M::Capsule, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
        {M::Cylinder, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
        {M::Plane, {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}},
        {M::Quad, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
    };
    // At full detail and with the far meshes' fewer faces round the round ones.
    for (const auto& c : cases)
        for (const int segments : {0, kFarSegments}) {
            SCOPED_TRACE(static_cast<int>(c.mesh));
            SCOPED_TRACE(segments);
            const MeshData m = segments > 0 ? BuildMesh(c.mesh, segments) : BuildMesh(c.mesh);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());

            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const auto& v : m.vertices) {
                const glm::vec3 p{v.px, v.py, v.pz}, n{v.nx, v.ny, v.nz};
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
                // Closed solids are lit from outside: every normal leans away from the body's axis.
                if (c.mesh != M::Plane && c.mesh != M::Quad) {
                    const glm::vec3 axis =
                        c.mesh == M::Cube || c.mesh == M::Sphere ? glm::vec3(0.f) : glm::vec3(0.f, p.y, 0.f);
                    const glm::vec3 out = p - axis;
                    if (glm::length(out) > 1e-4f) {
                        EXPECT_GE(glm::dot(n, out), -1e-4f);
                    }
                }
            }
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(lo[a], c.min[a], 1e-3f) << "axis " << a;
                EXPECT_NEAR(hi[a], c.max[a], 1e-3f) << "axis " << a;
            }
        }
}

TEST(DesktopMeshes, TheFarRoundMeshesHaveAFractionOfTheFaces) {
    for (const M round : {M::Sphere, M::Capsule}) {
        const std::size_t near = BuildMesh(round).indices.size(),
                          far = BuildMesh(round, kFarSegments).indices.size();
        EXPECT_LT(far * 3, near) << static_cast<int>(round);
    }
    // An odd or too small count is rounded to a closed shape.
    EXPECT_EQ(BuildMesh(M::Sphere, 1).indices.size(), BuildMesh(M::Sphere, 4).indices.size());
    EXPECT_EQ(BuildMesh(M::Sphere, 11).indices.size(), BuildMesh(M::Sphere, 12).indices.size());
}

TEST(DesktopMeshes, FlatPiecesFaceTheirViewers) {
    // The floor faces up; the quad faces a camera that looks along +Z at it.
    for (const auto& v : BuildMesh(M::Plane).vertices) EXPECT_FLOAT_EQ(v.ny, 1.f);
    for (const auto& v : BuildMesh(M::Quad).vertices) EXPECT_FLOAT_EQ(v.nz, -1.f);
}

TEST(DesktopMeshes, TextureCoordinatesSpanEachFace) {
    for (int i = 0; i <= static_cast<int>(M::Quad); ++i) {
        SCOPED_TRACE(i);
        const MeshData m = BuildMesh(static_cast<M>(i));
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, glm::vec2(v.u, v.v));
            hi = glm::max(hi, glm::vec2(v.u, v.v));
        }
        EXPECT_NEAR(lo.x, 0.f, 1e-5f);
        EXPECT_NEAR(lo.y, 0.f, 1e-5f);
        EXPECT_NEAR(hi.x, 1.f, 1e-5f);
        EXPECT_NEAR(hi.y, 1.f, 1e-5f);
    }
    // Seen from its front the quad's 0,0 is bottom left and u runs to the right (+X); the floor's u runs
    // along +X and v along +Z.
    for (M flat : {M::Quad, M::Plane})
        for (const auto& v : BuildMesh(flat).vertices) {
            const float across = flat == M::Quad ? v.px + 0.5f : (v.px + 5.f) / 10.f;
            const float up = flat == M::Quad ? v.py + 0.5f : (v.pz + 5.f) / 10.f;
            EXPECT_FLOAT_EQ(v.u, across);
            EXPECT_FLOAT_EQ(v.v, up);
        }
    // Round solids: v climbs with height.
    for (const auto& v : BuildMesh(M::Capsule).vertices) EXPECT_NEAR(v.v, (v.py + 1.f) / 2.f, 1e-5f);
}

}  // namespace
}  // namespace brass::desktop
