#pragma once
// A walker of the crowd. While enabled on an active object it stands in the engine's crowd at its object's
// position (snapped to the navmesh from up to 2 m sideways and 4 m vertically), and every Navigation phase
// writes the crowd's position into the object's world position and, with updateRotation, turns it (yaw only)
// towards where it walks. Moving the object by hand while enabled warps the agent there. Disabled (or its
// object hidden) it leaves the crowd and the object can be placed freely; enabled again it rejoins where the
// object stands and carries on to its destination.
//
// SetDestination plans the path at once, so remainingDistance() is right as soon as it returns; pathPending()
// stays true until the crowd has taken the whole path (normally the next navigation step). The agent has
// arrived when the distance left along the path is within max(stoppingDistance, 0.05 m): it stops there,
// hasPath() turns false and remainingDistance() reads at most stoppingDistance (0 with no stopping distance),
// so `remainingDistance() <= stoppingDistance` is the arrival test. Agents keep apart by a little; one that
// stands still can be pushed 0.1-0.3 m by others walking past.
#include <limits>
#include <memory>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

namespace detail {
class NavWorld;
}

class NavMeshAgent : public Component {
public:
    float speed = 1.5f;            ///< [m/s] top speed
    float acceleration = 8.f;      ///< [m/s^2]
    float angularSpeed = 360.f;    ///< [deg/s] turning towards the walking direction
    float radius = 0.3f;           ///< [m] for keeping apart from other agents
    float height = 1.8f;           ///< [m]
    float stoppingDistance = 0.f;  ///< [m] stop this far (along the path) before the destination
    bool updateRotation = true;

    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    /// Walks to `target`. A target off the navmesh (inside an obstacle, outside the walls) or on a part that
    /// cannot be reached is replaced by the nearest point that can, so the agent always arrives. False only
    /// without a navmesh, when the agent is disabled, or when its object stands nowhere near the navmesh.
    bool SetDestination(Vec3 target);
    /// Where the agent is going (the target after snapping); its own position when it has none.
    Vec3 destination() const;
    /// The crowd has not yet taken the path planned by the last SetDestination (see the top of this file).
    bool pathPending() const;
    /// [m] along the whole path to the destination; at most stoppingDistance once arrived; +infinity when
    /// there is no destination.
    float remainingDistance() const { return remaining_; }
    bool isStopped() const { return stopped_; }
    /// True halts the agent where it is and keeps its destination; false walks on from there.
    void isStopped(bool stopped);
    /// It has a destination it has not reached yet (also while stopped or disabled).
    bool hasPath() const { return hasPath_; }
    /// Reached its last destination (see the top of this file); false again on the next SetDestination.
    bool hasArrived() const { return arrived_; }
    /// Drops the destination: the agent stops, remainingDistance() reads +infinity.
    void ResetPath();
    /// Puts the agent at `position` (snapped to the navmesh) at once; a destination is kept and planned
    /// from there. False when disabled, without a navmesh, or with no navmesh near `position`.
    bool Warp(Vec3 position);
    /// [m/s] the crowd's velocity; zero when not in the crowd.
    Vec3 velocity() const;
    /// In the crowd, standing on the navmesh.
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavWorld;
    std::weak_ptr<detail::NavWorld> world_;
    bool registered_ = false;
    int crowdIndex_ = -1;         // slot in the crowd, -1 when not in it
    unsigned int targetRef_ = 0;  // the navmesh polygon of target_
    Vec3 requested_{0.f};         // as given to SetDestination
    Vec3 target_{0.f};            // snapped and reachable
    Vec3 written_{0.f};           // the world position last written to the object
    float remaining_ = std::numeric_limits<float>::infinity();
    bool hasPath_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    bool offMeshLogged_ = false;
    float headwayMark_ = std::numeric_limits<float>::infinity();  // [m] the least distance left so far
    float heldUpFor_ = 0.f;  // [s] since the agent last came closer to its destination
};

}  // namespace bh
