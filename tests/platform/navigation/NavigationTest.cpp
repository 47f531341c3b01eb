/*
 * Checks building a navmesh from NavMeshSource boxes, the point and path queries on it, and agents
 * walking over it. A test adds its boxes, calls Build, spawns agents and steps the engine while
 * checking where they stand. Navigation is reached through static calls, so the navmesh is shared
 * state that lasts until the next successful build or the end of its engine. Agents plan when
 * given a destination, move while the engine steps, and plan again after a rebuild. Positions are
 * expected a body radius away from obstacles, give or take a voxel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {
namespace {

::testing::AssertionResult NearXZ(Vec3 a, Vec3 b, float tolerance) {
    // Height is left out on purpose, so a point is judged by its place on the floor and y is
    // checked separately where it matters.
    if (glm::length(Vec2(a.x - b.x, a.z - b.z)) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                         << tolerance << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

/// Horizontal distance from `p` to an axis-aligned rectangle (0 inside it).
float DistanceToRect(Vec3 p, Vec2 center, Vec2 half) {
    // `center.y` and `half.y` hold z values. For the block with half size 2, a point at x = 2.3, z
    // = 0 gives 0.3, and beyond a corner both parts count.
    const float dx = std::max(std::fabs(p.x - center.x) - half.x, 0.f);
    const float dz = std::max(std::fabs(p.z - center.y) - half.y, 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

// The clearance expected between an agent's centre and an obstacle, used to work out where agents
// should end up.
constexpr float kRadius = 0.3f;
constexpr float kTolerance = 0.1f;  // one voxel
constexpr float kWallInner = 9.9f;  // the walls' inner faces are at x = +-9.9 and z = +-7.9
constexpr float kWallInnerZ = 7.9f;

/// A 20 x 16 m floor walled in by 4 m walls, with a 4 x 1 x 4 block in the middle.
class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
        // The floor's centre is at -0.05 and it is 0.1 thick, so its top is at y = 0. Likewise a
        // wall centred at 10 and 0.2 thick has its inner face at 9.9.
        floor = &Box(NavMeshSource::Kind::Walkable, {0.f, -0.05f, 0.f}, {20.f, 0.1f, 16.f});
        Box(NavMeshSource::Kind::Obstacle, {10.f, 2.f, 0.f}, {0.2f, 4.f, 16.4f});
        Box(NavMeshSource::Kind::Obstacle, {-10.f, 2.f, 0.f}, {0.2f, 4.f, 16.4f});
        Box(NavMeshSource::Kind::Obstacle, {0.f, 2.f, 8.f}, {20.4f, 4.f, 0.2f});
        Box(NavMeshSource::Kind::Obstacle, {0.f, 2.f, -8.f}, {20.4f, 4.f, 0.2f});
        Box(NavMeshSource::Kind::Obstacle, {0.f, 0.5f, 0.f}, {4.f, 1.f, 4.f});
    }

    // The boxes are plain components until Build reads them, so a test may add or change them at
    // will before that call.
    GameObject& Box(NavMeshSource::Kind kind, Vec3 position, Vec3 size) {
        GameObject& o = CreateObject("box");
        o.transform().position(position);
        auto& src = o.AddComponent<NavMeshSource>();
        src.kind = kind;
        src.size = size;
        return o;
    }
    NavMeshAgent& Spawn(Vec3 position, float stoppingDistance = 0.f) {
        GameObject& o = CreateObject("agent");
        // Placed before the agent is added, because the agent joins the navmesh from the object's
        // position as it is added.
        o.transform().position(position);
        auto& a = o.AddComponent<NavMeshAgent>();
        a.stoppingDistance = stoppingDistance;
        return a;
    }
    /// Where an agent may stand: off the block by its radius and inside the walls by its radius (less a
    /// voxel).
    static ::testing::AssertionResult Allowed(Vec3 p) {
        // 0.3 - 0.1: closer than 0.2 m to the block counts as inside.
        if (DistanceToRect(p, {0.f, 0.f}, {2.f, 2.f}) < kRadius - kTolerance)
            return ::testing::AssertionFailure() << "inside the block at " << p.x << ", " << p.z;
        // The limits come to 9.9 - 0.3 + 0.1 = 9.7 along x and 7.7 along z.
        if (std::fabs(p.x) > kWallInner - kRadius + kTolerance ||
            std::fabs(p.z) > kWallInnerZ - kRadius + kTolerance)
            return ::testing::AssertionFailure() << "through a wall at " << p.x << ", " << p.z;
        if (std::fabs(p.y) > kTolerance) return ::testing::AssertionFailure() << "off the floor at y " << p.y;
        return ::testing::AssertionSuccess();
    }
    /// Steps until every agent has arrived, checking each frame that all stand where they may. Returns the
    /// seconds it took, or +infinity when `limit` ran out.
    float RunUntilArrived(const std::vector<NavMeshAgent*>& agents, float limit) {
        float t = 0.f;
        while (t < limit) {
            engine.Step();
            t += Engine::kFixedDt;
            bool all = true;
            for (NavMeshAgent* a : agents) {
                const Vec3 p = a->transform().position();
                EXPECT_TRUE(Allowed(p)) << a->gameObject().name << " at " << t << " s";
                // Stops at the first bad frame instead of repeating the message for the rest of
                // the walk. An earlier failure in the same test ends the run here as well.
                if (::testing::Test::HasFailure()) return std::numeric_limits<float>::infinity();
                // The agents must have arrived in the same frame: one pushed off its goal while
                // others still walk holds up the result.
                all = all && a->hasArrived() && a->remainingDistance() <= a->stoppingDistance + 0.05f;
            }
            if (all) return t;
        }
        return std::numeric_limits<float>::infinity();
    }
    bool Build() { return Navigation::Build(engine.scene()); }

    Engine engine;
    GameObject* floor = nullptr;
};

TEST_F(NavigationTest, BuildsAndSnapsPointsToTheFloorOutsideObstacles) {
    EXPECT_FALSE(Navigation::HasNavMesh());
    Vec3 out;
    // Without a navmesh a query fails even for a point on the open floor.
    EXPECT_FALSE(Navigation::SamplePosition({3.f, 0.f, 3.f}, 1.f, out));
    ASSERT_TRUE(Build());
    EXPECT_TRUE(Navigation::HasNavMesh());
    EXPECT_GT(Navigation::LastBuildMilliseconds(), 0.0);

    // The point is 0.8 m above the floor and the reach is 1 m, so it is found straight below.
    ASSERT_TRUE(Navigation::SamplePosition({3.f, 0.8f, 3.f}, 1.f, out));
    EXPECT_TRUE(NearXZ(out, {3.f, 0.f, 3.f}, 0.01f));
    EXPECT_NEAR(out.y, 0.f, 0.05f);
    // From inside the block: to the floor beside it, kept a radius away.
    ASSERT_TRUE(Navigation::SamplePosition({0.5f, 0.5f, 0.3f}, 4.f, out));
    EXPECT_GE(DistanceToRect(out, {0.f, 0.f}, {2.f, 2.f}), kRadius - kTolerance);
    EXPECT_TRUE(Allowed(out));
    // Too far: nothing.
    EXPECT_FALSE(Navigation::SamplePosition({3.f, 5.f, 3.f}, 1.f, out));
    // Neither the top of the block nor the top of a wall is walkable.
    EXPECT_FALSE(Navigation::SamplePosition({0.f, 1.1f, 0.f}, 0.5f, out));
    // The wall's top is at 4 m, only 0.1 m below this point, so a walkable top would have been
    // within reach.
    EXPECT_FALSE(Navigation::SamplePosition({10.f, 4.1f, 0.f}, 0.5f, out));
}

TEST_F(NavigationTest, SourceBoxesFollowTheirTransformsRotationAndScale) {
    // A unit box under a parent scaled 3x, turned 45 degrees: a diamond reaching 2.12 m along x and z.
    GameObject& parent = CreateObject("parent");
    parent.transform().position({5.f, 0.f, -4.f});
    parent.transform().localScale(Vec3(3.f));
    GameObject& rack = Box(NavMeshSource::Kind::Obstacle, Vec3(0.f), Vec3(1.f));
    // Attached keeping its local values, so local position 0 puts it at the parent's (5, 0, -4)
    // and it takes on the scale of 3.
    rack.transform().SetParent(&parent.transform(), false);
    rack.transform().localEulerAngles({0.f, 45.f, 0.f});
    // In the box's own units: 0.5 x 3 lifts the centre to 1.5 m, so the 3 m high box stands on the
    // floor.
    rack.GetComponent<NavMeshSource>()->center = {0.f, 0.5f, 0.f};
    ASSERT_TRUE(Build());
    Vec3 out;
    // Inside the diamond though outside the unturned square, and the other way round.
    EXPECT_FALSE(Navigation::SamplePosition({7.f, 0.f, -4.f}, 0.05f, out));
    // Offset (1.4, 1.4) is inside the unturned half size of 1.5, but 1.4 + 1.4 = 2.8 is beyond the
    // diamond's 2.12, with about 0.48 m to its face. The point before it is offset (2, 0), which
    // is the opposite case.
    EXPECT_TRUE(Navigation::SamplePosition({6.4f, 0.f, -2.6f}, 0.05f, out));
}

TEST_F(NavigationTest, RaisedWalkableBoxIsGroundAtItsHeightAndCanBeSteppedOnto) {
    // Centre 0.1 plus half of 0.2 puts the top at 0.2 m, and the box covers x and z from 4 to 6.
    Box(NavMeshSource::Kind::Walkable, {5.f, 0.1f, 5.f}, {2.f, 0.2f, 2.f});  // a 0.2 m stage
    ASSERT_TRUE(Build());
    Vec3 out;
    ASSERT_TRUE(Navigation::SamplePosition({5.2f, 1.f, 4.7f}, 1.f, out));
    EXPECT_NEAR(out.y, 0.2f, 0.03f);
    ASSERT_TRUE(Navigation::SamplePosition({-5.f, 1.f, -3.f}, 1.f, out));
    EXPECT_NEAR(out.y, 0.f, 0.03f);
    NavMeshAgent& a = Spawn({1.f, 0.f, 5.f});
    // The target is given at floor height, below the stage top, and still has to lead onto the
    // stage.
    ASSERT_TRUE(a.SetDestination({5.f, 0.f, 5.f}));
    engine.StepSeconds(5.f);
    EXPECT_TRUE(a.hasArrived());
    EXPECT_NEAR(a.transform().position().y, 0.2f, 0.03f);
}

TEST_F(NavigationTest, BuildWithoutWalkableGroundFailsAndKeepsTheNavmesh) {
    ASSERT_TRUE(Build());
    // Only enabled sources on active objects count: without the floor there is nothing to walk on.
    floor->GetComponent<NavMeshSource>()->enabled(false);
    {
        // A capture of its own, so the count covers this one build and no earlier lines.
        LogCapture log;
        EXPECT_FALSE(Build());
        EXPECT_EQ(log.Count("walkable"), 1);
    }
    // A failed build must leave the old navmesh in use, not clear it, so queries still answer.
    EXPECT_TRUE(Navigation::HasNavMesh());
    Vec3 out;
    EXPECT_TRUE(Navigation::SamplePosition({3.f, 0.f, 3.f}, 0.5f, out));
    // Enabled again before its object is hidden, so the second failure can only come from the
    // inactive object.
    floor->GetComponent<NavMeshSource>()->enabled(true);
    floor->SetActive(false);
    {
        LogCapture log;
        EXPECT_FALSE(Build());
    }
}

TEST_F(NavigationTest, AgentWalksAroundTheBlockAndArrives) {
    ASSERT_TRUE(Build());
    // The spawn point is half a metre above the floor: the agent is stood on it.
    NavMeshAgent& a = Spawn({-5.f, 0.5f, 0.3f});
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.transform().position().y, 0.f, 0.05f);
    // The straight line at z = 0.3 runs through the block, which spans -2 to 2, so the path has to
    // go round it.
    ASSERT_TRUE(a.SetDestination({5.f, 0.f, 0.3f}));
    EXPECT_TRUE(a.hasPath());
    EXPECT_TRUE(a.pathPending());  // the crowd takes the path at the next step
    // Planned at once: around the block, longer than the 10 m straight line.
    EXPECT_GT(a.remainingDistance(), 10.5f);
    const float pathLength = a.remainingDistance();
    engine.Step();
    EXPECT_FALSE(a.pathPending());

    // The walk at full speed plus 3 s for speeding up, slowing down and turning.
    const float t = RunUntilArrived({&a}, pathLength / a.speed + 3.f);
    ASSERT_LT(t, std::numeric_limits<float>::infinity());
    // Arriving sooner than the path length at full speed would mean it cut through something or
    // jumped.
    EXPECT_GT(t, pathLength / a.speed);
    EXPECT_TRUE(a.hasArrived());
    // Arrival drops the path and the distance left reads exactly 0, not the small gap that
    // remains.
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.f);
    EXPECT_TRUE(NearXZ(a.transform().position(), {5.f, 0.f, 0.3f}, 0.1f));
    // It stays put once there.
    const Vec3 there = a.transform().position();
    engine.StepSeconds(1.f);
    EXPECT_TRUE(NearXZ(a.transform().position(), there, 0.01f));
    EXPECT_LT(glm::length(a.velocity()), 0.01f);
}

TEST_F(NavigationTest, StoppingDistanceStopsEarlyAndTheAgentFacesItsWay) {
    ASSERT_TRUE(Build());
    NavMeshAgent& a = Spawn({-8.f, 0.f, 5.f}, 1.f);
    ASSERT_TRUE(a.SetDestination({0.f, 0.f, 5.f}));
    // Two seconds in, the agent is still under way, so its heading is that of the walk and not of
    // the stop.
    engine.StepSeconds(2.f);
    EXPECT_GT(a.transform().forward().x, 0.95f);  // walking +x, turned to face it
    EXPECT_NEAR(a.transform().forward().y, 0.f, 1e-4f);
    ASSERT_LT(RunUntilArrived({&a}, 8.f / a.speed + 2.f), std::numeric_limits<float>::infinity());
    EXPECT_LE(a.remainingDistance(), 1.f);
    EXPECT_FALSE(a.hasPath());
    // A further second shows that it stays about 1 m short and does not creep on to the goal.
    engine.StepSeconds(1.f);
    EXPECT_NEAR(glm::length(a.transform().position() - Vec3(0.f, 0.f, 5.f)), 1.f, 0.1f);
}

TEST_F(NavigationTest, IsStoppedHaltsInPlaceAndResumeCarriesOn) {
    ASSERT_TRUE(Build());
    NavMeshAgent& a = Spawn({-8.f, 0.f, 5.f});
    ASSERT_TRUE(a.SetDestination({8.f, 0.f, 5.f}));
    engine.StepSeconds(2.f);
    // Takes effect without a step: the position read next must still hold two seconds later to
    // within a centimetre, so the agent does not coast.
    a.isStopped(true);
    const Vec3 halted = a.transform().position();
    const float left = a.remainingDistance();
    // At most about 3 m of the 16 m are done after two seconds, so there is plenty of path left to
    // resume.
    EXPECT_GT(left, 10.f);
    engine.StepSeconds(2.f);
    EXPECT_TRUE(NearXZ(a.transform().position(), halted, 0.01f));
    // Halting keeps the path, so resuming needs no new SetDestination.
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), left, 0.01f);
    a.isStopped(false);
    ASSERT_LT(RunUntilArrived({&a}, left / a.speed + 3.f), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(NearXZ(a.transform().position(), {8.f, 0.f, 5.f}, 0.1f));
}

TEST_F(NavigationTest, DestinationsOffTheMeshAreSnappedAndReached) {
    ASSERT_TRUE(Build());
    struct Case {
        const char* what;
        Vec3 target;
        Vec3 expected;  // where it ends up (horizontally)
    };
    // The expected points are the nearest floor a radius clear of the surface: 2 + 0.3 = 2.3
    // beside the block, 9.9 - 0.3 = 9.6 at the east wall and -7.9 + 0.3 = -7.6 at the south one.
    const Case cases[] = {
        {"inside the block", {1.9f, 0.5f, 0.f}, {2.3f, 0.f, 0.f}},
        {"beyond the east wall", {15.f, 0.f, 3.f}, {kWallInner - kRadius, 0.f, 3.f}},
        {"on top of a wall", {0.f, 4.f, -8.f}, {0.f, 0.f, -kWallInnerZ + kRadius}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent& a = Spawn({-6.f, 0.f, -4.f});
        ASSERT_TRUE(a.SetDestination(c.target));
        // `destination` gives the snapped point, not the one asked for.
        EXPECT_TRUE(NearXZ(a.destination(), c.expected, 0.15f));
        ASSERT_LT(RunUntilArrived({&a}, a.remainingDistance() / a.speed + 3.f),
                  std::numeric_limits<float>::infinity());
        EXPECT_TRUE(NearXZ(a.transform().position(), c.expected, 0.2f));
        // Removed so that an agent parked in the hall cannot get in the way of the next case.
        Destroy(a.gameObject());
        engine.Step();
    }
}

TEST_F(NavigationTest, AgentTakenOutOfTheCrowdCanBeMovedAndCarriesOnFromThere) {
    ASSERT_TRUE(Build());
    enum class Way { DisableComponent, HideObject, MoveWhileEnabled };
    for (Way way : {Way::DisableComponent, Way::HideObject, Way::MoveWhileEnabled}) {
        SCOPED_TRACE(static_cast<int>(way));
        NavMeshAgent& a = Spawn({-8.f, 0.f, 5.f});
        ASSERT_TRUE(a.SetDestination({8.f, 0.f, 5.f}));
        engine.StepSeconds(1.f);
        // On the other side of the block from the first route at z = 5, so carrying on from the
        // old place would be noticed.
        const Vec3 spot{-6.f, 0.f, -5.f};
        if (way != Way::MoveWhileEnabled) {
            if (way == Way::DisableComponent)
                a.enabled(false);
            else
                a.gameObject().SetActive(false);
            EXPECT_FALSE(a.isOnNavMesh());
            // Refused while out of the crowd, but the refusal does not lose the destination set
            // earlier.
            EXPECT_FALSE(a.SetDestination({8.f, 0.f, 5.f}));
            a.transform().position(spot);
            engine.StepSeconds(1.f);
            // Exact equality: not even a small snap to the floor is allowed while the agent is
            // out.
            EXPECT_EQ(a.transform().position(), spot);  // the crowd leaves it alone
            if (way == Way::DisableComponent)
                a.enabled(true);
            else
                a.gameObject().SetActive(true);
        } else {
            // With the agent still enabled, the next step has to take the written position over
            // instead of overwriting it with its own.
            a.transform().position(spot);
        }
        engine.Step();
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_TRUE(NearXZ(a.transform().position(), spot, 0.1f));  // from the new spot, not the old one
        // The path leads to the original destination, though nothing has set it again since the
        // move.
        EXPECT_TRUE(a.hasPath());
        ASSERT_LT(RunUntilArrived({&a}, a.remainingDistance() / a.speed + 3.f),
                  std::numeric_limits<float>::infinity());
        EXPECT_TRUE(NearXZ(a.transform().position(), {8.f, 0.f, 5.f}, 0.1f));
        Destroy(a.gameObject());
        engine.Step();
    }
}

TEST_F(NavigationTest, RemainingDistanceFollowsTheWholePathRoundACorner) {
    // Fill most of the hall, leaving an L: a strip along the west wall and one along the north wall.
    Box(NavMeshSource::Kind::Obstacle, {1.5f, 1.f, -1.5f}, {17.f, 2.f, 13.f});  // x -7..10, z -8..5
    ASSERT_TRUE(Build());
    const Vec3 start{-8.5f, 0.f, -6.f}, goal{8.f, 0.f, 6.5f};
    // The obstacle's corner at (-7, 5) moved out by the radius on both axes, to (-7.3, 5.3), which
    // is where the shortest path turns.
    const Vec3 corner{-7.f - kRadius, 0.f, 5.f + kRadius};
    // From the start this is about 11.4 + 15.4 = 26.7 m, against 20.7 m in a straight line. The
    // 1.2 factor below asks for more than 24.8 m, which the straight line cannot meet.
    auto viaCorner = [&](Vec3 p) { return glm::length(corner - p) + glm::length(goal - corner); };
    NavMeshAgent& a = Spawn(start);
    ASSERT_TRUE(a.SetDestination(goal));
    EXPECT_NEAR(a.remainingDistance(), viaCorner(start), 0.1f * viaCorner(start));
    EXPECT_GT(a.remainingDistance(), 1.2f * glm::length(goal - start));  // not the straight line
    // Four seconds at 1.5 m/s is at most 6 m of the first leg of about 11.4 m, so the corner is
    // still ahead.
    engine.StepSeconds(4.f);
    const Vec3 p = a.transform().position();
    ASSERT_LT(p.z, corner.z);  // still on the first leg
    EXPECT_NEAR(a.remainingDistance(), viaCorner(p), 0.1f * viaCorner(p));

    std::vector<Vec3> corners;
    ASSERT_TRUE(Navigation::CalculatePath(start, goal, corners));
    // The start, at least one turn and the goal. A straight path would have just two points.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(NearXZ(corners.front(), start, 0.05f));
    EXPECT_TRUE(NearXZ(corners.back(), goal, 0.05f));
}

TEST_F(NavigationTest, MoveAlongSurfaceStopsAtWallsAndSlides) {
    ASSERT_TRUE(Build());
    // A walker pushing the same way every frame for 100 frames.
    struct Case {
        const char* what;
        Vec3 from, step, expected;
    };
    // Over 100 steps the east wall case asks for 10 m of x from 5 but stops at 9.6, while z still
    // gains 100 x 0.03 = 3. The block case stops at -2.3 and slides from 0.5 to -0.5. The open
    // floor case gets its full 2 m and 1 m.
    const Case cases[] = {
        {"east wall, sliding north", {5.f, 0.f, 0.f}, {0.1f, 0.f, 0.03f}, {kWallInner - kRadius, 0.f, 3.f}},
        {"into the block, sliding south",
         {-5.f, 0.f, 0.5f},
         {0.1f, 0.f, -0.01f},
         {-2.f - kRadius, 0.f, -0.5f}},
        {"open floor", {-5.f, 0.f, 4.f}, {0.02f, 0.f, 0.01f}, {-3.f, 0.f, 5.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 at = c.from;
        for (int i = 0; i < 100; ++i) {
            Vec3 next;
            ASSERT_TRUE(Navigation::MoveAlongSurface(at, at + c.step, next));
            ASSERT_TRUE(Allowed(next)) << "step " << i;
            // The next step starts from the corrected point, as a walker's would, so any leak
            // through a wall would add up over the steps.
            at = next;
        }
        EXPECT_TRUE(NearXZ(at, c.expected, 0.15f));
        EXPECT_NEAR(at.y, 0.f, 0.05f);
    }
}

TEST_F(NavigationTest, TimeScaleZeroFreezesAgents) {
    ASSERT_TRUE(Build());
    NavMeshAgent& a = Spawn({-8.f, 0.f, 5.f});
    ASSERT_TRUE(a.SetDestination({8.f, 0.f, 5.f}));
    engine.StepSeconds(1.f);
    Time::timeScale(0.f);
    const Vec3 frozen = a.transform().position();
    engine.StepSeconds(2.f);
    // Compared exactly, since even a tiny drift would mean that the crowd had been advanced.
    EXPECT_EQ(a.transform().position(), frozen);
    Time::timeScale(1.f);
    engine.StepSeconds(1.f);
    // A second at 1.5 m/s, less some speeding up, gives more than 1 m. The destination has
    // outlived the freeze.
    EXPECT_GT(a.transform().position().x, frozen.x + 1.f);
}

TEST_F(NavigationTest, TwelveAgentsCrossingAllArrive) {
    ASSERT_TRUE(Build());
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> goals;
    for (int i = 0; i < 12; ++i) {
        // Twelve places 30 degrees apart on a 6 m circle, clear of both the block and the walls.
        // For i = 1 the agent stands near (5.2, 3) and heads for (-5.2, -3).
        const float angle = static_cast<float>(i) * 6.2831853f / 12.f;
        const Vec3 at{6.f * std::cos(angle), 0.f, 6.f * std::sin(angle)};
        agents.push_back(&Spawn(at));
        goals.push_back(-at);  // across the hall, all through the middle
    }
    // Destinations are given before any step, so the agents set off together and meet around the
    // block.
    for (std::size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
    // About 13 m each around the block at 1.5 m/s, with room for getting out of each other's way.
    ASSERT_LT(RunUntilArrived(agents, 30.f), std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(agents[i]->hasArrived());
        EXPECT_TRUE(NearXZ(agents[i]->transform().position(), goals[i], 0.35f));  // parked ones get pushed
    }
}

TEST_F(NavigationTest, RebuildKeepsAgentsWhereTheyStandAndReplans) {
    ASSERT_TRUE(Build());
    NavMeshAgent& a = Spawn({-8.f, 0.f, 5.f});
    ASSERT_TRUE(a.SetDestination({8.f, 0.f, 5.f}));
    engine.StepSeconds(1.f);
    const Vec3 before = a.transform().position();
    // A rack across its way: the new navmesh routes around it.
    Box(NavMeshSource::Kind::Obstacle, {0.f, 1.f, 5.f}, {1.f, 2.f, 4.f});
    // Only Build is called here: agents already standing on the old navmesh move over to the new
    // one and plan again towards the destination they had.
    ASSERT_TRUE(Build());
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(NearXZ(a.transform().position(), before, 0.05f));
    // The rack spans z 3 to 7 across the line at z = 5, so the new path must be longer than the
    // straight line by more than rounding.
    EXPECT_GT(a.remainingDistance(), glm::length(Vec3(8.f, 0.f, 5.f) - before) + 0.2f);
    float t = 0.f;
    // Steps by hand because RunUntilArrived checks the block and the walls but knows nothing of
    // the rack.
    while (t < 20.f && !a.hasArrived()) {
        engine.Step();
        t += Engine::kFixedDt;
        EXPECT_GE(DistanceToRect(a.transform().position(), {0.f, 5.f}, {0.5f, 2.f}), kRadius - kTolerance);
    }
    EXPECT_TRUE(a.hasArrived());
}

// Uses no fixture, since it needs two engines one after the other, with the first destroyed before
// the second is made.
TEST(NavigationEngineTest, NavmeshGoesWithItsEngine) {
    auto hall = [](Scene& s) {
        GameObject& floor = s.CreateObject("floor");
        auto& src = floor.AddComponent<NavMeshSource>();
        src.kind = NavMeshSource::Kind::Walkable;
        src.size = {10.f, 0.f, 10.f};  // a flat floor at y 0
    };
    {
        Engine first;
        first.scenes().Register("S", hall);
        first.scenes().LoadSceneNow("S");
        ASSERT_TRUE(Navigation::Build(first.scene()));
        EXPECT_TRUE(Navigation::HasNavMesh());
        Vec3 out;
        ASSERT_TRUE(Navigation::SamplePosition({1.f, 0.5f, 1.f}, 1.f, out));
        EXPECT_NEAR(out.y, 0.f, 0.05f);
        // This agent is still on the navmesh when the engine goes, so the teardown has to cope
        // with both being alive.
        CreateObject("agent").AddComponent<NavMeshAgent>();
        first.Step();
    }
    Engine second;
    second.scenes().Register("S", [](Scene&) {});
    second.scenes().LoadSceneNow("S");
    // Navigation is static, so without the clean-up the second engine would see the first one's
    // floor.
    EXPECT_FALSE(Navigation::HasNavMesh());
    EXPECT_EQ(Navigation::LastBuildMilliseconds(), 0.0);
    Vec3 out;
    EXPECT_FALSE(Navigation::SamplePosition({0.f, 0.f, 0.f}, 1.f, out));
    NavMeshAgent& a = CreateObject("agent").AddComponent<NavMeshAgent>();
    // An agent may be added with no navmesh at all. It refuses destinations and reports an
    // infinite distance, so it cannot be taken for one that has arrived.
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.SetDestination({1.f, 0.f, 1.f}));
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    second.Step();
    // Stepping must not move an agent that has no navmesh to stand on.
    EXPECT_EQ(a.transform().position(), Vec3(0.f));
}

}  // namespace
}  // namespace bh
