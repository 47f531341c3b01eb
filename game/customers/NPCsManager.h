#pragma once
// The venue's background figures: walkers who walk from the start, and a fighting ring whose two fighters
// fight while a crowd cheers. The ring is started (and put away) by the content's timed events; nothing in
// the game's rules depends on it.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class NPCsManager : public bh::Component {
public:
    std::vector<bh::Animator*> WalkingNPCs;   // bool "Walk" true from the start
    std::vector<bh::Animator*> CheeringNPCs;  // bool "Cheer" while the ring fights
    bh::Animator* fightingNPCA = nullptr;     // bool "FightA"
    bh::Animator* fightingNPCB = nullptr;     // bool "FightB"
    bh::GameObject* FightingRing = nullptr;   // shown while the ring fights

    static inline NPCsManager* instance = nullptr;

    void startFightingRing();
    /// The ring's evening end: hidden again, the fight and the cheering over.
    void stopFightingRing();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fight(bool on);
};

}  // namespace brass
