#pragma once
// A procedural primitive, unit-sized and scaled by the transform (the cube and the quad span -0.5..0.5; the
// plane is 10 x 10 on XZ, like a floor tile; the capsule and the cylinder are 2 high).
#include "platform/render/Renderer.h"

namespace bh {

class MeshRenderer : public Renderer {
public:
    enum class Mesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
    Mesh mesh = Mesh::Cube;
};

}  // namespace bh
