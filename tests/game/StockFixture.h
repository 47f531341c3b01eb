#pragma once
// The real venue at noon with no customers coming, for the racks, carrying and ordering: helpers to look at
// things, tap what is shown, and reach the racks and packages.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/business/Package.h"
#include "game/business/productShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/player/CameraRaycast.h"
#include "game/player/PlayerManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/LevelUpManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/scene/Scene.h"

namespace brass::testing {

class StockTest : public GameTest {
protected:
    void BootHere(const std::function<void(bh::Store&)>& more = {}) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            if (more) more(s);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    /// Quits and starts again with the stored values of `keys` (ints unless named in `texts`).
    void RestartKeeping(const std::vector<std::string>& ints, const std::vector<std::string>& texts) {
        std::vector<std::pair<std::string, int>> i;
        std::vector<std::pair<std::string, std::string>> t;
        for (const auto& k : ints)
            if (session->store().HasKey(k)) i.emplace_back(k, session->store().GetInt(k));
        for (const auto& k : texts)
            if (session->store().HasKey(k)) t.emplace_back(k, session->store().GetString(k));
        session.reset();
        BootHere([&](bh::Store& s) {
            for (const auto& [k, v] : i) s.SetInt(k, v);
            for (const auto& [k, v] : t) s.SetString(k, v);
        });
    }
    RackItem& Rack(int n) { return *ItemsManager::instance->racks.at(static_cast<std::size_t>(n - 1)); }
    PlayerManager& hands() { return *PlayerManager::instance; }
    bh::Scene& scene() { return session->engine().scene(); }
    int Xp() { return LevelUpManager::instance->Xp(); }
    std::vector<Package*> Packages() { return scene().FindObjectsOfType<Package>(); }
    Package& NewPackage(StoreItem item, int units, bh::Vec3 at) {
        return *productShopManager::instance->MakePackageAt(item, units, at);
    }
    /// Stands the player at `stand` looking at `target`, and lets the view ray settle.
    void LookAt(bh::Vec3 target, bh::Vec3 stand) {
        gm().PlayerObject->transform().position(stand);
        auto* walker = gm().PlayerObject->GetComponent<bh::FirstPersonController>();
        const bh::Vec3 to = target - walker->cameraPivot->position();
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        walker->SetLook(glm::degrees(std::atan2(to.x, to.z)), glm::degrees(std::atan2(-to.y, flat)));
        Frames(2);
    }
    /// In front of `rack`, looking at its middle shelf.
    void FaceRack(RackItem& rack) {
        const bh::Vec3 at = rack.transform().position();
        const bh::Vec3 front = rack.transform().forward();
        LookAt(at + bh::Vec3(0.f, 0.8f, 0.f), {at.x + front.x * 1.3f, 0.f, at.z + front.z * 1.3f});
    }
    /// Looking down at `o` from `back` metres away on the floor (towards the hall's middle).
    void FaceThing(const bh::GameObject& o, float back = 0.9f) {
        const bh::Vec3 at = o.transform().position();
        bh::Vec3 away = bh::Vec3(0.f, 0.f, -4.f) - bh::Vec3(at.x, 0.f, at.z);
        away = glm::length(away) > 0.f ? glm::normalize(away) : bh::Vec3(0.f, 0.f, 1.f);
        LookAt(at, {at.x + away.x * back, 0.f, at.z + away.z * back});
    }
    static bool Shown(const bh::GameObject* o) { return o && o->activeInHierarchy(); }
    /// A tap on a shown button, as a player makes it.
    static bool TapShown(bh::GameObject* o) { return Shown(o) && Tap(o); }
    /// Units standing in (or flying to) each slot of `rack`: its children per slot.
    static std::vector<int> SlotChildren(const RackItem& rack) {
        std::vector<int> out;
        for (const bh::Transform* slot : rack.slots) out.push_back(static_cast<int>(slot->childCount()));
        return out;
    }
};

}  // namespace brass::testing
