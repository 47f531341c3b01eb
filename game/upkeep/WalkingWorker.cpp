#include "game/upkeep/WalkingWorker.h"

#include <algorithm>
#include <cmath>

#include "game/core/Show.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace brass {
namespace {
constexpr float kArrivedTolerance = 0.05f;  // [m] beyond the stopping distance
constexpr float kSlowest = 0.1f;  // [m/s] the speed a walk's time limit is worked out with, at least

float Flat(bh::Vec3 a, bh::Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
}  // namespace

void WalkingWorker::TakeParts() {
    if (!navAgent) navAgent = GetComponent<bh::NavMeshAgent>();
    if (!animator) animator = GetComponent<bh::Animator>();
}

void WalkingWorker::HoldPhone() { Show(Phone, true); }
void WalkingWorker::HidePhone() { Show(Phone, false); }

void WalkingWorker::StartWork() {
    isWorking = true;
    leaving_ = false;
    isPerformingTask = isWaitingAtIdle = false;
    taskCounter = 0;
    tasksDone = 0;
    ForgetSkippedTasks();
    StopAllRoutines();
    taskRoutine = {};
    movement_ = idleWalk_ = {};
    TakeParts();
    StartMovement(MoveToIdleAndStartWork());
}

void WalkingWorker::StopWork() {
    // Every customer's day end and the venue's own ask the worker to stop; once is enough.
    if (!isWorking) return;
    StopRoutine(taskRoutine);
    isPerformingTask = isWaitingAtIdle = isWorking = false;
    taskCounter = 0;
    // A task in progress is abandoned and stays where it is.
    StopAllRoutines();
    taskRoutine = {};
    movement_ = idleWalk_ = {};
    leaving_ = true;
    StartMovement(MoveToReturnPosition());
}

void WalkingWorker::StartMovement(bh::Routine routine) {
    // A new walk ends the walk back to the idle spot too: no idle pose in the middle of it.
    StopRoutine(idleWalk_);
    StopRoutine(movement_);
    movement_ = StartRoutine(std::move(routine));
}

bool WalkingWorker::Arrived() const {
    if (!navAgent) return true;
    return !navAgent->pathPending() &&
           navAgent->remainingDistance() <= navAgent->stoppingDistance + kArrivedTolerance;
}

WalkingWorker::WalkEnd WalkingWorker::SetOff(bh::Vec3 target, double& deadline) {
    bh::Vec3 goal = target;
    // Mess lies where it fell and a station's place is inside its body: the walk goes to the nearest floor.
    if (!bh::Navigation::SamplePosition(target, projectReach, goal)) return WalkEnd::Unreachable;
    if (!navAgent) {
        transform().position(goal);
        return WalkEnd::Arrived;
    }
    navAgent->enabled(true);
    navAgent->isStopped(false);
    // The agent settles for the nearest point it can reach; one too far from the target is no way there.
    if (!navAgent->SetDestination(goal) || Flat(navAgent->destination(), goal) > reachTolerance)
        return WalkEnd::Unreachable;
    const float length = std::isfinite(navAgent->remainingDistance()) ? navAgent->remainingDistance() : 0.f;
    deadline = bh::Time::time() + static_cast<double>(2.f * length / std::max(navAgent->speed, kSlowest)) +
               static_cast<double>(walkGraceSeconds);
    return WalkEnd::Walking;
}

WalkingWorker::WalkEnd WalkingWorker::Progress(double deadline, bool forTask) const {
    if (forTask && !CurrentTaskAvailable()) return WalkEnd::TaskGone;
    if (Arrived()) return WalkEnd::Arrived;
    if (bh::Time::time() > deadline) return WalkEnd::Overdue;
    return WalkEnd::Walking;
}

bh::Routine WalkingWorker::MoveToIdleAndStartWork() {
    Show(mesh, true);
    PlayWalk();
    if (idlePosition) {
        double deadline = 0.0;
        WalkEnd end = SetOff(idlePosition->position(), deadline);
        while (end == WalkEnd::Walking && (end = Progress(deadline, false)) == WalkEnd::Walking)
            co_await bh::NextFrame();
        if (end != WalkEnd::Arrived)
            bh::Log::Warning("{} did not reach its idle spot; it works from where it stands",
                             gameObject().name);
    }
    PlayIdle();
    taskRoutine = StartRoutine(CheckForTasksRoutine());
}

bh::Routine WalkingWorker::CheckForTasksRoutine() {
    for (;;) {
        co_await bh::WaitForSeconds(checkInterval);
        if (!isPerformingTask && !isWaitingAtIdle) HandleTasks();
    }
}

void WalkingWorker::HandleTasks() {
    if (ChooseTask()) {
        StartMovement(MoveAndPerformTask());
        return;
    }
    taskCounter = 0;
    StartMovement(MoveToIdleAndWait());
}

bh::Routine WalkingWorker::MoveAndPerformTask() {
    isPerformingTask = true;
    PlayWalk();
    double deadline = 0.0;
    WalkEnd end = SetOff(CurrentTaskPosition(), deadline);
    // Checked every frame from this one on: a task someone else has done is given up at once.
    while (end == WalkEnd::Walking && (end = Progress(deadline, true)) == WalkEnd::Walking)
        co_await bh::NextFrame();
    switch (end) {
        case WalkEnd::Walking:
        case WalkEnd::Arrived:
            break;
        case WalkEnd::TaskGone:
            bh::Log::Info("{}", kTaskGoneLine);
            isPerformingTask = false;
            HandleTasks();
            co_return;
        case WalkEnd::Unreachable:
            // No worker waits for ever on a task no path leads to: it is left for the day.
            bh::Log::Warning("{} gave up a task at ({:.2f}, {:.2f}, {:.2f}) it could not reach",
                             gameObject().name, CurrentTaskPosition().x, CurrentTaskPosition().y,
                             CurrentTaskPosition().z);
            SkipCurrentTask();
            isPerformingTask = false;
            NextAfterTask();
            co_return;
        case WalkEnd::Overdue:
            // A walk held up (by a customer in a narrow place, another worker) gives way: the worker heads
            // back towards its idle spot, so whoever it stood against can pass, and the next work check
            // tries again, and may well choose the same task. Standing where it stopped, it would hold the
            // other up for good.
            bh::Log::Info("{} stopped a walk to ({:.2f}, {:.2f}, {:.2f}) over its time; tried again later",
                          gameObject().name, CurrentTaskPosition().x, CurrentTaskPosition().y,
                          CurrentTaskPosition().z);
            if (navAgent && navAgent->enabled()) navAgent->ResetPath();
            isPerformingTask = false;
            MoveToIdle();
            co_return;
    }
    co_await PerformCurrentTask();
    isPerformingTask = false;
    NextAfterTask();
}

void WalkingWorker::NextAfterTask() {
    ++taskCounter;
    if (taskCounter < maxTasksBeforeIdle) {
        HandleTasks();
        return;
    }
    taskCounter = 0;
    StartMovement(MoveToIdleAndWait());
}

bh::Routine WalkingWorker::MoveToIdleAndWait() {
    MoveToIdle();
    // The pause runs from setting off, so a long walk back eats into it.
    co_await WaitAtIdle(idleWaitMin, idleWaitMax);
}

void WalkingWorker::MoveToIdle() {
    PlayWalk();
    // The walk back runs alongside the pause; it is not waited for.
    StopRoutine(idleWalk_);
    idleWalk_ = StartRoutine(WaitForIdlePosition());
}

bh::Routine WalkingWorker::WaitForIdlePosition() {
    if (idlePosition) {
        double deadline = 0.0;
        WalkEnd end = SetOff(idlePosition->position(), deadline);
        while (end == WalkEnd::Walking && (end = Progress(deadline, false)) == WalkEnd::Walking)
            co_await bh::NextFrame();
    }
    PlayIdle();
}

bh::Routine WalkingWorker::WaitAtIdle(float minWait, float maxWait) {
    isWaitingAtIdle = true;
    co_await bh::WaitForSeconds(bh::Random::Global().Range(minWait, maxWait));
    isWaitingAtIdle = false;
}

bh::Routine WalkingWorker::MoveToReturnPosition() {
    PlayWalk();
    if (returnPosition) {
        double deadline = 0.0;
        WalkEnd end = SetOff(returnPosition->position(), deadline);
        while (end == WalkEnd::Walking && (end = Progress(deadline, false)) == WalkEnd::Walking)
            co_await bh::NextFrame();
        if (end != WalkEnd::Arrived)
            bh::Log::Warning("{} did not reach the way out; it leaves from where it stands",
                             gameObject().name);
    }
    leaving_ = false;
    // Gone from the venue until the next StartWork, which switches the object on first.
    gameObject().SetActive(false);
}

}  // namespace brass
