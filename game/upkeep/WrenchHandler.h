#pragma once
// The wrench: in hand, it repairs a broken station inside its volume. Holding the repair button runs a
// timed repair; releasing it early, leaving the station or the station being fixed by someone else cancels
// it, and nothing is paid.
#include "game/upkeep/ToolReach.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace brass {

class GymMachine;

class WrenchHandler : public bh::Component {
public:
    bh::GameObject* Wrench = nullptr;      // the wrench model, shown while the wrench is in hand
    bh::Animator* WrenchAnim = nullptr;    // its object is shown only while repairing; "repair"
    bh::Image* RepairFill = nullptr;       // the repair's progress, shown only during a repair
    bh::AudioSource* sound = nullptr;      // the repair sound
    bh::Transform* ParticlePos = nullptr;  // where the finished repair's effect appears
    bool repairing = false;                // between the start and the stop action
    bh::Ref<GymMachine> machTemp;          // the station now in the wrench's volume
    float repairSeconds = 3.f;             // [game seconds] a repair takes

    void EquipWrench();
    void UnEquipWrench();
    void startRepairing();
    void stopRepairing();
    /// A repair is under way.
    bool Repairing() const { return routine_.running(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(bh::Collider& other) override;
    void OnTriggerExit(bh::Collider& other) override;

private:
    bh::Routine Repair(bh::Ref<GymMachine> station);
    /// Ends a repair under way without finishing it: the bar goes, the sound stops, nothing is paid.
    void CancelRepair();
    /// The repair button shows while the wrench is in hand and a broken station is in range.
    void UpdateButton();
    bool InHand() const;
    /// The broken station that entered last of those still in the volume; none when there is none.
    bh::Ref<GymMachine> NextInReach();

    ToolReach reach_;
    bh::RoutineHandle routine_;
    bh::Tween fill_;
};

}  // namespace brass
