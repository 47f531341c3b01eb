#include "game/upkeep/GarbageHandler.h"

#include <algorithm>
#include <cmath>

#include "game/business/LicenseManager.h"
#include "game/customers/GymMachine.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Device.h"
#include "platform/storage/Store.h"

namespace brass {
namespace {
// Drops references that no longer hold an object. Each placing method calls it just before
// appending, so dead entries don't pile up.
void Prune(std::vector<bh::Ref<bh::GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const bh::Ref<bh::GameObject>& r) { return !r; }),
               list.end());
}
// Stricter than Prune: an object already marked for destruction still has a valid reference but is
// not counted.
int Live(const std::vector<bh::Ref<bh::GameObject>>& list) {
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [](const bh::Ref<bh::GameObject>& r) { return r && !r->destroying(); }));
}
// The result is used directly as an index, so callers rule out an empty list first.
int Pick(std::size_t n) { return bh::Random::Global().Range(0, static_cast<int>(n)); }
}  // namespace

void GarbageHandler::Awake() { Instance = this; }

// Clears the shared pointer only if it still names this object, so a handler that registered later
// stays reachable.
void GarbageHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

float GarbageHandler::garbageValue() const { return bh::Prefs::GetFloat(kGarbageKey, 0.f); }
void GarbageHandler::garbageValue(float value) { bh::Prefs::SetFloat(kGarbageKey, value); }

// Without a HUD or its fill image the level reads as 0, and SetMeter does nothing.
float GarbageHandler::Meter() const {
    const UIManager* ui = UIManager::instance;
    return ui && ui->GarbageFill ? ui->GarbageFill->fillAmount : 0.f;
}

void GarbageHandler::SetMeter(float value) {
    if (UIManager* ui = UIManager::instance; ui && ui->GarbageFill) ui->GarbageFill->SetFill(value);
}

// Includes clouds made by AttachSmell, which never raised the meter, so this count and the meter
// can disagree.
int GarbageHandler::MessCount() const { return Live(garbages) + Live(dirts) + Live(smells); }

void GarbageHandler::LitterRoll() { Litter(bh::Random::Global().Range(0, kLitterSides)); }

// Maps a given roll to its kind through the table, whose repeated entries set the odds. A roll
// outside the table places nothing.
void GarbageHandler::Litter(int roll) {
    if (roll < 0 || roll >= kLitterSides) return;
    switch (kLitterTable[static_cast<std::size_t>(roll)]) {
        case Mess::none:
            break;
        case Mess::Garbage:
            PlaceRandom();
            break;
        case Mess::Dirt:
            PlaceRandomDirt();
            break;
        case Mess::Smell:
            PlaceSmell();
            break;
    }
}

void GarbageHandler::PlaceRandom() { PlaceOnFloor(garbagePrefabs, garbages, "garbage"); }
void GarbageHandler::PlaceRandomDirt() { PlaceOnFloor(dirtPrefabs, dirts, "dirt"); }

void GarbageHandler::PlaceOnFloor(const std::vector<bh::Prefab>& templates,
                                  std::vector<bh::Ref<bh::GameObject>>& list, std::string_view kind) {
    // A full meter takes no more mess.
    if (Meter() == 1.f) return;
    if (areas.empty() || templates.empty()) {
        bh::Log::Warning("no {} placed: the venue has no spawn area or no {} template", kind, kind);
        return;
    }
    bh::GameObject* area = areas[static_cast<std::size_t>(Pick(areas.size()))];
    const auto* floor = area ? area->GetComponent<bh::MeshRenderer>() : nullptr;
    if (!floor) {
        bh::Log::Warning("no {} placed: a spawn area has no renderer to give its bounds", kind);
        return;
    }
    const bh::Bounds box = floor->bounds();
    bh::Random& random = bh::Random::Global();
    // Drawn in this order: area, x, z, then the template.
    const float x = random.Range(box.min.x, box.max.x);
    const float z = random.Range(box.min.z, box.max.z);
    const bh::Prefab& t = templates[static_cast<std::size_t>(Pick(templates.size()))];
    ListPiece(list, gameObject().scene().Instantiate(t, {x, box.min.y, z}, bh::QuatIdentity()));
}

void GarbageHandler::PlaceSmell() {
    if (Meter() == 1.f) return;
    GymManager* gm = GymManager::instance;
    if (!gm || gm->PurchasedMachines.empty()) return;
    GymMachine* station = gm->PurchasedMachines[static_cast<std::size_t>(Pick(gm->PurchasedMachines.size()))];
    // No smell over the pool or the changing room, where nobody plays and no cleaner gets near: the roll is
    // lost.
    if (!station || station->type == MachineType::SwimingPool || station->type == MachineType::ChangeRoom)
        return;
    if (smellPrefabs.empty()) {
        bh::Log::Warning("no smell placed: the venue has no smell template");
        return;
    }
    const bh::Prefab& t = smellPrefabs[static_cast<std::size_t>(Pick(smellPrefabs.size()))];
    const bh::Vec3 at = station->transform().position() + bh::Vec3(0.f, kSmellHeight, 0.f);
    ListPiece(smells, gameObject().scene().Instantiate(t, at, bh::QuatIdentity()));
}

// Parents the cloud to the carrier, unlike PlaceSmell, and uses the first template rather than a
// random one. It neither checks nor raises the meter. The result is null when there is no
// template.
bh::GameObject* GarbageHandler::AttachSmell(bh::Transform& carrier, bh::Vec3 offset) {
    if (smellPrefabs.empty()) {
        bh::Log::Warning("no smell attached: the venue has no smell template");
        return nullptr;
    }
    bh::GameObject& cloud = gameObject().scene().Instantiate(
        smellPrefabs.front(), carrier.position() + offset, bh::QuatIdentity(), &carrier);
    Prune(smells);
    smells.emplace_back(cloud);
    return &cloud;
}

void GarbageHandler::ListPiece(std::vector<bh::Ref<bh::GameObject>>& list, bh::GameObject& piece) {
    Prune(list);
    const bh::Ref<bh::GameObject> ref(piece);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
    if (std::find(raised_.begin(), raised_.end(), ref) == raised_.end()) raised_.push_back(ref);
    CountMeter();
}

// With 0.5 stored and the meter at 0.2, adding 0.1 moves the meter to 0.3 and leaves 0.5 stored.
void GarbageHandler::AddGarbage(float value) {
    SetMeter(Meter() + value);
    // The stored copy only rises here.
    if (garbageValue() < Meter()) garbageValue(Meter());
}

void GarbageHandler::CountMeter() {
    const auto listed = [this](const bh::Ref<bh::GameObject>& r) {
        if (!r || r->destroying()) return false;
        for (const auto* list : {&garbages, &dirts, &smells})
            if (std::find(list->begin(), list->end(), r) != list->end()) return true;
        return false;
    };
    // A piece taken off its list, or gone, is off the meter for good.
    raised_.erase(std::remove_if(raised_.begin(), raised_.end(), [&](const auto& r) { return !listed(r); }),
                  raised_.end());
    SetMeter(std::min(1.f, kItemWorth * static_cast<float>(raised_.size())));
    if (!restoring_) garbageValue(Meter());
}

void GarbageHandler::RemoveGarbage(bh::Transform* pos) {
    if (pos) SpawnTaskParticle(pos->position());
    CountMeter();
    if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(BBInitializer::TaskReward);
    SfxManager::PlayEffect(&SfxManager::points);
    bh::VibrateDevice(bh::VibrationPattern::Short);
}

void GarbageHandler::SpawnTaskParticle(bh::Vec3 position, bh::Transform* parent) {
    if (!TaskParticle.build) return;
    bh::Scene& scene = gameObject().scene();
    bh::GameObject& effect = scene.Instantiate(TaskParticle, position, bh::QuatIdentity(), parent);
    // The effect plays once and goes.
    scene.Destroy(effect, TaskParticleSeconds);
}

void GarbageHandler::Start() {
    garbages.clear();
    smells.clear();
    dirts.clear();
    raised_.clear();
    if (ExpansionArea && LicenseManager::IsLicensePurchased(LicensesPrefs::ExpansionLicense) &&
        std::find(areas.begin(), areas.end(), ExpansionArea) == areas.end())
        areas.push_back(ExpansionArea);
    // The tutorial starts from a clean venue.
    if (GymManager::instance && GymManager::instance->IsTutorial) return;
    Restore();
}

void GarbageHandler::Restore() {
    const float stored = garbageValue();
    // Play never leaves more mess than a full meter: a stored amount past it (or below none, or not a
    // number) is damage, logged once, and reads as the nearest amount play can leave.
    const float target = std::isnan(stored) ? 0.f : std::clamp(stored, 0.f, kFullMeter);
    if (stored != target)
        bh::Log::Warning("the stored mess ({}) is damage: play leaves 0 to {} (a full meter); {} is restored",
                         stored, kFullMeter, target);
    // The meter starts empty with the venue and counts up to the stored amount, at new places and of new
    // kinds; a lost roll (nothing, the pool) simply rolls again. The stored copy stays while it counts up.
    restoring_ = true;
    for (int roll = 0; roll < kMaxRestoreRolls && target - Meter() > kRestoreTolerance; ++roll) LitterRoll();
    restoring_ = false;
    if (target - Meter() > kRestoreTolerance)
        bh::Log::Warning("the mess restore stopped at {} of the stored {}", Meter(), target);
    // A damaged value is replaced by what the venue now holds.
    if (stored != target) garbageValue(Meter());
}

}  // namespace brass
