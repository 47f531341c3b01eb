#pragma once
// The hired mechanic: repairs broken stations on its own, one random broken station at a time, five seconds
// each, back to full health. Its repairs pay nothing: no experience, sound, effect or counted work.
#include <vector>

#include "game/upkeep/WalkingWorker.h"

namespace brass {

class GymMachine;

class MechanicHandler : public WalkingWorker {
public:
    enum class AnimationStateMechanic { idle = 0, walk = 1, fix = 2 };

    bh::GameObject* wrench = nullptr;  // held while repairing

    static inline MechanicHandler* instance = nullptr;

    MechanicHandler() { maxTasksBeforeIdle = 3; }

    void PlayAnimation(AnimationStateMechanic anim);
    /// A broken bought station chosen uniformly, in the order of the bought list, leaving out what the
    /// mechanic gave up today; null when nothing is broken.
    GymMachine* GetRandomTask() const;
    /// The station is still broken.
    static bool TaskStillAvailable(const GymMachine* mach);
    /// The station the mechanic walks to or repairs; null when none.
    GymMachine* currentTask() const { return task_.get(); }

    void Awake() override;
    void OnDestroy() override;

protected:
    bool ChooseTask() override;
    bool CurrentTaskAvailable() const override;
    bh::Vec3 CurrentTaskPosition() const override;
    bh::Routine PerformCurrentTask() override;
    void SkipCurrentTask() override;
    void ForgetSkippedTasks() override;
    void PlayIdle() override { PlayAnimation(AnimationStateMechanic::idle); }
    void PlayWalk() override { PlayAnimation(AnimationStateMechanic::walk); }

private:
    bh::Ref<GymMachine> task_;
    std::vector<bh::Ref<GymMachine>> skipped_;
};

}  // namespace brass
