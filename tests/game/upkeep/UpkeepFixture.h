/*
 * Gives the upkeep tests a booted venue and short ways to its mess, hands, XP, meter and store.
 * BootHere comes first: the other helpers reach into the session and into instances that exist
 * only once the game is running.
 */
#pragma once
// The real venue with its mess spawner and tools, at noon with no customers coming.
#include <cmath>
#include <functional>

#include "game/GameFixture.h"
#include "game/customers/GymMachine.h"
#include "game/player/PlayerManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/ToolHandler.h"
#include "game/venue/LevelUpManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/ui/PressButton.h"

namespace brass::testing {

class UpkeepTest : public GameTest {
protected:
    void BootHere(const std::function<void(bh::Store&)>& more = {}) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            // The test's own values are written last, so they can replace the one above.
            if (more) more(s);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    GarbageHandler& mess() { return *GarbageHandler::Instance; }
    PlayerManager& hands() { return *PlayerManager::instance; }
    int Xp() { return LevelUpManager::instance->Xp(); }
    float Meter() { return ui().GarbageFill->fillAmount; }
    float Stored() { return session->store().GetFloat("Garbage", 0.f); }
    // Both type and id must match; null comes back when no machine does.
    GymMachine* Station(MachineType t, int id = 0) {
        for (GymMachine* m : gm().Machines)
            if (m->type == t && m->Id == id) return m;
        return nullptr;
    }
    /// Stands the player at `stand` looking at `target`, and lets the view ray and the volumes settle.
    void LookAt(bh::Vec3 target, bh::Vec3 stand) {
        gm().PlayerObject->transform().position(stand);
        auto* walker = gm().PlayerObject->GetComponent<bh::FirstPersonController>();
        // Measured from the camera after the player has moved, since the direction depends on
        // where the eye now is.
        const bh::Vec3 to = target - walker->cameraPivot->position();
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        // A yaw of 0 faces along +z and a positive pitch looks down: a target 1 m ahead and 1 m
        // below the eye gives 45 degrees.
        walker->SetLook(glm::degrees(std::atan2(to.x, to.z)), glm::degrees(std::atan2(-to.y, flat)));
        Frames(2);
    }
    static bh::PressButton* Hold(bh::GameObject* button) {
        return button ? button->GetComponent<bh::PressButton>() : nullptr;
    }
    static bool Shown(const bh::GameObject* o) { return o && o->activeInHierarchy(); }
};

}  // namespace brass::testing
