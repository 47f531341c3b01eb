/*
 * Stores named parameters and limb goals as plain state and, once a frame, hands control to the
 * receivers on the same object. Setters create a parameter on first use, while getters look it up
 * without inserting, so polling an unknown name leaves the maps unchanged. Weights are clamped on
 * the way in, so readers get them back ready to use. LateUpdate is the one method here that calls
 * out: it refreshes a cached receiver list, then runs each receiver in component order.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"

namespace bh {
namespace {

// A weight outside [0, 1] is clamped; one that is not a number counts as 0.
float ClampWeight(float w) { return std::isnan(w) ? 0.f : Clamp01(w); }

// The maps compare with std::less<>, so find takes the string_view as it is; a std::string is
// built only when the name is new.
template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}

}  // namespace

AnimatorIKReceiver::~AnimatorIKReceiver() = default;

void Animator::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}
void Animator::SetBool(std::string_view name, bool value) { Put(bools_, name, value); }
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) it = triggers_.emplace(std::string(name), Trigger{}).first;
    it->second.set = true;
    // Counts calls, not changes of state: two SetTrigger calls before one ConsumeTrigger give a
    // count of 2 but only one successful consume.
    ++it->second.count;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second.set = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second.set;
}
bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second.set) return false;
    it->second.set = false;
    return true;
}
int Animator::TriggerCount(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second.count;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    GoalOf(goal).positionWeight = ClampWeight(weight);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return GoalOf(goal).positionWeight; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    GoalOf(goal).rotationWeight = ClampWeight(weight);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return GoalOf(goal).rotationWeight; }
void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 position) { GoalOf(goal).position = position; }
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return GoalOf(goal).position; }
void Animator::SetIKRotation(AvatarIKGoal goal, Quat rotation) { GoalOf(goal).rotation = rotation; }
Quat Animator::GetIKRotation(AvatarIKGoal goal) const { return GoalOf(goal).rotation; }

void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = ClampWeight(weight); }

void Animator::LateUpdate() {
    if (!ikPass) return;
    // Gathered before the pass (a receiver may add components to the object while it runs), and again only
    // once the object's components have changed.
    const GameObject& owner = gameObject();
    // The flag is needed beside the version: receiversOf_ starts at 0, so a version of 0 would
    // otherwise pass for a list already gathered.
    if (!receiversKnown_ || receiversOf_ != owner.componentsVersion()) {
        receivers_.clear();
        // AnimatorIKReceiver is not a Component, so the cast goes sideways through the full
        // object. Both pointers are kept: one to ask about state, one to call.
        for (const auto& c : owner.components())
            if (auto* r = dynamic_cast<AnimatorIKReceiver*>(c.get())) receivers_.emplace_back(c.get(), r);
        receiversOf_ = owner.componentsVersion();
        receiversKnown_ = true;
    }
    for (const auto& [component, receiver] : receivers_) {
        // A receiver switched off (or the animator itself) earlier in the pass is skipped.
        if (!isActiveAndEnabled() || !ikPass) return;
        // Unlike the check above, which ends the pass for everyone, this one passes over a single
        // receiver and goes on.
        if (!component->isActiveAndEnabled() || component->destroying()) continue;
        receiver->OnAnimatorIK(0);
    }
}

}  // namespace bh
