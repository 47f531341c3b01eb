#include "game/upkeep/broomHandler.h"

#include <algorithm>

#include "game/core/Pending.h"
#include "game/core/Show.h"
#include "game/player/PlayerManager.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/ToolButton.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace brass {
namespace {
constexpr int kEquipStep = 8;      // the tutorial step the broom in hand completes
constexpr int kSweepStep = 9;      // the tutorial step the sweeping completes...
constexpr int kStainsToSweep = 3;  // ...after this many stains
bh::GameObject* Button() { return UIManager::instance ? UIManager::instance->BroomButton : nullptr; }
}  // namespace

void broomHandler::Start() {
    BindHold(
        Button(), [this] { startBrooming(); }, [this] { stopBrooming(); });
}

void broomHandler::EquipBroom() {
    if (TutorialAt(kEquipStep)) pending::TutorialContinue();
    Show(Button(), true);
    if (PlayerManager* p = PlayerManager::instance) p->ToolTaken();
}

void broomHandler::UnEquipBroom() {
    Show(Button(), false);
    if (PlayerManager* p = PlayerManager::instance) p->ToolPutAway();
    stopBrooming();
}

void broomHandler::startBrooming() {
    Show(Broom, true);
    if (BroomAnim) BroomAnim->SetBool("clean", true);
    Show(Particles, true);
    brooming = true;
}

void broomHandler::stopBrooming() {
    if (BroomAnim) BroomAnim->SetBool("clean", false);
    Show(Particles, false);
    Show(Broom, false);
    brooming = false;
}

void broomHandler::OnTriggerEnter(bh::Collider& other) {
    if (!other.gameObject().CompareTag("dirt")) return;
    // The last stain to enter is the one swept.
    dirtTemp = other.gameObject().GetComponentInChildren<bh::SpriteRenderer>();
    bh::Log::Info("DIRT");
}

void broomHandler::OnTriggerExit(bh::Collider& other) {
    if (other.gameObject().CompareTag("dirt")) dirtTemp.reset();
}

void broomHandler::Update() {
    if (!brooming || !dirtTemp) return;
    bh::SpriteRenderer& stain = *dirtTemp;
    // A stain someone else has cleaned away is no longer swept.
    if (stain.gameObject().destroying()) {
        dirtTemp.reset();
        return;
    }
    bh::Color c = stain.color;
    c.a -= sweepPerTick * (bh::Time::deltaTime() * kTicksPerSecond);
    stain.color = c;
    bh::Log::Debug("{}", c.a);
    if (c.a > 0.f) return;

    bh::Transform* parent = stain.transform().parent();
    bh::GameObject& root = parent ? parent->gameObject() : stain.gameObject();
    if (GarbageHandler* g = GarbageHandler::Instance) {
        auto& list = g->dirts;
        list.erase(std::remove(list.begin(), list.end(), &root), list.end());
        g->RemoveGarbage(&stain.transform());
    }
    if (DailyMissionsManager::instance) DailyMissionsManager::instance->AddProgress(TaskType::CleanDirt);
    if (AchievementManager::instance)
        AchievementManager::instance->AddProgress(AchievementType::DirtCleaned, 1);
    // Off and on again, so a stain still inside the volume enters again and is swept next.
    if (auto* volume = GetComponent<bh::Collider>()) {
        volume->enabled(false);
        volume->enabled(true);
    }
    bh::Destroy(root);
    dirtTemp.reset();
    if (TutorialAt(kSweepStep) && ++CleanCounter == kStainsToSweep) pending::TutorialContinue();
}

}  // namespace brass
