#pragma once
// A procedural primitive, unit-sized and scaled by the transform (the cube and the quad span -0.5..0.5; the
// plane is 10 x 10 on XZ, like a floor tile; the capsule and the cylinder are 2 high).
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Renderer.h"

namespace bh {

/// An axis-aligned box in world units.
struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

class MeshRenderer : public Renderer {
public:
    enum class Mesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
    Mesh mesh = Mesh::Cube;
    /// A named model drawn in place of the primitive, filling the same unit box (the venue's model kit
    /// builds it; "station/ClawMachine", "prop/stool", ...). Empty, or a name the kit does not know: the
    /// primitive. Only the look changes: bounds, colliders and everything the game reads stay the mesh's.
    std::string model;

    /// Half the size of a unit mesh along its own axes.
    static Vec3 HalfExtents(Mesh mesh);
    /// The world box that holds the mesh as its transform places it now, whether or not it is drawn.
    Bounds bounds() const;
};

}  // namespace bh
