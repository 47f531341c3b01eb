#include "game/upkeep/WrenchHandler.h"

#include "game/core/Show.h"
#include "game/customers/GymMachine.h"
#include "game/player/PlayerManager.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/ToolButton.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/LevelUpManager.h"
#include "platform/base/Log.h"
#include "platform/services/Device.h"

namespace brass {
namespace {
constexpr int kEquipStep = 14;   // the tutorial step the wrench in hand completes
constexpr int kRepairStep = 15;  // the tutorial step a finished repair completes
bh::GameObject* Button() { return UIManager::instance ? UIManager::instance->RepairButton : nullptr; }
bool Broken(const bh::Ref<GymMachine>& m) { return m && !m->isRepaired && !m->gameObject().destroying(); }
}  // namespace

void WrenchHandler::Start() {
    BindHold(
        Button(), [this] { startRepairing(); }, [this] { stopRepairing(); });
}

bool WrenchHandler::InHand() const {
    return PlayerManager::instance && PlayerManager::instance->EquipedTool == ToolsType::Wrench;
}

void WrenchHandler::UpdateButton() { Show(Button(), InHand() && Broken(machTemp)); }

void WrenchHandler::EquipWrench() {
    if (TutorialAt(kEquipStep)) TutorialManager::ContinueLive();
    if (PlayerManager* p = PlayerManager::instance) p->ToolTaken();
    Show(Wrench, true);
    // A broken station already in range can be repaired at once.
    UpdateButton();
}

void WrenchHandler::UnEquipWrench() {
    if (PlayerManager* p = PlayerManager::instance) p->ToolPutAway();
    Show(Button(), false);
    stopRepairing();
    Show(Wrench, false);
}

void WrenchHandler::startRepairing() {
    if (WrenchAnim) Show(&WrenchAnim->gameObject(), true);
    repairing = true;
    if (WrenchAnim) WrenchAnim->SetBool("repair", true);
    // Only a station that is still broken is worked on.
    if (Broken(machTemp) && !routine_.running()) routine_ = StartRoutine(Repair(machTemp));
}

void WrenchHandler::stopRepairing() {
    Show(RepairFill ? &RepairFill->gameObject() : nullptr, false);
    repairing = false;
    if (sound) sound->Stop();
    if (WrenchAnim) WrenchAnim->SetBool("repair", false);
    // A repair under way ends here, unfinished.
    StopAllRoutines();
    routine_ = {};
    fill_.Kill();
    if (WrenchAnim) Show(&WrenchAnim->gameObject(), false);
}

void WrenchHandler::CancelRepair() {
    StopRoutine(routine_);
    routine_ = {};
    fill_.Kill();
    Show(RepairFill ? &RepairFill->gameObject() : nullptr, false);
    if (sound) sound->Stop();
}

bh::Routine WrenchHandler::Repair(bh::Ref<GymMachine> station) {
    if (RepairFill) {
        Show(&RepairFill->gameObject(), true);
        RepairFill->SetFill(0.f);
        fill_ = bh::Tweens::FillAmount(*RepairFill, 1.f, repairSeconds).SetEase(bh::Ease::Linear);
    }
    if (sound) sound->Play();
    co_await bh::WaitForSeconds(repairSeconds);
    // Fixed meanwhile by someone else, or gone: nothing to finish and nothing paid.
    if (!Broken(station)) {
        CancelRepair();
        co_return;
    }
    if (sound) sound->Stop();
    Show(RepairFill ? &RepairFill->gameObject() : nullptr, false);
    station->health(GymMachine::kFullHealth);
    if (DailyMissionsManager::instance) DailyMissionsManager::instance->AddProgress(TaskType::RepairMachine);
    if (AchievementManager::instance)
        AchievementManager::instance->AddProgress(AchievementType::MachinesRepaired, 1);
    Show(Button(), false);
    // Stops this routine too; it runs on to its end without another wait.
    stopRepairing();
    if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(BBInitializer::TaskReward);
    SfxManager::PlayEffect(&SfxManager::points);
    bh::VibrateDevice(bh::VibrationPattern::Short);
    if (GarbageHandler* g = GarbageHandler::Instance)
        g->SpawnTaskParticle(ParticlePos ? ParticlePos->position() : transform().position(), ParticlePos);
    if (TutorialAt(kRepairStep)) TutorialManager::ContinueLive();
    machTemp.reset();
}

void WrenchHandler::OnTriggerEnter(bh::Collider& other) {
    if (!other.gameObject().CompareTag("machine")) return;
    reach_.Enter(other);
    const bh::Ref<GymMachine> entered = other.gameObject().GetComponentInParent<GymMachine>();
    if (Broken(entered)) bh::Log::Info("KHARAB MACHINE");
    // A broken station in reach wins over a working one, and a repair keeps the station it works on.
    if (!routine_.running() && (Broken(entered) || !Broken(machTemp))) machTemp = entered;
    UpdateButton();
}

void WrenchHandler::OnTriggerExit(bh::Collider& other) {
    if (!other.gameObject().CompareTag("machine")) return;
    reach_.Leave(other);
    // Only the station worked on leaving takes it away: walking away from it ends its repair unfinished.
    if (other.gameObject().GetComponentInParent<GymMachine>() != machTemp.get()) return;
    if (routine_.running()) CancelRepair();
    machTemp = NextInReach();
    UpdateButton();
}

bh::Ref<GymMachine> WrenchHandler::NextInReach() {
    bh::Collider* next = reach_.Latest([](bh::Collider& c) {
        return Broken(bh::Ref<GymMachine>(c.gameObject().GetComponentInParent<GymMachine>()));
    });
    return bh::Ref<GymMachine>(next ? next->gameObject().GetComponentInParent<GymMachine>() : nullptr);
}

void WrenchHandler::OnDisable() {
    reach_.Clear();
    // Put out of play with the player (a counter view, the tablet): a repair under way ends unfinished.
    if (!gameObject().destroying()) CancelRepair();
}

void WrenchHandler::Update() {
    // A station repaired by someone else while the wrench waits by it offers no repair; a broken one still
    // in reach does.
    if (!routine_.running() && !Broken(machTemp)) {
        bh::Ref<GymMachine> next = NextInReach();
        if (!next && !machTemp) return;
        machTemp = next;
        UpdateButton();
    }
}

}  // namespace brass
