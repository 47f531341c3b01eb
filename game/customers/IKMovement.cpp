/*
 * Keeps four limb targets and, on each solver pass, hands them to the animator as goals with a
 * weight. HoldOn and LetGo only change the stored pointers, so their effect shows at the next
 * OnAnimatorIK.
 */
#include "game/customers/IKMovement.h"

#include "game/customers/machineIKHolder.h"

namespace brass {
namespace {

void Reach(bh::Animator& a, bh::AvatarIKGoal goal, const bh::Transform* target, float weight) {
    // A missing target forces weight 0, and both weights are written before the early return;
    // otherwise a limb let go since the last pass would keep reaching for its old goal.
    const float w = target ? weight : 0.f;
    a.SetIKPositionWeight(goal, w);
    a.SetIKRotationWeight(goal, w);
    if (!target) return;
    a.SetIKPosition(goal, target->position());
    a.SetIKRotation(goal, target->rotation());
}

}  // namespace

void IKMovement::Start() {
    if (!animator) animator = GetComponent<bh::Animator>();
}

void IKMovement::HoldOn(const machineIKHolder* holder) {
    if (!holder) return LetGo();
    rightHandTarget = holder->rightHandTarget;
    leftHandTarget = holder->leftHandTarget;
    rightFootTarget = holder->rightFootTarget;
    leftFootTarget = holder->leftFootTarget;
}

void IKMovement::LetGo() { rightHandTarget = leftHandTarget = rightFootTarget = leftFootTarget = nullptr; }

void IKMovement::OnAnimatorIK(int /*layerIndex*/) {
    if (!animator) return;
    // Switched off, or a limb with nothing to hold: it hangs free.
    const bool on = ikActive;
    Reach(*animator, bh::AvatarIKGoal::RightHand, on ? rightHandTarget : nullptr, ikWeight);
    Reach(*animator, bh::AvatarIKGoal::LeftHand, on ? leftHandTarget : nullptr, ikWeight);
    Reach(*animator, bh::AvatarIKGoal::RightFoot, on ? rightFootTarget : nullptr, ikWeight);
    Reach(*animator, bh::AvatarIKGoal::LeftFoot, on ? leftFootTarget : nullptr, ikWeight);
}

}  // namespace brass
