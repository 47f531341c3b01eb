#pragma once
// The broom: shown while the player sweeps; a dirt stain inside the broom's volume fades while the sweep
// button is held, and when it is gone the stain is removed and the work counted.
#include "game/upkeep/ToolReach.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class broomHandler : public bh::Component {
public:
    bh::GameObject* Broom = nullptr;       // the broom model, shown only while sweeping
    bh::Animator* BroomAnim = nullptr;     // "clean" is true while sweeping
    bh::GameObject* Particles = nullptr;   // the dust, shown only while sweeping
    bool brooming = false;                 // between the start and the stop action
    bh::Ref<bh::SpriteRenderer> dirtTemp;  // the sprite of the stain now in the broom's volume
    float sweepPerTick = 0.01f;            // [alpha per 1/60 s of game time] a stain fades by this
    int CleanCounter = 0;                  // stains swept at the tutorial's sweeping step

    void EquipBroom();
    void UnEquipBroom();
    void startBrooming();
    void stopBrooming();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(bh::Collider& other) override;
    void OnTriggerExit(bh::Collider& other) override;
    void OnDisable() override;

private:
    /// The stain that entered last of those still in the volume; none when there is none.
    bh::Ref<bh::SpriteRenderer> NextInReach();

    ToolReach reach_;
};

}  // namespace brass
