/*
 * Switches background figures through animator bools; both ring calls go through Fight, so the
 * ring, the crowd and the fighters change together.
 */
#include "game/customers/NPCsManager.h"

#include "game/core/Show.h"

namespace brass {

void NPCsManager::Awake() { instance = this; }

void NPCsManager::OnDestroy() {
    // Clears the pointer only if it still names this object, so a newer instance stays registered.
    if (instance == this) instance = nullptr;
}

void NPCsManager::Start() {
    for (bh::Animator* a : WalkingNPCs)
        if (a) a->SetBool("Walk", true);
}

void NPCsManager::Fight(bool on) {
    Show(FightingRing, on);
    for (bh::Animator* a : CheeringNPCs)
        if (a) a->SetBool("Cheer", on);
    if (fightingNPCA) fightingNPCA->SetBool("FightA", on);
    if (fightingNPCB) fightingNPCB->SetBool("FightB", on);
}

void NPCsManager::startFightingRing() { Fight(true); }

void NPCsManager::stopFightingRing() { Fight(false); }

}  // namespace brass
