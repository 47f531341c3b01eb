#pragma once
// The working motion of a tool held in view: while the tool's model is shown it swings about a point of the
// view (the broom's head sweeps side to side about the hand, the spanner turns about the bolt in its jaw, the
// can dips as it puffs) and it comes back to its rest pose when put away. Look only, on the game's clock, so
// it stands still with the game; nothing the game reads moves.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace brass::content {

class ToolMotion : public bh::Component {
public:
    bh::Vec3 pivot{0.f};           ///< [m] in the parent's space: the point the tool swings about
    bh::Vec3 axis{0.f, 1.f, 0.f};  ///< in the parent's space
    float degrees = 20.f;          ///< how far each way it swings
    float seconds = 0.6f;          ///< one swing there and back
    bh::Vec3 dip{0.f};             ///< [m] in the parent's space: how far it moves at the height of a swing
    bool oneWay = false;           ///< swings only to one side and back (a press, a turn of the bolt)

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Pose(float t);
    bool rested_ = false;
    bh::Vec3 restPosition_{0.f};
    bh::Quat restRotation_{1.f, 0.f, 0.f, 0.f};
    float age_ = 0.f;
};

}  // namespace brass::content
