#pragma once
// The animation parameters and limb goals of a character. Headless, nothing is posed: the animator keeps
// what the game writes so the desktop renderer (and tests) can read it back.
//   Floats and bools  by name; an absent name reads 0 / false
//   Triggers          SetTrigger sets one and counts the fire; it stays set until ConsumeTrigger or
//                     ResetTrigger, so a test can see that "Happy" fired even after it was consumed
//   IK goals          a position and a rotation target per limb, each with a weight clamped to [0, 1]
//   IK pass           every frame, in LateUpdate, enabled components of the same object that derive from
//                     AnimatorIKReceiver get OnAnimatorIK(0) once, while the animator is enabled and
//                     `ikPass` is on
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

/// Mixed into a component (`class Foo : public Component, public AnimatorIKReceiver`) to get the IK pass of
/// the Animator on the same object.
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver();
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator : public Component {
public:
    float speed = 1.f;
    /// Whether the IK pass runs.
    bool ikPass = true;
    /// Free text the game may set (the state it believes the character is in); not interpreted.
    std::string currentState;

    // Parameters.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    /// Clears the trigger; returns whether it was set.
    bool ConsumeTrigger(std::string_view name);
    /// How many times SetTrigger has been called with `name` (consuming or resetting does not lower it).
    int TriggerCount(std::string_view name) const;

    // Limb goals.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetIKPosition(AvatarIKGoal goal, Vec3 position);
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, Quat rotation);
    Quat GetIKRotation(AvatarIKGoal goal) const;

    // Head goal.
    void SetLookAtWeight(float weight);
    float GetLookAtWeight() const { return lookAtWeight_; }
    void SetLookAtPosition(Vec3 position) { lookAtPosition_ = position; }
    Vec3 GetLookAtPosition() const { return lookAtPosition_; }

    /// Runs the IK pass.
    void LateUpdate() override;

private:
    struct Trigger {
        bool set = false;
        int count = 0;
    };
    struct Goal {
        float positionWeight = 0.f;
        float rotationWeight = 0.f;
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    Goal& GoalOf(AvatarIKGoal g) { return goals_[static_cast<std::size_t>(g)]; }
    const Goal& GoalOf(AvatarIKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, Trigger, std::less<>> triggers_;
    std::array<Goal, 4> goals_{};
    // The object's IK receivers, in component order, as of `receiversOf_` (its components' version).
    std::vector<std::pair<Component*, AnimatorIKReceiver*>> receivers_;
    std::uint64_t receiversOf_ = 0;
    bool receiversKnown_ = false;
    float lookAtWeight_ = 0.f;
    Vec3 lookAtPosition_{0.f};
};

}  // namespace bh
