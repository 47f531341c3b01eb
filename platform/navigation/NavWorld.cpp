// The navmesh build (Recast), the queries (Detour) and the crowd (DetourCrowd) of one engine.
#include "platform/navigation/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bh::detail {

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int),
              "the agent keeps a polygon reference as unsigned int");

namespace {

constexpr unsigned short kWalkFlag = 1;    // every polygon carries it: the default filter wants a flag
constexpr int kMaxPathPolys = 256;         // polygons of a planned path
constexpr int kMaxCorners = 64;            // corners of a straight path
constexpr float kArriveTolerance = 0.05f;  // [m] arrived when this close along the path
constexpr float kMovedTolerance = 1e-3f;   // [m] an object moved by hand further than this warps its agent
constexpr float kTurnMinSpeed = 0.1f;      // [m/s] slower than this an agent keeps its facing
constexpr float kMaxSubstep = 1.f / 30.f;  // [s] longest crowd update; longer frames are split
constexpr int kMaxSubsteps = 8;
constexpr float kFinalApproach = 1.f;         // [m] the last stretch before arrival
constexpr float kHeadway = 0.3f;              // [m] coming this much closer is making headway
constexpr float kHeldUpSeconds = 3.f;         // [s] without headway before an agent walks straight on
constexpr int kMaxGridCells = 2048;           // per axis
const Vec3 kAgentSnapExtents{2.f, 4.f, 2.f};  // [m] half extents: spawn points may be a little off the mesh

float* F(Vec3& v) { return &v.x; }

struct MeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdFree {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

/// Recast's messages go to the game's log.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        const std::string_view text(msg, static_cast<std::size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error("Navigation: {}", text);
        else if (category == RC_LOG_WARNING)
            Log::Warning("Navigation: {}", text);
    }
};

/// The triangles of every source box, with a Recast area per triangle.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    int walkableTris = 0;

    void AddBox(const NavMeshSource& source, float walkableCos) {
        const Transform& t = source.transform();
        const Vec3 pos = t.position();
        const Quat rot = t.rotation();
        const Vec3 scale = t.lossyScale();
        const int base = static_cast<int>(verts.size() / 3);
        // Corner i has x, y, z at the high side where bits 0, 1, 2 of i are set.
        for (int i = 0; i < 8; ++i) {
            const Vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
            const Vec3 local = source.center + 0.5f * source.size * sign;
            const Vec3 w = pos + rot * (scale * local);
            verts.insert(verts.end(), {w.x, w.y, w.z});
        }
        const bool walkable = source.kind == NavMeshSource::Kind::Walkable;
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            for (int side = 0; side < 2; ++side) {
                // The face's outward direction in the world, kept even when the box is flat or mirrored.
                Vec3 outLocal(0.f);
                outLocal[axis] = (side ? 1.f : -1.f) * (source.size[axis] < 0.f ? -1.f : 1.f) *
                                 (scale[axis] < 0.f ? -1.f : 1.f);
                const Vec3 outward = rot * outLocal;
                const int fixed = side << axis;
                const std::array<int, 4> quad{fixed, fixed | (1 << u), fixed | (1 << u) | (1 << v),
                                              fixed | (1 << v)};
                AddTriangle(base, quad[0], quad[1], quad[2], outward, walkable, walkableCos);
                AddTriangle(base, quad[0], quad[2], quad[3], outward, walkable, walkableCos);
            }
        }
    }

private:
    Vec3 Vertex(int index) const {
        const auto i = static_cast<std::size_t>(index) * 3;
        return {verts[i], verts[i + 1], verts[i + 2]};
    }
    void AddTriangle(int base, int a, int b, int c, Vec3 outward, bool walkable, float walkableCos) {
        int ia = base + a, ib = base + b, ic = base + c;
        Vec3 n = glm::cross(Vertex(ib) - Vertex(ia), Vertex(ic) - Vertex(ia));
        if (glm::dot(n, outward) < 0.f) {
            std::swap(ib, ic);
            n = -n;
        }
        const float len = glm::length(n);
        if (!(len > 1e-12f)) return;  // a degenerate face (zero size) adds nothing
        tris.insert(tris.end(), {ia, ib, ic});
        // Only the up-facing faces of walkable boxes are ground; every obstacle face is solid and unwalkable.
        const bool ground = walkable && n.y / len > walkableCos;
        areas.push_back(ground ? RC_WALKABLE_AREA : RC_NULL_AREA);
        if (ground) ++walkableTris;
    }
};

float PathLength(const float* corners, int count) {
    float total = 0.f;
    for (int i = 1; i < count; ++i) {
        const Vec3 a(corners[(i - 1) * 3], corners[(i - 1) * 3 + 1], corners[(i - 1) * 3 + 2]);
        const Vec3 b(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        total += glm::length(b - a);
    }
    return total;
}

std::unordered_map<const Engine*, std::weak_ptr<NavWorld>>& Registry() {
    // Never destroyed, so a world that dies during static destruction can still take itself out.
    static auto* worlds = new std::unordered_map<const Engine*, std::weak_ptr<NavWorld>>();
    return *worlds;
}

}  // namespace

struct NavWorld::Impl {
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    Vec3 boundsMin{0.f}, boundsMax{0.f};

    /// The nearest polygon to `p` within the half extents, and the nearest point on it.
    dtPolyRef Nearest(Vec3 p, Vec3 extents, Vec3& onMesh) const {
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(F(p), F(extents), &filter, &ref, F(onMesh)))) return 0;
        return ref;
    }
    /// Nearest polygon to a destination, searching wider and wider up to the whole navmesh.
    dtPolyRef NearestAnywhere(Vec3 p, Vec3& onMesh) const {
        const Vec3 whole = (boundsMax - boundsMin) + glm::abs(p - 0.5f * (boundsMin + boundsMax)) + Vec3(1.f);
        for (const Vec3& e : {kAgentSnapExtents, Vec3(8.f), whole})
            if (dtPolyRef ref = Nearest(p, e, onMesh)) return ref;
        return 0;
    }
    /// The path from a start on the mesh towards `to`: the end is moved to the nearest point that can be
    /// reached. Returns the number of polygons (0: no path) and the straight-path length.
    int Plan(dtPolyRef startRef, Vec3 start, Vec3 to, dtPolyRef* path, dtPolyRef& endRef, Vec3& end,
             float& length) const {
        endRef = NearestAnywhere(to, end);
        if (!endRef) return 0;
        int n = 0;
        if (dtStatusFailed(
                query->findPath(startRef, endRef, F(start), F(end), &filter, path, &n, kMaxPathPolys)) ||
            n == 0)
            return 0;
        if (path[n - 1] != endRef) {
            // Cannot get there: go to the point of the last polygon reached that is nearest to it.
            endRef = path[n - 1];
            Vec3 reach = end;
            if (dtStatusFailed(query->closestPointOnPoly(endRef, F(end), F(reach), nullptr))) return 0;
            end = reach;
        }
        float corners[kMaxCorners * 3];
        int count = 0;
        if (dtStatusFailed(query->findStraightPath(F(start), F(end), path, n, corners, nullptr, nullptr,
                                                   &count, kMaxCorners)))
            return 0;
        length = PathLength(corners, count);
        if (count == kMaxCorners) {
            const Vec3 last(corners[(count - 1) * 3], corners[(count - 1) * 3 + 1],
                            corners[(count - 1) * 3 + 2]);
            length += glm::length(end - last);
        }
        return n;
    }
};

NavWorld::NavWorld(const Engine& engine) : engine_(&engine), impl_(std::make_unique<Impl>()) {}

NavWorld::~NavWorld() {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->registered_ = false;
    }
    auto& worlds = Registry();
    // Expired unless a newer world of the same engine has taken the slot already.
    if (auto it = worlds.find(engine_); it != worlds.end() && it->second.expired()) worlds.erase(it);
}

std::shared_ptr<NavWorld> NavWorld::Find(const Engine& engine) {
    auto& worlds = Registry();
    auto it = worlds.find(&engine);
    return it == worlds.end() ? nullptr : it->second.lock();
}

std::shared_ptr<NavWorld> NavWorld::Of(Engine& engine) {
    if (auto w = Find(engine)) return w;
    std::shared_ptr<NavWorld> world(new NavWorld(engine));
    Registry()[&engine] = world;
    engine.SetPhase(FramePhase::Navigation, [world](float) { world->Step(Time::deltaTime()); });
    return world;
}

std::shared_ptr<NavWorld> NavWorld::Current() {
    const Engine* e = Engine::Current();
    return e ? Find(*e) : nullptr;
}

bool NavWorld::HasMesh() const { return impl_->mesh != nullptr; }

// Building.

bool NavWorld::Build(Scene& scene, const NavMeshSettings& s) {
    const auto started = std::chrono::steady_clock::now();
    if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f) || !(s.agentRadius >= 0.f) ||
        !(s.agentMaxClimb >= 0.f) || !(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f) || s.maxAgents < 1) {
        Log::Error("Navigation: invalid navmesh settings");
        return false;
    }

    Geometry geo;
    const float walkableCos = std::cos(glm::radians(s.agentMaxSlope));
    for (NavMeshSource* src : scene.FindObjectsOfType<NavMeshSource>())
        if (src->enabled()) geo.AddBox(*src, walkableCos);
    if (geo.walkableTris == 0) {
        Log::Error("Navigation: scene {} has no active walkable NavMeshSource", scene.name());
        return false;
    }
    const int nverts = static_cast<int>(geo.verts.size() / 3);
    const int ntris = static_cast<int>(geo.tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(rcSqr(0.8f / cfg.cs));   // islands under ~0.64 m^2 are dropped
    cfg.mergeRegionArea = static_cast<int>(rcSqr(2.f / cfg.cs));  // regions under ~4 m^2 are merged
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(geo.verts.data(), nverts, cfg.bmin, cfg.bmax);
    // The voxel layers start on a multiple of the cell height (nudged up a hair), so floors at such heights
    // land exactly on a layer instead of one layer up; one spare layer below keeps a flat floor at the
    // lowest height inside the grid.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.f) * cfg.ch + 1e-3f * cfg.ch;
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
        Log::Error("Navigation: {} x {} cells is too large a grid; raise the cell size", cfg.width,
                   cfg.height);
        return false;
    }

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("Navigation: could not make the heightfield");
        return false;
    }
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nverts, geo.tris.data(), geo.areas.data(), ntris,
                              *solid, cfg.walkableClimb)) {
        Log::Error("Navigation: rasterising failed");
        return false;
    }
    // No rcFilterLowHangingWalkableObstacles: an obstacle, however low, stays unwalkable.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Log::Error("Navigation: could not make the compact heightfield");
        return false;
    }
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::Error("Navigation: could not build the regions");
        return false;
    }
    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        Log::Error("Navigation: could not build the contours");
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        Log::Error("Navigation: could not build the polygon mesh");
        return false;
    }
    if (pmesh->npolys == 0) {
        Log::Error("Navigation: nothing of scene {} is walkable (obstacles or the agent size leave no room)",
                   scene.name());
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Log::Error("Navigation: could not build the detail mesh");
        return false;
    }
    chf.reset();
    cset.reset();
    // The detail mesh comes out one voxel layer above the polygons; put it back on the floor.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Navigation: could not make the navmesh data");
        return false;
    }

    auto fresh = std::make_unique<Impl>();
    fresh->mesh.reset(dtAllocNavMesh());
    if (!fresh->mesh || dtStatusFailed(fresh->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // not taken by the mesh
        Log::Error("Navigation: could not make the navmesh");
        return false;
    }
    fresh->query.reset(dtAllocNavMeshQuery());
    fresh->crowd.reset(dtAllocCrowd());
    if (!fresh->query || dtStatusFailed(fresh->query->init(fresh->mesh.get(), 2048)) || !fresh->crowd ||
        !fresh->crowd->init(s.maxAgents, std::max(2.f * s.agentRadius, 0.6f), fresh->mesh.get())) {
        Log::Error("Navigation: could not make the navmesh query or the crowd");
        return false;
    }
    // Steering around other agents at a low sampling quality: cheap, and enough for a hall.
    dtObstacleAvoidanceParams avoid = *fresh->crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    fresh->crowd->setObstacleAvoidanceParams(0, &avoid);
    fresh->boundsMin = Vec3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]);
    fresh->boundsMax = Vec3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]);

    // The old crowd goes with the old navmesh; every agent joins the new one where it stands.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    impl_ = std::move(fresh);
    settings_ = s;
    for (NavMeshAgent* a : agents_) Relocate(*a, a->transform().position());
    buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return true;
}

// Queries.

bool NavWorld::SamplePosition(Vec3 point, float maxDistance, Vec3& out) const {
    if (!HasMesh() || !(maxDistance >= 0.f)) return false;
    Vec3 onMesh;
    if (!impl_->Nearest(point, Vec3(maxDistance), onMesh)) return false;
    if (glm::length(onMesh - point) > maxDistance) return false;
    out = onMesh;
    return true;
}

bool NavWorld::MoveAlongSurface(Vec3 from, Vec3 to, Vec3& out) const {
    if (!HasMesh()) return false;
    Vec3 start;
    const dtPolyRef startRef = impl_->Nearest(from, kAgentSnapExtents, start);
    if (!startRef) return false;
    constexpr int kMaxVisited = 64;
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    Vec3 result = start;
    if (dtStatusFailed(impl_->query->moveAlongSurface(startRef, F(start), F(to), &impl_->filter, F(result),
                                                      visited, &nvisited, kMaxVisited)) ||
        nvisited == 0)
        return false;
    float h = result.y;
    if (dtStatusSucceed(impl_->query->getPolyHeight(visited[nvisited - 1], F(result), &h))) result.y = h;
    out = result;
    return true;
}

bool NavWorld::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!HasMesh()) return false;
    Vec3 start;
    const dtPolyRef startRef = impl_->Nearest(from, kAgentSnapExtents, start);
    if (!startRef) return false;
    dtPolyRef path[kMaxPathPolys];
    dtPolyRef endRef = 0;
    Vec3 end;
    float length = 0.f;
    const int n = impl_->Plan(startRef, start, to, path, endRef, end, length);
    if (n == 0) return false;
    float pts[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(F(start), F(end), path, n, pts, nullptr, nullptr,
                                                      &count, kMaxCorners)))
        return false;
    for (int i = 0; i < count; ++i) corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    return !corners.empty();
}

// Agents.

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float remaining, bool heldUp) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.f);
    p.maxSpeed = std::max(a.speed, 0.f);
    p.collisionQueryRange = std::max(p.radius * 12.f, 1.f);
    p.pathOptimizationRange = std::max(p.radius * 30.f, 4.f);
    p.separationWeight = 1.f;  // modest: enough to keep walkers apart, little shoving of those standing
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // For the last stretch an agent walks straight in. Steering around others would keep it a radius off the
    // edges of the navmesh, so it could never reach a destination on an edge (at a counter, by a wall), and
    // the push away from neighbours balances the slowing pull of the goal short of it. Collisions still keep
    // agents from overlapping.
    // An agent held up (face to face with another walker at a corner, or behind one standing in a narrow
    // place) walks straight on the same way until it makes headway again: steering would keep it waiting
    // for a gap that never opens, while a collision slides it past, or shoves aside the one standing.
    if (!(remaining - std::max(a.stoppingDistance, 0.f) < kFinalApproach) && !heldUp)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}
}  // namespace

void NavWorld::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    agent.registered_ = true;
    agent.crowdIndex_ = -1;
    if (HasMesh()) Relocate(agent, agent.transform().position());
}

void NavWorld::Unregister(NavMeshAgent& agent) {
    Leave(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    agent.registered_ = false;
}

void NavWorld::Leave(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

void NavWorld::Place(NavMeshAgent& agent, Vec3 position) {
    const bool wasOn = agent.crowdIndex_ >= 0;
    Leave(agent);
    agent.written_ = position;  // a failed placement is tried again only once the object moves
    Vec3 snapped;
    if (!impl_->Nearest(position, kAgentSnapExtents, snapped)) {
        // Said once when it leaves the navmesh, not every frame it is moved about off it.
        if (wasOn || !agent.offMeshLogged_)
            Log::Warning("Navigation: agent {} at ({}, {}, {}) is not near the navmesh",
                         agent.gameObject().name, position.x, position.y, position.z);
        agent.offMeshLogged_ = true;
        return;
    }
    agent.offMeshLogged_ = false;
    const dtCrowdAgentParams params = ParamsOf(agent, agent.remaining_, agent.heldUpFor_ > kHeldUpSeconds);
    const int idx = impl_->crowd->addAgent(F(snapped), &params);
    if (idx < 0) {
        Log::Warning("Navigation: the crowd is full ({} agents), agent {} is left out", settings_.maxAgents,
                     agent.gameObject().name);
        return;
    }
    agent.crowdIndex_ = idx;
    agent.transform().position(snapped);
    agent.written_ = agent.transform().position();
}

void NavWorld::Relocate(NavMeshAgent& agent, Vec3 position) {
    Place(agent, position);
    if (agent.crowdIndex_ < 0 || !agent.hasPath_) return;
    // Same destination, planned again from the new spot; one that cannot be planned is dropped.
    if (!Plan(agent, agent.requested_)) {
        agent.hasPath_ = false;
        agent.remaining_ = std::numeric_limits<float>::infinity();
        return;
    }
    if (agent.remaining_ <= std::max(agent.stoppingDistance, kArriveTolerance))
        Arrive(agent, agent.remaining_);
    else if (!agent.stopped_)
        Request(agent);
}

bool NavWorld::Plan(NavMeshAgent& agent, Vec3 target) {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
    if (!ag || !ag->active) return false;
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    const Vec3 start(ag->npos[0], ag->npos[1], ag->npos[2]);
    dtPolyRef path[kMaxPathPolys];
    dtPolyRef endRef = 0;
    Vec3 end;
    float length = 0.f;
    if (!startRef || impl_->Plan(startRef, start, target, path, endRef, end, length) == 0) {
        Log::Warning("Navigation: no path for agent {}", agent.gameObject().name);
        return false;
    }
    agent.targetRef_ = endRef;
    agent.target_ = end;
    agent.remaining_ = length;
    agent.hasPath_ = true;
    agent.arrived_ = false;
    return true;
}

void NavWorld::Request(NavMeshAgent& agent) {
    impl_->crowd->requestMoveTarget(agent.crowdIndex_, agent.targetRef_, F(agent.target_));
}

void NavWorld::Halt(NavMeshAgent& agent) {
    impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    if (dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent.crowdIndex_)) {
        dtVset(ag->vel, 0.f, 0.f, 0.f);
        dtVset(ag->nvel, 0.f, 0.f, 0.f);
        dtVset(ag->dvel, 0.f, 0.f, 0.f);
    }
}

void NavWorld::Arrive(NavMeshAgent& agent, float remaining) {
    Halt(agent);
    agent.arrived_ = true;
    agent.hasPath_ = false;
    agent.remaining_ = std::min(remaining, std::max(agent.stoppingDistance, 0.f));
}

bool NavWorld::SetDestination(NavMeshAgent& agent, Vec3 target) {
    if (!HasMesh() || !agent.isActiveAndEnabled()) return false;
    FollowObject(agent);
    if (agent.crowdIndex_ < 0) return false;
    const Vec3 previous = agent.requested_;
    agent.requested_ = target;
    // A new destination: headway is measured afresh.
    agent.headwayMark_ = std::numeric_limits<float>::infinity();
    agent.heldUpFor_ = 0.f;
    if (!Plan(agent, target)) {
        agent.requested_ = previous;
        return false;
    }
    if (agent.remaining_ <= std::max(agent.stoppingDistance, kArriveTolerance))
        Arrive(agent, agent.remaining_);
    else if (!agent.stopped_)
        Request(agent);
    return true;
}

void NavWorld::SetStopped(NavMeshAgent& agent, bool stopped) {
    if (agent.crowdIndex_ < 0 || !HasMesh()) return;
    agent.heldUpFor_ = 0.f;  // a halt is not being held up
    if (stopped)
        Halt(agent);
    else if (agent.hasPath_)
        Request(agent);
}

void NavWorld::ResetPath(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && HasMesh()) Halt(agent);
}

bool NavWorld::Warp(NavMeshAgent& agent, Vec3 position) {
    if (!HasMesh() || !agent.isActiveAndEnabled()) return false;
    Relocate(agent, position);
    return agent.crowdIndex_ >= 0;
}

Vec3 NavWorld::Velocity(const NavMeshAgent& agent) const {
    if (agent.crowdIndex_ < 0 || !HasMesh()) return Vec3(0.f);
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
    return ag && ag->active ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0.f);
}

bool NavWorld::PathPending(const NavMeshAgent& agent) const {
    if (agent.crowdIndex_ < 0 || !HasMesh() || !agent.hasPath_ || agent.stopped_) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
    if (!ag || !ag->active) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavWorld::OnMesh(const NavMeshAgent& agent) const {
    if (agent.crowdIndex_ < 0 || !HasMesh()) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
    return ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavWorld::FollowObject(NavMeshAgent& agent) {
    if (!HasMesh()) return;
    const Vec3 p = agent.transform().position();
    if (glm::length(p - agent.written_) > kMovedTolerance) Relocate(agent, p);
}

void NavWorld::ApplyParameters(NavMeshAgent& agent) {
    const dtCrowdAgentParams params = ParamsOf(agent, agent.remaining_, agent.heldUpFor_ > kHeldUpSeconds);
    impl_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavWorld::Turn(NavMeshAgent& agent, Vec3 velocity, float dt) {
    if (glm::length(Vec2(velocity.x, velocity.z)) < kTurnMinSpeed) return;
    Transform& t = agent.transform();
    const float want = glm::degrees(std::atan2(velocity.x, velocity.z));
    const Vec3 f = t.forward();
    const float have = glm::length(Vec2(f.x, f.z)) > 1e-4f ? glm::degrees(std::atan2(f.x, f.z)) : want;
    float delta = std::fmod(want - have + 540.f, 360.f) - 180.f;  // the short way, in [-180, 180)
    const float step = std::max(agent.angularSpeed, 0.f) * dt;
    delta = std::clamp(delta, -step, step);
    if (std::fabs(delta) < 1e-3f) return;
    t.rotation(QuatFromEuler(Vec3(0.f, have + delta, 0.f)));
}

void NavWorld::Step(float dt) {
    if (!HasMesh()) return;
    dtCrowd& crowd = *impl_->crowd;
    for (NavMeshAgent* a : agents_) {
        FollowObject(*a);
        if (a->crowdIndex_ < 0) continue;
        ApplyParameters(*a);
        // The crowd dropped the request (its path search failed): ask again.
        const dtCrowdAgent* ag = crowd.getAgent(a->crowdIndex_);
        if (a->hasPath_ && !a->stopped_ &&
            (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE))
            Request(*a);
    }
    if (dt > 0.f) {
        const int n = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
        for (int i = 0; i < n; ++i) crowd.update(dt / static_cast<float>(n), nullptr);
    }
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd.getAgent(a->crowdIndex_);
        if (!ag->active) continue;
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
            Relocate(*a, a->written_);  // lost its polygon: stand it on the mesh again
            continue;
        }
        a->transform().position(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
        a->written_ = a->transform().position();
        if (dt > 0.f && a->updateRotation) Turn(*a, Vec3(ag->vel[0], ag->vel[1], ag->vel[2]), dt);
        if (!a->hasPath_ || a->stopped_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;

        // The distance left along the whole corridor (the crowd's cached corners cover only the next few).
        float pts[kMaxCorners * 3];
        int count = 0;
        const float* end = ag->corridor.getTarget();
        if (dtStatusFailed(impl_->query->findStraightPath(ag->npos, end, ag->corridor.getPath(),
                                                          ag->corridor.getPathCount(), pts, nullptr, nullptr,
                                                          &count, kMaxCorners)))
            continue;
        float left = PathLength(pts, count);
        const Vec3 corridorEnd(end[0], end[1], end[2]);
        if (count == kMaxCorners) {
            const Vec3 last(pts[(count - 1) * 3], pts[(count - 1) * 3 + 1], pts[(count - 1) * 3 + 2]);
            left += glm::length(corridorEnd - last);
        }
        left += glm::length(a->target_ - corridorEnd);  // a corridor short of the target (still searching)
        a->remaining_ = left;
        if (left < a->headwayMark_ - kHeadway) {
            a->headwayMark_ = left;
            a->heldUpFor_ = 0.f;
        } else {
            a->heldUpFor_ += dt;
        }
        // Stopping distance: the crowd has none, so the agent is halted once it is that close.
        if (left <= std::max(a->stoppingDistance, kArriveTolerance)) Arrive(*a, left);
    }
}

}  // namespace bh::detail
