#pragma once
// The walkable surface of the hall and the queries on it. Navigation::Build rasterises every active
// NavMeshSource of a scene into one navmesh; the navmesh and the crowd of NavMeshAgents live with the current
// engine (installed into its Navigation phase on first use, gone with the engine) and every call here works
// on Engine::Current(). Without an engine or before a successful Build the queries return false.
#include <vector>

#include "platform/base/Math.h"

namespace bh {

class Scene;

struct NavMeshSettings {
    float agentRadius = 0.3f;    ///< [m] the walkable area keeps this far from obstacles and edges
    float agentHeight = 1.8f;    ///< [m] clearance needed under anything overhead
    float agentMaxClimb = 0.3f;  ///< [m] highest step between walkable surfaces
    float agentMaxSlope = 45.f;  ///< [degrees] steepest walkable surface
    float cellSize = 0.1f;       ///< [m] horizontal voxel size
    float cellHeight = 0.1f;     ///< [m] vertical voxel size
    int maxAgents = 32;          ///< crowd capacity; agents beyond it are not placed (logged)
};

class Navigation {
public:
    /// Builds the navmesh of `scene` from its active, enabled NavMeshSources: the top faces of Walkable boxes
    /// are ground, Obstacle boxes are solid and unwalkable everywhere, so they cut the ground around them by
    /// the agent radius. Replaces the previous navmesh and re-adds every enabled agent where it stands (an
    /// agent with a destination plans again). Logs and returns false on failure, keeping the previous
    /// navmesh.
    static bool Build(Scene& scene, const NavMeshSettings& settings = {});
    static bool HasNavMesh();
    /// The nearest point on the navmesh within `maxDistance` of `point` (in each axis, then by distance).
    static bool SamplePosition(Vec3 point, float maxDistance, Vec3& out);
    /// For a walker driven by hand: from `from` (snapped to the mesh) towards `to`, sliding along walls.
    /// `out` is always on the mesh, at the surface height there.
    static bool MoveAlongSurface(Vec3 from, Vec3 to, Vec3& out);
    /// The corners of the shortest path, `from` first. An unreachable or off-mesh `to` ends the path at the
    /// nearest point that can be reached. False without a navmesh or when `from` is not near it.
    static bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
    /// [ms] wall time of the last successful Build on the current engine; 0 before one.
    static double LastBuildMilliseconds();
    /// Settings of the current navmesh (the defaults before a Build).
    static NavMeshSettings CurrentSettings();
};

}  // namespace bh
