#include "game/upkeep/broomHandler.h"

#include <algorithm>

#include "game/core/Show.h"
#include "game/player/PlayerManager.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/TutorialManager.h"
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
    if (TutorialAt(kEquipStep)) TutorialManager::ContinueLive();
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
    reach_.Enter(other);
    // The last stain to enter is the one swept.
    dirtTemp = other.gameObject().GetComponentInChildren<bh::SpriteRenderer>();
    bh::Log::Info("DIRT");
}

void broomHandler::OnTriggerExit(bh::Collider& other) {
    if (!other.gameObject().CompareTag("dirt")) return;
    reach_.Leave(other);
    // Only the stain being swept leaving takes it away; another one still in reach is swept next.
    if (dirtTemp && other.gameObject().GetComponentInChildren<bh::SpriteRenderer>() == dirtTemp.get())
        dirtTemp = NextInReach();
}

void broomHandler::OnDisable() { reach_.Clear(); }

bh::Ref<bh::SpriteRenderer> broomHandler::NextInReach() {
    bh::Collider* next = reach_.Latest(
        [](bh::Collider& c) { return c.gameObject().GetComponentInChildren<bh::SpriteRenderer>(); });
    return bh::Ref<bh::SpriteRenderer>(next ? next->gameObject().GetComponentInChildren<bh::SpriteRenderer>()
                                            : nullptr);
}

void broomHandler::Update() {
    if (!dirtTemp || dirtTemp->gameObject().destroying()) dirtTemp = NextInReach();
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
    if (TutorialAt(kSweepStep) && ++CleanCounter == kStainsToSweep) TutorialManager::ContinueLive();
}

}  // namespace brass
