#include "game/upkeep/CleanerHandler.h"

#include <algorithm>

#include "game/core/Show.h"
#include "game/upkeep/GarbageHandler.h"
#include "platform/base/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace brass {
namespace {
using List = std::vector<bh::Ref<bh::GameObject>>;

bool Listed(const List& list, const bh::Ref<bh::GameObject>& task) {
    return std::find(list.begin(), list.end(), task) != list.end();
}
/// Takes `task` off `list`; false when it was not on it.
bool TakeOff(List& list, const bh::Ref<bh::GameObject>& task) {
    const auto it = std::find(list.begin(), list.end(), task);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

void CleanerHandler::Awake() { instance = this; }

void CleanerHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CleanerHandler::PlayAnimation(AnimationState anim) {
    HidePhone();
    Show(Spray, false);
    Show(cloth, false);
    if (animator)
        for (const char* p : {"walk", "dirt", "garbage", "smell"}) animator->SetBool(p, false);
    switch (anim) {
        case AnimationState::idle:
            // The phone comes out while the cleaner stands idle.
            if (Phone)
                if (auto* r = Phone->GetComponentInChildren<bh::MeshRenderer>(true)) r->enabled(true);
            HoldPhone();
            break;
        case AnimationState::walk:
            if (animator) animator->SetBool("walk", true);
            break;
        case AnimationState::dirt:
            Show(cloth, true);
            if (animator) animator->SetBool("dirt", true);
            break;
        case AnimationState::garbage:
            if (animator) animator->SetBool("garbage", true);
            break;
        case AnimationState::smell:
            Show(Spray, true);
            if (animator) animator->SetBool("smell", true);
            break;
    }
}

bool CleanerHandler::TaskStillAvailable(const bh::Ref<bh::GameObject>& task) {
    const GarbageHandler* g = GarbageHandler::Instance;
    if (!g || !task || task->destroying()) return false;
    return Listed(g->garbages, task) || Listed(g->dirts, task) || Listed(g->smells, task);
}

bh::Ref<bh::GameObject> CleanerHandler::GetRandomTask() const {
    const GarbageHandler* g = GarbageHandler::Instance;
    if (!g) return {};
    List all;
    for (const List* list : {&g->garbages, &g->dirts, &g->smells})
        for (const auto& piece : *list)
            if (piece && !piece->destroying() && !Listed(skipped_, piece)) all.push_back(piece);
    if (all.empty()) return {};
    return all[static_cast<std::size_t>(bh::Random::Global().Range(0, static_cast<int>(all.size())))];
}

bool CleanerHandler::ChooseTask() {
    task_ = GetRandomTask();
    if (!task_) return false;
    // The cleaner walks to where the piece was when it chose it.
    taskPosition_ = task_->transform().position();
    return true;
}

bool CleanerHandler::CurrentTaskAvailable() const { return TaskStillAvailable(task_); }
bh::Vec3 CleanerHandler::CurrentTaskPosition() const { return taskPosition_; }

void CleanerHandler::SkipCurrentTask() {
    if (task_) skipped_.push_back(task_);
    task_ = {};
}

void CleanerHandler::ForgetSkippedTasks() { skipped_.clear(); }

bh::Routine CleanerHandler::PerformCurrentTask() {
    const GarbageHandler* g = GarbageHandler::Instance;
    const bh::Ref<bh::GameObject> task = task_;
    // The kind decides the work: looked up in this order.
    List GarbageHandler::*list = nullptr;
    if (g && Listed(g->garbages, task)) {
        PlayAnimation(AnimationState::garbage);
        list = &GarbageHandler::garbages;
    } else if (g && Listed(g->dirts, task)) {
        PlayAnimation(AnimationState::dirt);
        list = &GarbageHandler::dirts;
    } else if (g && Listed(g->smells, task)) {
        PlayAnimation(AnimationState::smell);
        list = &GarbageHandler::smells;
    }
    // Gone in the very frame of arrival: nothing to do and nothing to book.
    if (!list) co_return;
    co_await bh::WaitForSeconds(taskSeconds);
    GarbageHandler* mess = GarbageHandler::Instance;
    // Only what the cleaner takes off the list itself is booked: a piece someone else removed meanwhile was
    // booked by them.
    const bool taken = mess && TakeOff(mess->*list, task);
    if (task && !task->destroying()) bh::Destroy(*task);
    task_ = {};
    if (!taken) co_return;
    // A worker's removal pays the meter and the reward, and counts no mission or achievement.
    mess->RemoveGarbage(nullptr);
    ++tasksDone;
}

}  // namespace brass
