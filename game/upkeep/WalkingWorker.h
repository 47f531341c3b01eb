#pragma once
// A hired worker who walks the venue on the navmesh and works on their own: from the idle spot it checks for
// work every few seconds, walks to a task, works on it, goes on to the next, and after a run of tasks (or
// when nothing is left) walks back to the idle spot and looks at its phone for a while. At closing it stops
// and walks out to its return point, where its object is switched off until the next opening.
//
// States: away (object inactive) -> StartWork: going to the idle spot -> idle, checking -> walking to a task
// -> working -> the next task, or pausing at the idle spot -> idle, checking ... ; StopWork from any state:
// leaving -> away. The work check and at most one movement or task routine run at a time; StartWork and
// StopWork stop everything before starting anew.
//
// Every walk ends: a target off the navmesh is projected onto it, and a target that no path from where the
// worker stands ends near is given up at once and left alone for the rest of the day. A walk that has not
// arrived within twice its path length at the worker's speed plus a grace period stops where it is, and the
// next work check tries again.
//
// The kinds of work (the cleaner's mess, the mechanic's broken stations) derive from this and give the task
// steps: choosing a task, whether it is still there, where it is, and the work itself.
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class WalkingWorker : public bh::Component {
public:
    static constexpr const char* kTaskGoneLine = "Task completed by player or removed.";

    bool isWorking = false;                   // from StartWork to StopWork
    bh::Transform* idlePosition = nullptr;    // the idle spot
    bh::Transform* returnPosition = nullptr;  // where the worker leaves the venue
    float checkInterval = 5.f;                // [game seconds] between two work checks
    bh::NavMeshAgent* navAgent = nullptr;     // the worker's own agent, taken when it starts
    bh::GameObject* mesh = nullptr;           // the worker's body; shown by StartWork
    bh::Animator* animator = nullptr;         // the worker's own animator, taken when it starts
    bh::RoutineHandle taskRoutine;            // the running work check
    bool isPerformingTask = false;            // walking to or working on a task
    bool isWaitingAtIdle = false;             // during the idle pause
    int maxTasksBeforeIdle = 5;               // tasks in a row before an idle pause
    int taskCounter = 0;                      // tasks handled since the last pause
    bh::GameObject* Phone = nullptr;          // held while idle

    // Designer-tuned timings, the same for every kind of worker.
    float taskSeconds = 5.f;  // [game seconds] spent on one task
    float idleWaitMin = 8.f;  // [game seconds] the idle pause, drawn between these two
    float idleWaitMax = 9.f;
    float walkGraceSeconds = 5.f;  // [game seconds] a walk may take beyond twice its length at speed
    float projectReach = 2.5f;     // [m] how far a target may lie off the navmesh and still be walked to
    float reachTolerance = 0.5f;   // [m] a target is out of reach when no path ends closer to it than this

    /// Tasks this worker has finished since it last started work (the day's work).
    int tasksDone = 0;

    /// Comes to work: walks to the idle spot and starts the work check from there.
    void StartWork();
    /// Stops whatever it does and walks out; nothing when it is not working (it is leaving or away).
    void StopWork();
    void HoldPhone();
    void HidePhone();
    /// True while walking out at the end of its day.
    bool leaving() const { return leaving_; }

protected:
    /// Chooses the next task and keeps it as the current one; false when there is none.
    virtual bool ChooseTask() = 0;
    /// The current task is still there to be done.
    virtual bool CurrentTaskAvailable() const = 0;
    /// Where the current task is (before projection onto the navmesh).
    virtual bh::Vec3 CurrentTaskPosition() const = 0;
    /// The work on the current task, on arrival: its animation, its time, its effect.
    virtual bh::Routine PerformCurrentTask() = 0;
    /// Leaves the current task alone for the rest of the day: it could not be walked to.
    virtual void SkipCurrentTask() = 0;
    /// Forgets the tasks skipped, at the start of a working day.
    virtual void ForgetSkippedTasks() = 0;
    /// The idle pose, with every tool put away.
    virtual void PlayIdle() = 0;
    /// The walking pose, with every tool put away.
    virtual void PlayWalk() = 0;

    void HandleTasks();
    void MoveToIdle();

private:
    enum class WalkEnd { Walking, Arrived, TaskGone, Unreachable, Overdue };

    bh::Routine MoveToIdleAndStartWork();
    bh::Routine CheckForTasksRoutine();
    bh::Routine MoveAndPerformTask();
    bh::Routine MoveToIdleAndWait();
    bh::Routine WaitAtIdle(float minWait, float maxWait);
    bh::Routine WaitForIdlePosition();
    bh::Routine MoveToReturnPosition();
    /// Sets off for `target` (projected onto the navmesh): Walking with the walk's time limit in
    /// `deadline`, or Unreachable (Arrived at once without an agent).
    WalkEnd SetOff(bh::Vec3 target, double& deadline);
    /// Where the walk stands this frame; with `forTask` it ends as soon as the current task is gone.
    WalkEnd Progress(double deadline, bool forTask) const;
    bool Arrived() const;
    /// Starts a movement or task routine, stopping the one under way: one at a time.
    void StartMovement(bh::Routine routine);
    void TakeParts();
    /// After a task is done or given up: the next one, or the pause once the run is long enough.
    void NextAfterTask();

    bh::RoutineHandle movement_;
    bh::RoutineHandle idleWalk_;  // the walk back to the idle spot, alongside the pause
    bool leaving_ = false;
};

}  // namespace brass
