#pragma once
// The mess of the venue: garbage items, dirt stains and smell clouds. Creates them where customers leave
// them, keeps the three lists of what lies in the venue now, and keeps the hygiene meter (the fill of the
// HUD's GarbageFill) with its stored copy. The meter is the mess that lies in the hall: after every placement
// and removal it is min(1, kItemWorth x the listed pieces that were put on it), so a piece that never raised
// it (a customer's own smell) never lowers it either. Mess objects are not saved; at start-up the stored
// amount is made again at random places.
#include <array>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace brass {

class GarbageHandler : public bh::Component {
public:
    static constexpr const char* kGarbageKey = "Garbage";
    static constexpr float kItemWorth = 0.05f;   // one mess item on the meter; twenty fill it
    static constexpr float kFullMeter = 1.f;     // the mess cap: a full meter takes no more mess
    static constexpr int kLitterSides = 10;      // a litter roll draws 0 to 9
    static constexpr float kSmellHeight = 1.f;   // [m] a smell hangs this far above its station
    static constexpr int kMaxRestoreRolls = 40;  // the start-up restore gives up after this many rolls
    static constexpr float kRestoreTolerance = 0.5f * kItemWorth;  // the restore is done within half an item

    /// What a litter roll leaves.
    enum class Mess { none, Garbage, Dirt, Smell };
    /// The litter table: roll r leaves kLitterTable[r] (nothing 1 in 10, garbage 3, dirt 4, smell 2).
    static constexpr std::array<Mess, kLitterSides> kLitterTable{
        Mess::none, Mess::Garbage, Mess::Garbage, Mess::Garbage, Mess::Dirt,
        Mess::Dirt, Mess::Dirt,    Mess::Dirt,    Mess::Smell,   Mess::Smell};

    // Configured with the content. The templates. Garbage: a root collider tagged "GarbageItem" and a rigid
    // body. Dirt: a root trigger tagged "dirt" and a child sprite whose alpha is the dirt left. Smell: a root
    // collider tagged "smell" and a child particle system whose maximum count is the smell left.
    std::vector<bh::Prefab> garbagePrefabs;
    std::vector<bh::Prefab> dirtPrefabs;
    std::vector<bh::Prefab> smellPrefabs;
    std::vector<bh::GameObject*> areas;  // floor areas; each one's renderer bounds are where mess may lie
    bh::GameObject* ExpansionArea = nullptr;  // joins `areas` once the expansion licence is owned
    bh::Prefab TaskParticle;                  // the short effect where a piece of work was finished
    float TaskParticleSeconds = 1.f;          // [game seconds] the effect lives, then it is destroyed

    // Run-time: the mess now in the venue, in order of placement. Whoever cleans an item takes it out.
    std::vector<bh::Ref<bh::GameObject>> garbages;
    std::vector<bh::Ref<bh::GameObject>> dirts;
    std::vector<bh::Ref<bh::GameObject>> smells;

    static inline GarbageHandler* Instance = nullptr;

    /// The stored copy of the meter ("Garbage").
    float garbageValue() const;
    void garbageValue(float value);
    /// The hygiene meter: the fill of the HUD image, 0 to 1 (0 when the HUD has none).
    float Meter() const;

    /// Draws a litter roll from 0 to 9 and carries it out.
    void LitterRoll();
    /// Carries out litter roll `roll` (see kLitterTable); a roll outside 0 to 9 leaves nothing.
    void Litter(int roll);
    /// One garbage item at a random place of a random area, unless the meter is full.
    void PlaceRandom();
    /// One dirt stain at a random place of a random area, unless the meter is full.
    void PlaceRandomDirt();
    /// One smell cloud over a random bought station, unless the meter is full or the station is the pool.
    void PlaceSmell();
    /// A smell cloud that goes with `carrier` (a customer), `offset` above it; listed, so it can be sprayed,
    /// and gone with the carrier. The meter does not change. Null when there is no smell template.
    bh::GameObject* AttachSmell(bh::Transform& carrier, bh::Vec3 offset);
    /// Lists `piece` in `list` (one of the three) as mess lying in the hall: it is on the meter until it is
    /// taken off its list. A piece listed already changes nothing.
    void ListPiece(std::vector<bh::Ref<bh::GameObject>>& list, bh::GameObject& piece);
    /// Raises the meter by `value` with no piece of its own (mess shown as scenery); the stored copy is
    /// lifted to the meter, never lowered. The next placement or removal counts the pieces again.
    void AddGarbage(float value);
    /// The bookkeeping of one removal (the remover has already taken the item off its list): the effect at
    /// `pos` (none: no effect), the meter counted again from the pieces left and stored, the task reward, a
    /// sound and a pulse.
    void RemoveGarbage(bh::Transform* pos);
    /// Creates the task effect at `position`, under `parent` when given, and destroys it after its time.
    void SpawnTaskParticle(bh::Vec3 position, bh::Transform* parent = nullptr);
    /// Mess of every kind still in the venue (destroyed entries left out).
    int MessCount() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceOnFloor(const std::vector<bh::Prefab>& templates, std::vector<bh::Ref<bh::GameObject>>& list,
                      std::string_view kind);
    void SetMeter(float value);
    /// The meter from the listed pieces that raised it; stored too, except while the restore counts up.
    void CountMeter();
    void Restore();

    std::vector<bh::Ref<bh::GameObject>> raised_;  // the pieces put on the meter, in order of placement
    bool restoring_ = false;                       // the start-up restore runs: the stored copy stays
};

}  // namespace brass
