#pragma once
// The unit primitives the scene draws, built once on the CPU: positions, normals and texture coordinates,
// indexed triangles. Sizes follow platform/render/MeshRenderer.h (cube and quad -0.5..0.5, plane 10 x 10 on
// XZ, capsule and cylinder 2 high with radius 0.5, sphere radius 0.5). Texture coordinates run 0..1 across
// each flat face (the quad's bottom-left corner is 0,0 seen from its front), around and up the round ones.
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace brass::desktop {

struct MeshData {
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;
        float u, v;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData BuildMesh(bh::MeshRenderer::Mesh mesh);
/// The same with `segments` around the sphere and the capsule (an even number, at least 4; half as many
/// rings): fewer for one seen small, far off, whose silhouette shows no more.
MeshData BuildMesh(bh::MeshRenderer::Mesh mesh, int segments);

}  // namespace brass::desktop
