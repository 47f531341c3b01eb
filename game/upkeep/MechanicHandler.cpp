/*
 * Picks a random broken station among the purchased machines and makes it whole after a timed
 * wait. ChooseTask stores the pick in task_, which the availability, position, skip and perform
 * methods then read. A skipped station stays out of the draw until ForgetSkippedTasks empties the
 * list.
 */
#include "game/upkeep/MechanicHandler.h"

#include <algorithm>

#include "game/core/Show.h"
#include "game/customers/GymMachine.h"
#include "game/venue/GymManager.h"
#include "platform/base/Random.h"
#include "platform/render/MeshRenderer.h"

namespace brass {

void MechanicHandler::Awake() { instance = this; }

void MechanicHandler::OnDestroy() {
    // A newer mechanic may hold the pointer by now, so it is cleared only by its current holder.
    if (instance == this) instance = nullptr;
}

void MechanicHandler::PlayAnimation(AnimationStateMechanic anim) {
    // Props and flags are reset first, so going from fix to walk leaves no wrench showing.
    HidePhone();
    Show(wrench, false);
    if (animator) {
        animator->SetBool("walk", false);
        animator->SetBool("fix", false);
    }
    switch (anim) {
        case AnimationStateMechanic::fix:
            Show(wrench, true);
            if (animator) animator->SetBool("fix", true);
            break;
        case AnimationStateMechanic::walk:
            if (animator) animator->SetBool("walk", true);
            break;
        case AnimationStateMechanic::idle:
            // The phone comes out while the mechanic stands idle.
            if (Phone)
                if (auto* r = Phone->GetComponentInChildren<bh::MeshRenderer>(true)) r->enabled(true);
            HoldPhone();
            break;
    }
}

bool MechanicHandler::TaskStillAvailable(const GymMachine* mach) { return mach && !mach->isRepaired; }

GymMachine* MechanicHandler::GetRandomTask() const {
    const GymManager* gm = GymManager::instance;
    if (!gm) return nullptr;
    std::vector<GymMachine*> broken;
    for (GymMachine* m : gm->PurchasedMachines)
        if (m && !m->isRepaired &&
            std::find(skipped_.begin(), skipped_.end(), bh::Ref<GymMachine>(m)) == skipped_.end())
            broken.push_back(m);
    if (broken.empty()) return nullptr;
    // The upper bound is exclusive: three broken stations give index 0, 1 or 2.
    return broken[static_cast<std::size_t>(bh::Random::Global().Range(0, static_cast<int>(broken.size())))];
}

bool MechanicHandler::ChooseTask() {
    GymMachine* m = GetRandomTask();
    // Stored even when null, so no earlier station lingers as the task.
    task_ = bh::Ref<GymMachine>(m);
    return m != nullptr;
}

bool MechanicHandler::CurrentTaskAvailable() const { return TaskStillAvailable(task_.get()); }

bh::Vec3 MechanicHandler::CurrentTaskPosition() const {
    // Read afresh on each call; without a task it is the mechanic's own position.
    return task_ ? task_->transform().position() : transform().position();
}

void MechanicHandler::SkipCurrentTask() {
    if (task_) skipped_.push_back(task_);
    task_ = {};
}

void MechanicHandler::ForgetSkippedTasks() { skipped_.clear(); }

bh::Routine MechanicHandler::PerformCurrentTask() {
    // The local copy outlives the clearing of task_ below.
    const bh::Ref<GymMachine> mach = task_;
    PlayAnimation(AnimationStateMechanic::fix);
    co_await bh::WaitForSeconds(taskSeconds);
    task_ = {};
    // A station gone during the wait counts for nothing.
    if (!mach) co_return;
    // Only a station still broken counts as the mechanic's repair; it is made whole either way.
    if (!mach->isRepaired) ++tasksDone;
    mach->health(GymMachine::kFullHealth);
}

}  // namespace brass
