#pragma once
// The spray: shown while the player sprays; a smell cloud inside the spray's volume loses particles while
// the spray button is held, and when it has none left it is removed and the work counted.
#include "game/upkeep/ToolReach.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class SprayHandler : public bh::Component {
public:
    bh::GameObject* Spray = nullptr;        // the can, shown only while spraying
    bh::GameObject* Particles = nullptr;    // the spray mist, shown only while spraying
    bh::AudioSource* spraySound = nullptr;  // looping, only while spraying
    bool spraying = false;                  // between the start and the stop action
    bh::Ref<bh::ParticleSystem> smellTemp;  // the particles of the cloud now in the spray's volume
    float sprayPerTick = 1.f;               // [particles per 1/60 s of game time] a cloud loses this many

    void EquipSpray();
    void UnEquipSpray();
    void startSpraying();
    void stopSpraying();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(bh::Collider& other) override;
    void OnTriggerExit(bh::Collider& other) override;
    void OnDisable() override;

private:
    /// The cloud that entered last of those still in the volume; none when there is none.
    bh::Ref<bh::ParticleSystem> NextInReach();

    float owed_ = 0.f;  // a fraction of a particle carried to the next frame
    ToolReach reach_;
};

}  // namespace brass
