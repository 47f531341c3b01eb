#pragma once
// Limb targeting: on each pass of the animator's limb solver, every limb with a target reaches for it with
// `ikWeight`, and a limb without one hangs free (weight 0). Switched off (`ikActive`) every limb hangs free.
// A customer takes a station's targets when it starts to play there and lets go when it stops.
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace brass {

class machineIKHolder;

class IKMovement : public bh::Component, public bh::AnimatorIKReceiver {
public:
    bh::Animator* animator = nullptr;  // taken from the figure when it starts, when not set
    bool ikActive = true;              // off: every limb hangs free
    bh::Transform* rightHandTarget = nullptr;
    bh::Transform* leftHandTarget = nullptr;
    bh::Transform* rightFootTarget = nullptr;
    bh::Transform* leftFootTarget = nullptr;
    bh::Transform* hipTarget = nullptr;    // kept for the content; the body is not moved by it
    bh::Transform* spineTarget = nullptr;  // kept for the content; not used
    float ikWeight = 1.f;                  // [0, 1]

    /// Takes the station's limb targets (none: lets go of every limb).
    void HoldOn(const machineIKHolder* holder);
    /// Lets go of every limb target.
    void LetGo();

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace brass
