#pragma once
// The hired cleaner: takes garbage, dirt and smells off the venue's floor on its own, one random piece at a
// time, five seconds each, and books every piece it took away itself (the hygiene meter and the reward).
#include <vector>

#include "game/upkeep/WalkingWorker.h"

namespace brass {

class CleanerHandler : public WalkingWorker {
public:
    enum class AnimationState { idle = 0, walk = 1, dirt = 2, garbage = 3, smell = 4 };

    bh::GameObject* Spray = nullptr;  // shown while removing a smell
    bh::GameObject* cloth = nullptr;  // shown while wiping dirt

    static inline CleanerHandler* instance = nullptr;

    void PlayAnimation(AnimationState anim);
    /// A piece of mess chosen uniformly among all of it (garbage, dirt and smells alike), leaving out what
    /// the cleaner gave up today; null when there is none.
    bh::Ref<bh::GameObject> GetRandomTask() const;
    /// The piece is still listed as mess.
    static bool TaskStillAvailable(const bh::Ref<bh::GameObject>& task);
    /// The piece the cleaner walks to or works on; null when none.
    const bh::Ref<bh::GameObject>& currentTask() const { return task_; }

    void Awake() override;
    void OnDestroy() override;

protected:
    bool ChooseTask() override;
    bool CurrentTaskAvailable() const override;
    bh::Vec3 CurrentTaskPosition() const override;
    bh::Routine PerformCurrentTask() override;
    void SkipCurrentTask() override;
    void ForgetSkippedTasks() override;
    void PlayIdle() override { PlayAnimation(AnimationState::idle); }
    void PlayWalk() override { PlayAnimation(AnimationState::walk); }

private:
    bh::Ref<bh::GameObject> task_;
    bh::Vec3 taskPosition_{0.f};  // where the piece was when it was chosen
    std::vector<bh::Ref<bh::GameObject>> skipped_;
};

}  // namespace brass
