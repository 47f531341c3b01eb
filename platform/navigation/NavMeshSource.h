#pragma once
// A box the navmesh is built from. Floors carry a Walkable box (its top face is the ground agents walk on);
// walls, counters, stations and racks carry Obstacle boxes, which cut the walkable area (with a margin of the
// agent radius). The box is in the object's local space: offset by `center`, scaled by the transform's lossy
// scale and turned by its rotation. Only sources on active objects, and enabled, count when the navmesh is
// built; moving one afterwards changes nothing until the next Navigation::Build.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

class NavMeshSource : public Component {
public:
    enum class Kind { Walkable, Obstacle };
    Kind kind = Kind::Obstacle;
    Vec3 center{0.f};  ///< [m, local] middle of the box
    Vec3 size{1.f};    ///< [m, local] full extent of the box on each axis
};

}  // namespace bh
