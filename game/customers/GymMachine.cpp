#include "game/customers/GymMachine.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/business/ShopManager.h"
#include "game/core/Show.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/SfxManager.h"
#include "game/venue/GymManager.h"
#include "platform/animation/Animation.h"
#include "platform/base/Log.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {

const std::string& GymMachine::HealthKey() const {
    if (!healthKeyMade_ || healthKeyType_ != type || healthKeyId_ != Id) {
        healthKey_ = fmt::format("{}{}_Health", Name(type), Id);
        healthKeyType_ = type;
        healthKeyId_ = Id;
        healthKeyMade_ = true;
    }
    return healthKey_;
}

int GymMachine::health() const { return bh::StoredInt(HealthKey(), kFullHealth, 0, kFullHealth); }

void GymMachine::health(int value) {
    // The pool never wears out; a worn-out station stays at 0 however often it is played.
    bh::Prefs::SetInt(HealthKey(),
                      type == MachineType::SwimingPool ? kFullHealth : std::clamp(value, 0, kFullHealth));
    // Reads back what was stored instead of using `value`, so the flag follows the clamped and
    // pool-adjusted number: storing -1 keeps 0 and marks the station broken.
    isRepaired = health() > 0;
    RepairStatus(isRepaired);
}

std::string GymMachine::PurchaseKey(const GymMachine& m) {
    return fmt::format("{}_purchased_{}", Name(m.type), m.Id);
}

void GymMachine::Start() {
    purchasedPref = PurchaseKey(*this);
    SetUpMachine();
    if (isPurchased) {
        isRepaired = health() > 0;
        RepairStatus(isRepaired);
    } else if (type != MachineType::ChangeRoom) {
        Show(RepairError, false);
    }
    _propertyBlock.Clear();
}

void GymMachine::SetColliderEnabled(bh::GameObject* object, bool on) {
    if (!object) return;
    if (auto* c = object->GetComponent<bh::Collider>()) c->enabled(on);
}

void GymMachine::SetUpMachine() {
    // The store can only turn the flag on: a station already marked as bought stays so without a
    // stored flag.
    if (!isPurchased) isPurchased = bh::StoredFlag(purchasedPref);
    // The station's own body blocks once it is bought; until then its stand-in does.
    SetColliderEnabled(&gameObject(), isPurchased);
    if (auto* obstacle = GetComponent<bh::NavMeshSource>()) obstacle->enabled(isPurchased);
    Show(Model, isPurchased);
    Show(Locked, !isPurchased);
    if (isPurchased && type == MachineType::ChangeRoom) ModelAnimation("open", true);
    if (isPurchased && GymManager::instance) {
        auto& bought = GymManager::instance->PurchasedMachines;
        // A station counts once, however often it is set up.
        if (std::find(bought.begin(), bought.end(), this) == bought.end()) bought.push_back(this);
    }
}

void GymMachine::RepairStatus(bool fix) {
    // These two kinds have no broken look, so even their model's collider is left as it is.
    if (type == MachineType::ChangeRoom || type == MachineType::SwimingPool) return;
    Show(repairParticle, !fix);
    // A broken station's model is what the wrench reaches.
    SetColliderEnabled(Model, !fix);
    Show(RepairError, !fix);
}

void GymMachine::Purchase() {
    // A station is bought once: a second grant, however it comes, changes nothing.
    if (isPurchased) return;
    isPurchased = true;
    SfxManager::PlayEffect(&SfxManager::checkout);
    if (bh::AnalyticsService* a = bh::Services::Analytics())
        a->SendEvent("ItemPurchased", {{"Item", purchasedPref}});
    bh::Prefs::SetInt(purchasedPref, 1);
    SetUpMachine();
    // Bought in play it is set up as it would be after a restart: only a broken station offers the wrench.
    isRepaired = health() > 0;
    RepairStatus(isRepaired);
    if (GymManager::instance && GymManager::instance->IsTutorial) TutorialManager::ContinueLive();
    if (ShopManager::instance) ShopManager::instance->MarkBought(*this);
}

void GymMachine::StartAnimation() {
    // Ends a running cycle first, or two would write their pictures to the same screen in turn.
    StopRoutine(_animationCoroutine);
    _animationCoroutine = {};
    if (_textures.empty()) return;  // the screen keeps its picture
    _animationCoroutine = StartRoutine(ScreenCycle());
}

// Runs until its handle is stopped. It relies on StartAnimation refusing an empty list: with no
// picture the outer loop would spin without ever reaching a wait. Three pictures at one second
// each repeat every three seconds.
bh::Routine GymMachine::ScreenCycle() {
    for (;;) {
        for (std::size_t i = 0; i < _textures.size(); ++i) {
            ChangeTexture(_textures[i]);
            co_await bh::WaitForSeconds(_delayBetweenTextures);
        }
    }
}

void GymMachine::StopAnimation() {
    StopRoutine(_animationCoroutine);
    _animationCoroutine = {};
    // Without this the screen would keep the last picture of the cycle.
    RemoveTexture();
}

void GymMachine::ChangeTexture(const std::string& picture) {
    if (!_screenRenderer || picture.empty()) {
        bh::Log::Warning("Target Material or New Texture is not assigned.");
        return;
    }
    // The picture goes into the renderer's own block, so the shared material never changes.
    _propertyBlock = _screenRenderer->GetPropertyBlock();
    _propertyBlock.SetTexture(kScreenTextureProperty, picture);
    _screenRenderer->SetPropertyBlock(_propertyBlock);
}

void GymMachine::RemoveTexture() {
    if (!_screenRenderer) {
        bh::Log::Warning("Target Renderer is not assigned.");
        return;
    }
    // Read, change one property, write back: the renderer's other overrides are kept.
    _propertyBlock = _screenRenderer->GetPropertyBlock();
    _propertyBlock.SetTexture(kScreenTextureProperty, _blackTexture);
    _screenRenderer->SetPropertyBlock(_propertyBlock);
}

void GymMachine::PlaySound(bool play) {
    if (!_gameAudio) {
        bh::Log::Warning("Aduio is not added");
        return;
    }
    if (play) {
        _gameAudio->Play();
        // Undoes the mute of an earlier stop, which would otherwise leave the sound running
        // unheard.
        _gameAudio->SetMute(false);
    } else {
        _gameAudio->Stop();
        _gameAudio->SetMute(true);
    }
}

void GymMachine::ModelAnimation(std::string_view clip, bool play) {
    if (!Model) return;
    auto* anim = Model->GetComponent<bh::Animation>();
    if (!anim) return;
    if (play)
        anim->Play(clip);
    else
        anim->Stop(clip);
}

}  // namespace brass
