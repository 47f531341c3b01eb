#include "game/upkeep/SprayHandler.h"

#include <algorithm>
#include <cmath>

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
constexpr int kEquipStep = 11;  // the tutorial step the spray in hand completes
constexpr int kSprayStep = 12;  // the tutorial step a smell removed completes
bh::GameObject* Button() { return UIManager::instance ? UIManager::instance->SprayButton : nullptr; }
}  // namespace

void SprayHandler::Start() {
    BindHold(
        Button(), [this] { startSpraying(); }, [this] { stopSpraying(); });
}

void SprayHandler::EquipSpray() {
    if (TutorialAt(kEquipStep)) TutorialManager::ContinueLive();
    Show(Button(), true);
    if (PlayerManager* p = PlayerManager::instance) p->ToolTaken();
}

void SprayHandler::UnEquipSpray() {
    if (PlayerManager* p = PlayerManager::instance) p->ToolPutAway();
    Show(Button(), false);
    stopSpraying();
}

void SprayHandler::startSpraying() {
    Show(Spray, true);
    Show(Particles, true);
    spraying = true;
    if (spraySound) spraySound->Play();
}

void SprayHandler::stopSpraying() {
    Show(Particles, false);
    spraying = false;
    if (spraySound) spraySound->Stop();
    Show(Spray, false);
}

void SprayHandler::OnTriggerEnter(bh::Collider& other) {
    if (!other.gameObject().CompareTag("smell")) return;
    reach_.Enter(other);
    // The last cloud to enter is the one sprayed.
    smellTemp = other.gameObject().GetComponentInChildren<bh::ParticleSystem>();
    owed_ = 0.f;
    bh::Log::Info("Smell");
}

void SprayHandler::OnTriggerExit(bh::Collider& other) {
    if (!other.gameObject().CompareTag("smell")) return;
    reach_.Leave(other);
    // Only the cloud being sprayed leaving takes it away; another one still in reach is sprayed next.
    if (smellTemp && other.gameObject().GetComponentInChildren<bh::ParticleSystem>() == smellTemp.get()) {
        smellTemp = NextInReach();
        owed_ = 0.f;
    }
}

void SprayHandler::OnDisable() { reach_.Clear(); }

bh::Ref<bh::ParticleSystem> SprayHandler::NextInReach() {
    bh::Collider* next = reach_.Latest(
        [](bh::Collider& c) { return c.gameObject().GetComponentInChildren<bh::ParticleSystem>(); });
    return bh::Ref<bh::ParticleSystem>(next ? next->gameObject().GetComponentInChildren<bh::ParticleSystem>()
                                            : nullptr);
}

void SprayHandler::Update() {
    if (!smellTemp || smellTemp->gameObject().destroying()) {
        smellTemp = NextInReach();
        owed_ = 0.f;
    }
    if (!spraying || !smellTemp) return;
    bh::ParticleSystem& cloud = *smellTemp;
    // A cloud someone else has cleared is no longer sprayed.
    if (cloud.gameObject().destroying()) {
        smellTemp.reset();
        return;
    }
    // Whole particles go; a fraction waits for the next frame.
    owed_ += sprayPerTick * (bh::Time::deltaTime() * kTicksPerSecond);
    const float whole = std::floor(owed_);
    owed_ -= whole;
    if (whole > 0.f) {
        cloud.maxParticles = std::max(0, cloud.maxParticles - static_cast<int>(whole));
        bh::Log::Debug("smell :{}", cloud.maxParticles);
    }
    if (cloud.maxParticles > 0) return;

    bh::Transform* parent = cloud.transform().parent();
    bh::GameObject& root = parent ? parent->gameObject() : cloud.gameObject();
    if (GarbageHandler* g = GarbageHandler::Instance) {
        auto& list = g->smells;
        list.erase(std::remove(list.begin(), list.end(), &root), list.end());
        g->RemoveGarbage(&cloud.transform());
    }
    if (DailyMissionsManager::instance) DailyMissionsManager::instance->AddProgress(TaskType::RemoveSmell);
    if (AchievementManager::instance)
        AchievementManager::instance->AddProgress(AchievementType::SmellRemoved, 1);
    // Off and on again, so a cloud still inside the volume enters again and is sprayed next.
    if (auto* volume = GetComponent<bh::Collider>()) {
        volume->enabled(false);
        volume->enabled(true);
    }
    bh::Destroy(root);
    smellTemp.reset();
    owed_ = 0.f;
    if (TutorialAt(kSprayStep)) TutorialManager::ContinueLive();
}

}  // namespace brass
